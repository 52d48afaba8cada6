#include "platform/ui/fields.h"
#include "platform/ui/internal/look.h"
#include "platform/ui/internal/texts.h"

#include <QCheckBox>

namespace zt::ui {
namespace {

class CheckWidget : public QCheckBox {
    void nextCheckState() override {
        if (!property(read_only_property).toBool())
            QCheckBox::nextCheckState();
    }
};

QCheckBox& box_of(const Control& control) {
    return static_cast<QCheckBox&>(control.widget());
}

const char* yes_or_no(bool checked) {
    return checked ? "si" : "no";
}

} // namespace

CheckBox::CheckBox(Form& form, QString name, const Options& options) : Field(form, std::move(name), new CheckWidget) {
    set_caption(options.caption);
    set_checked(options.checked);
    apply({.hint = options.hint,
           .data = options.data,
           .read_only = options.read_only,
           .enabled = options.enabled,
           .visible = options.visible,
           .tab_stop = options.tab_stop,
           .on_enter = options.on_enter,
           .on_exit = options.on_exit});
    connect_given(on_click, options.on_click);
    QObject::connect(&box_of(*this), &QCheckBox::clicked, [this] {
        if (!read_only())
            dispatch([this] { user_changed(Store::at_once); });
    });
}

QString CheckBox::text() const {
    return yes_or_no(checked());
}

QString CheckBox::caption() const {
    return from_widget_caption(box_of(*this).text());
}

void CheckBox::set_caption(const QString& caption) {
    box_of(*this).setText(to_widget_caption(caption));
}

bool CheckBox::checked() const {
    return box_of(*this).isChecked();
}

void CheckBox::set_checked(bool checked) {
    set_value(yes_or_no(checked));
}

void CheckBox::show_value(const Variant& value) {
    const bool ticked = value.is_numeric() ? value.number() != 0 : value.text() == "si";
    box_of(*this).setChecked(ticked);
    if (std::exchange(announced_, ticked) != ticked)
        on_click();
}

} // namespace zt::ui
