#include "platform/ui/control.h"

#include "platform/base/error.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/focus_cycle.h"
#include "platform/ui/internal/input_router.h"
#include "platform/ui/internal/texts.h"
#include "platform/ui/internal/tree_layout.h"
#include "platform/ui/style.h"

#include <QApplication>
#include <QLabel>

namespace zt::ui {

bool Component::dispatch(const Handler& action) {
    return form_.guarded(action);
}

Control::Control(Form& form, QString name, QWidget* widget, Focus focus)
    : Component(form, std::move(name)), widget_(widget), takes_focus_(focus == Focus::takes) {
    widget->setObjectName(this->name());
    // Until a layout takes it, it waits unseen in the window, whose font it inherits and with which it dies.
    widget->setParent(&form.window());
    widget->hide();
    InputRouter& router = InputRouter::instance();
    router.add(*widget, *this);
    QObject::connect(widget, &QObject::destroyed, &router, [&router, widget] { router.remove(widget); });
}

Control::~Control() {
    // Only left when the control's own constructor has failed.
    delete widget_;
}

QWidget& Control::widget() const {
    return *widget_;
}

bool Control::is_within(const Control& other) const {
    for (const Control* control = this; control; control = control->parent_)
        if (control == &other)
            return true;
    return false;
}

void Control::set_label(const QString& label) {
    label_ = label;
    widget_->setAccessibleName(label);
    if (label.isEmpty() || !parent_ || !parent_->layout_) {
        delete label_widget_;
    } else {
        if (!label_widget_)
            label_widget_ = new QLabel(&parent_->widget());
        label_widget_->setTextFormat(Qt::PlainText);
        label_widget_->setText(with_newlines(label));
        label_widget_->setEnabled(enabled_);
        label_widget_->setVisible(visible_);
    }
    widget_->updateGeometry();
}

void Control::set_hint(const QString& hint) {
    hint_ = hint;
    widget_->setToolTip(with_newlines(hint));
}

void Control::set_enabled(bool enabled) {
    if (std::exchange(enabled_, enabled) == enabled)
        return;
    FocusCycle& focus = form().focus_cycle();
    if (!enabled)
        focus.park_widget_focus(*this);
    widget_->setEnabled(enabled);
    if (label_widget_)
        label_widget_->setEnabled(enabled);
    if (parent_)
        parent_->child_changed(*this);
    if (focus.active() && focus.active()->is_within(*this))
        focus.sync_widget_focus();
}

void Control::set_visible(bool visible) {
    if (std::exchange(visible_, visible) == visible || !parent_)
        return;
    FocusCycle& focus = form().focus_cycle();
    if (!visible)
        focus.park_widget_focus(*this);
    widget_->setVisible(visible && parent_->shows(*this));
    if (label_widget_)
        label_widget_->setVisible(visible);
    parent_->child_changed(*this);
    if (focus.active() && focus.active()->is_within(*this))
        focus.sync_widget_focus();
}

void Control::set_bold(bool bold) {
    QFont font = widget_->font();
    font.setBold(bold);
    widget_->setFont(font);
}

void Control::set_font_size(double points) {
    QFont font = widget_->font();
    font.setPointSizeF(points);
    widget_->setFont(font);
}

void Control::set_color(const QColor& color) {
    color_ = color;
    widget_->setPalette({});
    update_look();
}

void Control::update_look() {
    if (!color_.isValid())
        return;
    QPalette palette;
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase, QPalette::Button, QPalette::Window})
        palette.setColor(role, tinted(QApplication::palette().color(role), color_));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(!takes_focus_);
}

bool Control::can_focus() const {
    const Control* outermost = this;
    for (const Control* control = this; control; control = control->parent_) {
        if (!control->enabled_ || !control->visible_)
            return false;
        outermost = control;
    }
    return takes_focus_ && outermost == &form().content();
}

bool Control::set_focus() {
    if (const auto* container = dynamic_cast<Container*>(this)) {
        Control* first = container->first_focusable();
        return first && first->set_focus();
    }
    return can_focus() && form().focus_cycle().move_to(*this);
}

bool Control::focused() const {
    return form().active_control() == this;
}

Container::Container(Form& form, QString name, QWidget* widget)
    : Control(form, std::move(name), widget, Focus::never) {}

Container::Container(Form& form, QString name, QWidget* widget, int margin, Layout::Kind flow)
    : Container(form, std::move(name), widget) {
    layout_ = new TreeLayout(*this, margin, flow);
}

void Container::set_layout(const Layout& layout) {
    if (layout_)
        layout_->clear();
    append(layout);
}

void Container::append(const Layout& layout) {
    if (!layout_)
        throw Error("il controllo non accetta una disposizione: " + name());
    layout_->append(layout);
    form().focus_cycle().sync_widget_focus();
}

void Container::adopt(Control& child) {
    if (child.parent_)
        child.parent_->release(child);
    child.parent_ = this;
    children_.push_back(&child);
}

void Container::release(Control& child) {
    form().focus_cycle().park_widget_focus(child);
    std::erase(children_, &child);
    child.parent_ = nullptr;
    child.widget().hide();
    delete child.label_widget_;
    if (layout_)
        layout_->forget(child);
}

void Container::collect(std::vector<Control*>& found, bool shown_pages_only) const {
    for (Control* child : children_) {
        if (shown_pages_only && !shows(*child))
            continue;
        found.push_back(child);
        if (const auto* container = dynamic_cast<const Container*>(child))
            container->collect(found, shown_pages_only);
    }
}

std::vector<Control*> Container::descendants() const {
    std::vector<Control*> found;
    collect(found, false);
    return found;
}

Control* Container::first_focusable() const {
    std::vector<Control*> shown;
    collect(shown, true);
    const auto first =
        std::ranges::find_if(shown, [](Control* control) { return control->tab_stop() && control->can_focus(); });
    return first == shown.end() ? nullptr : *first;
}

} // namespace zt::ui
