#pragma once

#include "platform/ui/key.h"

#include <QHash>
#include <QObject>

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace zt::ui {

class Control;
class Form;

/// Sees every key and click of a form's window before the widget does, and runs the form's handlers for it.
class InputRouter : public QObject {
public:
    /// The one router, installed in the application on first use.
    static InputRouter& instance();

    void add(const QWidget& widget, Control& control) { controls_.insert(&widget, &control); }
    void remove(const QWidget* widget) { controls_.remove(widget); }

    /// Takes a key, and the character that it types if any, through the handlers and the default actions.
    /// True when nothing is left for the widget to do.
    static bool route_key(Form& form, Control* control, Key key, QChar& character);

private:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    bool key_pressed(Form& form, QWidget& receiver, QKeyEvent& event);
    bool mouse_pressed(Form& form, QWidget& receiver, QMouseEvent& event);
    bool context_menu(Form& form, QWidget& receiver, QContextMenuEvent& event);
    static void move_by_key(Form& form, Control* control, Key& key);
    Control* control_of(const QWidget& widget) const;

    QHash<const QWidget*, Control*> controls_;
    bool press_swallowed_ = false;
};

} // namespace zt::ui
