#include "platform/ui/buttons.h"

#include "platform/ui/form.h"
#include "platform/ui/internal/look.h"
#include "platform/ui/internal/texts.h"
#include "platform/ui/style.h"

#include <QPushButton>
#include <QToolButton>

namespace zt::ui {
namespace {

QAbstractButton& button_of(const Control& control) {
    return static_cast<QAbstractButton&>(control.widget());
}

/// Icons follow the font, and so the form's scale.
template <class Base>
class ScaledIcon : public Base {
public:
    explicit ScaledIcon(int extra) : extra_(extra) { fit_icon(); }

private:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange)
            fit_icon();
        Base::changeEvent(event);
    }
    void fit_icon() {
        const int side = this->fontMetrics().height() + extra_;
        this->setIconSize({side, side});
    }

    int extra_;
};

QWidget* make_tool(bool captioned) {
    if (captioned)
        return new ScaledIcon<QPushButton>(0);
    auto* tool = new ScaledIcon<QToolButton>(3);
    tool->setAutoRaise(true);
    return tool;
}

} // namespace

AbstractButton::AbstractButton(Form& form, QString name, QWidget* widget, Focus focus)
    : Control(form, std::move(name), widget, focus) {
    widget->setFocusPolicy(focus == Focus::takes ? Qt::StrongFocus : Qt::NoFocus);
}

QString AbstractButton::caption() const {
    return from_widget_caption(button_of(*this).text());
}

void AbstractButton::set_caption(const QString& caption) {
    button_of(*this).setText(to_widget_caption(caption));
}

void AbstractButton::set_icon(const QString& name) {
    const bool on_accent = widget().property(primary_property).toBool();
    button_of(*this).setIcon(name.isEmpty() ? QIcon()
                                            : icon(name, on_accent ? QPalette::HighlightedText : QPalette::ButtonText));
}

Button::Button(Form& form, QString name, const Options& options)
    : AbstractButton(form, std::move(name), new ScaledIcon<QPushButton>(0), Focus::takes) {
    widget().setProperty(primary_property, options.primary);
    set_caption(options.caption);
    set_icon(options.icon);
    set_tab_stop(options.tab_stop);
    apply_common(options);
    connect_given(on_click, options.on_click);
    connect_given(on_enter, options.on_enter);
    connect_given(on_exit, options.on_exit);
    QObject::connect(&button_of(*this), &QAbstractButton::clicked, [this] { dispatch([this] { click(); }); });
}

void Button::default_key(Key& key) {
    if (key.take(Qt::Key_Return))
        click();
    else if (key.take(Qt::Key_Right) || key.take(Qt::Key_Down))
        form().focus_next();
    else if (key.take(Qt::Key_Left) || key.take(Qt::Key_Up))
        form().focus_previous();
}

void Button::click_interrupted() {
    if (can_focus())
        click();
}

ToolButton::ToolButton(Form& form, QString name, const Options& options)
    : AbstractButton(form, std::move(name), make_tool(!options.caption.isEmpty()), Focus::never),
      group_(options.group) {
    set_caption(options.caption);
    set_icon(options.icon);
    apply_common(options);
    widget().setAccessibleName(options.caption.isEmpty() ? options.hint : options.caption);
    button_of(*this).setCheckable(options.toggle || group_ != 0);
    set_down(options.down);
    connect_given(on_click, options.on_click);
    QObject::connect(&button_of(*this), &QAbstractButton::clicked, [this] {
        dispatch([this] {
            if (group_ != 0)
                set_down(true);
            click();
        });
    });
}

bool ToolButton::down() const {
    return button_of(*this).isChecked();
}

void ToolButton::set_down(bool down) {
    if (down && group_ != 0)
        release_group();
    button_of(*this).setChecked(down);
}

void ToolButton::release_group() {
    for (ToolButton* other : form().components<ToolButton>())
        if (other->group_ == group_)
            other->set_down(false);
}

} // namespace zt::ui
