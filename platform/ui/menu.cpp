#include "platform/ui/menu.h"

#include "platform/ui/form.h"
#include "platform/ui/internal/texts.h"
#include "platform/ui/style.h"

#include <QMenu>

namespace zt::ui {

QString MenuItem::name() const {
    return action_.objectName();
}

MenuItem& MenuItem::set_name(const QString& name) {
    action_.setObjectName(name);
    return *this;
}

QString MenuItem::caption() const {
    return from_widget_caption(action_.text());
}

void MenuItem::set_caption(const QString& caption) {
    action_.setText(to_widget_caption(caption));
}

bool MenuItem::enabled() const {
    return action_.isEnabled();
}

void MenuItem::set_enabled(bool enabled) {
    action_.setEnabled(enabled);
}

bool MenuItem::visible() const {
    return action_.isVisible();
}

void MenuItem::set_visible(bool visible) {
    action_.setVisible(visible);
}

bool MenuItem::checked() const {
    return action_.isChecked();
}

void MenuItem::set_checked(bool checked) {
    action_.setCheckable(true);
    action_.setChecked(checked);
}

Menu::Menu(Form& form, QString name, const Options& options)
    : Component(form, std::move(name)), menu_(new QMenu(&form.window())) {
    if (options.on_popup)
        on_popup.connect(options.on_popup);
}

Menu::~Menu() {
    // Later, because one of its own items may be what is clearing it.
    if (menu_)
        menu_->deleteLater();
}

QMenu& Menu::widget() const {
    return *menu_;
}

MenuItem& Menu::add_item(const QString& caption, Handler on_click, const QString& icon_name) {
    QAction* action = menu_->addAction(icon_name.isEmpty() ? QIcon() : icon(icon_name), to_widget_caption(caption));
    if (on_click)
        QObject::connect(action, &QAction::triggered,
                         [&form = form(), on_click = std::move(on_click)] { form.guarded(on_click); });
    return *items_.emplace_back(std::make_unique<MenuItem>(*action));
}

Menu& Menu::add_submenu(const QString& caption) {
    Menu& submenu = *submenus_.emplace_back(std::make_unique<Menu>(form(), QString(), Options{}));
    submenu.menu_->setTitle(to_widget_caption(caption));
    menu_->addMenu(submenu.menu_);
    return submenu;
}

void Menu::add_separator() {
    menu_->addSeparator();
}

void Menu::clear() {
    for (QAction* action : menu_->actions()) {
        menu_->removeAction(action);
        if (action->parent() == menu_)
            action->deleteLater();
    }
    items_.clear();
    submenus_.clear();
}

QStringList Menu::captions() const {
    QStringList all;
    for (const QAction* action : menu_->actions())
        if (action->isVisible() && !action->isSeparator())
            all << from_widget_caption(action->text());
    return all;
}

MenuItem* Menu::item(const QString& name) const {
    const auto found = std::ranges::find(items_, name, [](const auto& item) { return item->name(); });
    return found == items_.end() ? nullptr : found->get();
}

void Menu::popup() {
    open(nullptr, QCursor::pos());
}

void Menu::popup(const Control& below) {
    open(&below, below.widget().mapToGlobal(QPoint(0, below.widget().height())));
}

void Menu::popup(QPoint screen_position) {
    open(nullptr, screen_position);
}

void Menu::open(const Control* control, QPoint screen_position) {
    popup_control_ = control;
    on_popup();
    if (!captions().isEmpty())
        menu_->popup(screen_position);
}

} // namespace zt::ui
