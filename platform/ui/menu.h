#pragma once

#include "platform/ui/control.h"

#include <memory>

class QAction;
class QMenu;

namespace zt::ui {

/// An entry of a Menu, which owns it.
class MenuItem {
public:
    explicit MenuItem(QAction& action) : action_(action) {}

    /// Empty unless one was set.
    QString name() const;
    MenuItem& set_name(const QString& name);
    QString caption() const;
    void set_caption(const QString& caption);
    bool enabled() const;
    void set_enabled(bool enabled);
    bool visible() const;
    void set_visible(bool visible);
    bool checked() const;
    void set_checked(bool checked);

private:
    QAction& action_;
};

/// A pop-up menu, for Control::set_popup_menu() or popup(). It raises no enter or exit.
class Menu : public Component {
public:
    struct Options {
        Handler on_popup;
    };
    Menu(Form& form, QString name, const Options& options);
    ~Menu() override;

    /// An item without a handler only informs.
    MenuItem& add_item(const QString& caption, Handler on_click = {}, const QString& icon = {});
    Menu& add_submenu(const QString& caption);
    void add_separator();
    /// Removes every item and submenu.
    void clear();
    /// The captions of the visible items and submenus.
    QStringList captions() const;
    /// The item with that name; null when there is none.
    MenuItem* item(const QString& name) const;

    /// Opens it at the mouse pointer, or under a control, and returns at once. Nothing opens when it is empty.
    void popup();
    void popup(const Control& below);
    void popup(QPoint screen_position);
    /// The control that it was last opened on or under; null when it was opened at a point.
    const Control* popup_control() const { return popup_control_; }

    QMenu& widget() const;

    /// Before it opens: the time to fill it.
    Signal<> on_popup;

private:
    friend class InputRouter;

    void open(const Control* control, QPoint screen_position);

    QPointer<QMenu> menu_;
    const Control* popup_control_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> items_;
    std::vector<std::unique_ptr<Menu>> submenus_;
};

} // namespace zt::ui
