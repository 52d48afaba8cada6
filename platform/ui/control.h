#pragma once

#include "platform/base/signal.h"
#include "platform/ui/guard.h"
#include "platform/ui/key.h"
#include "platform/ui/layout.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <vector>

class QLabel;
class QWidget;

namespace zt::ui {

class Container;
class Form;
class Menu;
class TreeLayout;

/// Anything that a form owns and can find by name. Made by Form::add(), it lives as long as the form.
class Component {
public:
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    const QString& name() const { return name_; }
    Form& form() const { return form_; }

protected:
    Component(Form& form, QString name) : form_(form), name_(std::move(name)) {}

    /// Runs `action` under the form's guard. For whatever Qt calls.
    bool dispatch(const Handler& action);

private:
    Form& form_;
    QString name_;
};

/// Something visible on a form. It shows, and takes part in the focus cycle, once a layout holds it.
class Control : public Component {
public:
    ~Control() override;

    /// The Qt widget, for what this interface leaves out. Enable, hide and focus through the control.
    QWidget& widget() const;
    /// The container whose layout holds this control; null until one does.
    Container* parent() const { return parent_; }
    /// True when this is `other` or lies inside it, at any depth.
    bool is_within(const Control& other) const;

    /// The text that a layout puts beside the control.
    const QString& label() const { return label_; }
    void set_label(const QString& label);
    /// The help text: the tool tip, and what a form shows in its status bar.
    const QString& hint() const { return hint_; }
    void set_hint(const QString& hint);

    /// The control's own setting, whatever its containers' is. Disabling or hiding the focused control raises no
    /// event: its exit runs with the next focus move.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool visible() const { return visible_; }
    void set_visible(bool visible);
    /// Whether Tab and Enter stop here. A click or set_focus() reaches the control all the same.
    bool tab_stop() const { return tab_stop_; }
    void set_tab_stop(bool tab_stop) { tab_stop_ = tab_stop; }

    void set_bold(bool bold);
    void set_font_size(double points);
    /// Tints the background, softened to suit the style; `{}` restores it. Read-only and disabled controls are
    /// greyed without being asked.
    void set_color(const QColor& color);
    /// The menu of the right mouse button; null for none.
    void set_popup_menu(Menu* menu) { popup_menu_ = menu; }
    Menu* popup_menu() const { return popup_menu_; }

    /// True when it is of a kind that takes the focus, and it and all its containers are visible and enabled.
    bool can_focus() const;
    /// Moves the focus here, showing the page that holds it and running the exit and enter handlers on the way.
    /// A container passes it to its first control. False when it cannot take it, or a handler refused or redirected.
    bool set_focus();
    /// True when it is the form's active control.
    bool focused() const;

    Signal<> on_enter;
    /// May redirect the move with set_focus(), or cancel it with `Abort`. Form::active_control() is the target.
    Signal<> on_exit;
    /// After the form's FormKeyDown.
    Signal<Key&> on_key_down;
    /// A typed character, after the form's FormKeyPress. Set it to `QChar()` to drop it.
    Signal<QChar&> on_key_press;
    Signal<> on_double_click;
    /// Set the argument to true to keep the popup menu from opening.
    Signal<bool&> on_right_click;

protected:
    enum class Focus { never, takes };
    /// Takes ownership of `widget`.
    Control(Form& form, QString name, QWidget* widget, Focus focus);

    /// Applies the members that every options struct has.
    template <class Options>
    void apply_common(const Options& options) {
        set_hint(options.hint);
        set_enabled(options.enabled);
        set_visible(options.visible);
    }
    /// Connects an options struct's handler, when it was given.
    template <class... Args, class Function>
    static void connect_given(Signal<Args...>& signal, const Function& handler) {
        if (handler)
            signal.connect(handler);
    }

    /// Runs before on_exit; may throw to keep the focus.
    virtual void leaving() {}
    /// Runs after on_enter.
    virtual void entered() {}
    /// True for a key that goes straight to the widget, unseen by the form (those of an open cell editor).
    virtual bool owns_key(const Key&) const { return false; }
    /// The control's own use of a key that no handler consumed.
    virtual void default_key(Key&) {}
    /// False where Enter means something to the widget, and so does not act as Tab.
    virtual bool enter_moves_on() const { return true; }
    /// False to keep on_double_click from being raised at that point of `target`, the widget or one inside it.
    virtual bool double_click_counts(QWidget& /*target*/, QPoint) const { return true; }
    /// The press that should have started a click was used up by a dialog of the focus move.
    virtual void click_interrupted() {}
    /// Shows the current state (enabled, colour) in the widget's palette.
    virtual void update_look();
    const QColor& color() const { return color_; }

private:
    friend class Container;
    friend class FocusCycle;
    friend class InputRouter;
    friend class TreeLayout;

    QPointer<QWidget> widget_;
    QPointer<QLabel> label_widget_;
    Container* parent_ = nullptr;
    Menu* popup_menu_ = nullptr;
    QString label_;
    QString hint_;
    QColor color_;
    bool takes_focus_;
    bool enabled_ = true;
    bool visible_ = true;
    bool tab_stop_ = true;
};

/// A control that holds others. Its on_enter and on_exit run when the focus crosses its border.
class Container : public Control {
public:
    /// Replaces the content. Controls that another layout held move here.
    void set_layout(const Layout& layout);
    /// Adds to the content: below it, or to its right in a tool bar.
    void append(const Layout& layout);

    /// The controls directly inside, in layout order.
    const std::vector<Control*>& children() const { return children_; }
    /// Everything inside, at any depth and on any page, in layout order.
    std::vector<Control*> descendants() const;
    template <class T>
    std::vector<T*> descendants() const {
        std::vector<T*> found;
        for (Control* control : descendants())
            if (auto* typed = dynamic_cast<T*>(control))
                found.push_back(typed);
        return found;
    }
    /// The first control inside that Tab would stop on; null when there is none.
    Control* first_focusable() const;

protected:
    /// `margin` is the room around the content, in pixels; `flow` is how append() adds.
    Container(Form& form, QString name, QWidget* widget, int margin, Layout::Kind flow = Layout::Kind::column);
    /// For a container that places its children itself, through adopt().
    Container(Form& form, QString name, QWidget* widget);
    void adopt(Control& child);

    /// False for a child on a page that is not the active one.
    virtual bool shows(const Control& /*child*/) const { return true; }
    /// Makes shows() true for the child.
    virtual void reveal(Control& /*child*/) {}
    /// Called when a child is shown, hidden, enabled or disabled.
    virtual void child_changed(Control& /*child*/) {}

private:
    friend class Control;
    friend class FocusCycle;
    friend class TreeLayout;

    void release(Control& child);
    void collect(std::vector<Control*>& found, bool shown_pages_only) const;

    TreeLayout* layout_ = nullptr;
    std::vector<Control*> children_;
};

/// Any Qt widget as a control: a tree, a preview, a drawing surface.
///
///     ui::Host<QTreeWidget>& v_albero = add<ui::Host<QTreeWidget>>("v_albero");
///     v_albero->addTopLevelItem(...);
template <class Widget>
class Host : public Control {
public:
    struct Options {
        QString label;
        QString hint;
        bool takes_focus = true;
        bool enabled = true;
        bool visible = true;
    };
    Host(Form& form, QString name, const Options& options)
        : Control(form, std::move(name), new Widget, options.takes_focus ? Focus::takes : Focus::never) {
        set_label(options.label);
        apply_common(options);
    }

    Widget& operator*() const { return static_cast<Widget&>(widget()); }
    Widget* operator->() const { return &**this; }

private:
    bool enter_moves_on() const override { return false; }
};

} // namespace zt::ui
