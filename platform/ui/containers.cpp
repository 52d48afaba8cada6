#include "platform/ui/containers.h"

#include "platform/ui/form.h"
#include "platform/ui/internal/focus_cycle.h"
#include "platform/ui/internal/texts.h"
#include "platform/ui/internal/tree_layout.h"
#include "platform/ui/style.h"

#include <QGroupBox>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace zt::ui {
namespace {

constexpr int frame_margin = 8;

QWidget* make_panel(bool framed) {
    auto* frame = new QFrame;
    frame->setFrameShape(framed ? QFrame::StyledPanel : QFrame::NoFrame);
    return frame;
}

class ToolBarWidget : public QWidget {
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(0, height() - 1, width(), 1, palette().midlight());
    }
};

class SeparatorWidget : public QWidget {
    QSize sizeHint() const override { return {9, fontMetrics().height() + 4}; }
    QSize minimumSizeHint() const override { return {3, sizeHint().height()}; }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(width() / 2, 0, 1, height(), palette().mid()); }
};

} // namespace

Panel::Panel(Form& form, QString name, const Options& options)
    : Container(form, std::move(name), make_panel(options.framed), options.framed ? frame_margin : 0) {
    apply_common(options);
    connect_given(on_enter, options.on_enter);
    connect_given(on_exit, options.on_exit);
}

GroupBox::GroupBox(Form& form, QString name, const Options& options)
    : Container(form, std::move(name), new QGroupBox, frame_margin) {
    set_caption(options.caption);
    apply_common(options);
    connect_given(on_enter, options.on_enter);
    connect_given(on_exit, options.on_exit);
}

QString GroupBox::caption() const {
    return from_widget_caption(static_cast<QGroupBox&>(widget()).title());
}

void GroupBox::set_caption(const QString& caption) {
    static_cast<QGroupBox&>(widget()).setTitle(to_widget_caption(caption));
}

class Pages::Widget : public QWidget {
public:
    Widget() {
        tabs->setFocusPolicy(Qt::NoFocus);
        tabs->setExpanding(false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->setSpacing(frame_margin);
        layout->addWidget(tabs);
        layout->addWidget(stack, 1);
    }

    QTabBar* const tabs = new QTabBar;
    QStackedWidget* const stack = new QStackedWidget;
};

Page::Page(Form& form, QString name, const Options& options)
    : Container(form, std::move(name), new QWidget, 0), pages_(options.pages) {
    pages_.add_page(*this, options);
    set_caption(options.caption);
    set_enabled(options.enabled);
    set_visible(options.visible);
    connect_given(on_enter, options.on_enter);
    connect_given(on_exit, options.on_exit);
}

int Page::index() const {
    return pages_.book().stack->indexOf(&widget());
}

QString Page::caption() const {
    return from_widget_caption(pages_.book().tabs->tabText(index()));
}

void Page::set_caption(const QString& caption) {
    pages_.book().tabs->setTabText(index(), to_widget_caption(caption));
}

Pages::Pages(Form& form, QString name, const Options& options) : Container(form, std::move(name), new Widget) {
    apply_common(options);
    set_tabs_visible(options.tabs);
    connect_given(on_enter, options.on_enter);
    connect_given(on_exit, options.on_exit);
    connect_given(on_change, options.on_change);
    QObject::connect(book().tabs, &QTabBar::currentChanged, [this](int index) { dispatch([&] { turn_to(index); }); });
}

Pages::Widget& Pages::book() const {
    return static_cast<Widget&>(widget());
}

void Pages::add_page(Page& page, const Page::Options& options) {
    const QSignalBlocker quiet(book().tabs);
    adopt(page);
    book().stack->addWidget(&page.widget());
    const int index = book().tabs->addTab(options.icon.isEmpty() ? QIcon() : icon(options.icon), {});
    book().tabs->setTabToolTip(index, options.hint);
    if (active_ < 0)
        set_active_index(index);
}

int Pages::count() const {
    return static_cast<int>(children().size());
}

Page& Pages::page(int index) const {
    return static_cast<Page&>(*children().at(index));
}

Page* Pages::active_page() const {
    return active_ < 0 ? nullptr : &page(active_);
}

int Pages::active_index() const {
    return active_;
}

void Pages::set_active_page(Page& page) {
    set_active_index(page.index());
}

void Pages::set_active_index(int index) {
    if (index < 0 || index >= count())
        return;
    FocusCycle& focus = form().focus_cycle();
    const bool turns = std::exchange(active_, index) != index;
    if (turns)
        focus.park_widget_focus(*this);
    const QSignalBlocker quiet(book().tabs);
    book().tabs->setCurrentIndex(index);
    book().stack->setCurrentIndex(index);
    page(index).widget().show();
    if (turns && focus.active() && focus.active()->is_within(*this))
        focus.sync_widget_focus();
}

void Pages::set_tabs_visible(bool visible) {
    book().tabs->setVisible(visible);
}

/// The focus follows only when it is on the page being left, whose exit handlers can keep that page up.
void Pages::turn_to(int index) {
    const int before = active_;
    set_active_index(before);
    if (const Control* focused = form().active_control(); focused && focused->is_within(*this)) {
        Control* first = page(index).first_focusable();
        form().focus_cycle().move_to(first ? *first : page(index));
    } else {
        set_active_index(index);
    }
    if (active_ != before)
        on_change();
}

bool Pages::turn_by(int step) {
    if (book().tabs->isHidden())
        return false;
    for (int distance = 1; distance < count(); ++distance) {
        const int index = (active_ + step * distance + count()) % count();
        if (page(index).visible() && page(index).enabled()) {
            turn_to(index);
            return true;
        }
    }
    return false;
}

bool Pages::shows(const Control& child) const {
    return &child == active_page();
}

void Pages::reveal(Control& child) {
    set_active_page(static_cast<Page&>(child));
}

void Pages::child_changed(Control& child) {
    const int index = static_cast<Page&>(child).index();
    {
        const QSignalBlocker quiet(book().tabs);
        book().tabs->setTabVisible(index, child.visible());
        book().tabs->setTabEnabled(index, child.enabled());
    }
    const auto first_visible = std::ranges::find_if(children(), &Control::visible);
    if (!active_page()->visible() && first_visible != children().end())
        reveal(**first_visible);
    else
        set_active_index(active_);
    widget().updateGeometry();
}

ToolBar::ToolBar(Form& form, QString name, const Options& options)
    : Container(form, std::move(name), new ToolBarWidget, 4, Layout::Kind::row) {
    apply_common(options);
}

void ToolBar::append_separator() {
    append(form().add<Host<SeparatorWidget>>({}, {.takes_focus = false}));
}

} // namespace zt::ui
