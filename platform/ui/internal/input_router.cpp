#include "platform/ui/internal/input_router.h"

#include "platform/ui/internal/focus_cycle.h"
#include "platform/ui/internal/form_state.h"
#include "platform/ui/menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace zt::ui {
namespace {

QChar typed_character(const QKeyEvent& event) {
    const QString text = event.text();
    const bool command = event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    return text.size() == 1 && text[0].isPrint() && !command ? text[0] : QChar();
}

/// Qt offers an ignored event to each parent in turn; only the first offer counts.
bool is_first_receiver(const QWidget& receiver, QPoint position) {
    return receiver.childAt(position) == nullptr;
}

/// A part of a control, such as a grid's titles, may answer the right button itself; so may its viewport.
bool has_own_menu(const QWidget& receiver) {
    const QWidget* parent = receiver.parentWidget();
    return receiver.contextMenuPolicy() == Qt::CustomContextMenu ||
           (parent && parent->contextMenuPolicy() == Qt::CustomContextMenu);
}

bool has_keyboard(const QWidget& receiver) {
    const QWidget* focus = receiver.window()->focusWidget();
    return &receiver == (focus ? focus : receiver.window());
}

} // namespace

InputRouter& InputRouter::instance() {
    static QPointer<InputRouter> router;
    if (!router) {
        router = new InputRouter;
        router->setParent(qApp);
        qApp->installEventFilter(router);
    }
    return *router;
}

Control* InputRouter::control_of(const QWidget& widget) const {
    for (const QWidget* current = &widget; current; current = current->parentWidget())
        if (Control* control = controls_.value(current))
            return control;
    return nullptr;
}

bool InputRouter::eventFilter(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu: break;
    case QEvent::ApplicationPaletteChange:
        if (receiver == qApp)
            for (Control* control : std::as_const(controls_))
                control->update_look();
        return false;
    default: return false;
    }

    auto* widget = qobject_cast<QWidget*>(receiver);
    auto* window = widget ? dynamic_cast<FormWindow*>(widget->window()) : nullptr;
    if (!window || !window->form().is_open())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: return key_pressed(window->form(), *widget, static_cast<QKeyEvent&>(*event));
    case QEvent::ContextMenu: return context_menu(window->form(), *widget, static_cast<QContextMenuEvent&>(*event));
    case QEvent::MouseButtonRelease: return std::exchange(press_swallowed_, false);
    default: return press_swallowed_ = mouse_pressed(window->form(), *widget, static_cast<QMouseEvent&>(*event));
    }
}

bool InputRouter::key_pressed(Form& form, QWidget& receiver, QKeyEvent& event) {
    if (!has_keyboard(receiver))
        return false;
    Control* control = receiver.isWindow() ? nullptr : control_of(receiver);
    const Key key(event.key() ? event.key() : Qt::Key_unknown, event.modifiers());
    if (control && control->owns_key(key))
        return false;

    const QChar typed = typed_character(event);
    QChar character = typed;
    const QPointer<QWidget> target = &receiver;
    if (route_key(form, control, key, character) || !target)
        return true;
    if (character == typed)
        return false;
    QKeyEvent replacement(QEvent::KeyPress, event.key(), event.modifiers(), character);
    static_cast<QObject&>(receiver).event(&replacement);
    return true;
}

bool InputRouter::route_key(Form& form, Control* control, Key key, QChar& character) {
    const unsigned moves = form.focus_cycle().moves();
    const bool types = !character.isNull();
    const auto spent = [&] {
        return key.consumed() || (types && character.isNull()) || moves != form.focus_cycle().moves() ||
               form.state_->close_asked;
    };
    const Handler stages[] = {
        [&] { form.FormKeyDown(key); },
        [&] { control ? control->on_key_down(key) : void(); },
        [&] { types ? form.FormKeyPress(character) : void(); },
        [&] { types&& control ? control->on_key_press(character) : void(); },
        [&] { control ? control->default_key(key) : void(); },
        [&] { move_by_key(form, control, key); },
    };
    bool left_over = false;
    form.guarded([&] {
        for (const Handler& stage : stages) {
            stage();
            if (spent())
                return;
        }
        left_over = true;
    });
    return !left_over;
}

void InputRouter::move_by_key(Form& form, Control* control, Key& key) {
    const bool enter_as_tab = form.state_->enter_as_tab && (!control || control->enter_moves_on());
    if (key.take(Qt::Key_Tab) || (enter_as_tab && key.take(Qt::Key_Return))) {
        form.focus_next();
    } else if (key.take(Qt::Key_Tab, Shift)) {
        form.focus_previous();
    } else if (key.code() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
        for (Control* outer = form.active_control(); outer; outer = outer->parent())
            if (auto* pages = dynamic_cast<Pages*>(outer);
                pages && pages->turn_by(key.modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1))
                break;
        key.consume();
    }
}

bool InputRouter::mouse_pressed(Form& form, QWidget& receiver, QMouseEvent& event) {
    Control* control = control_of(receiver);
    if (!control || !receiver.isEnabled() || !is_first_receiver(receiver, event.pos()))
        return false;
    const unsigned dialogs = Desktop::get().dialogs_shown;
    const bool left_button = event.button() == Qt::LeftButton;
    bool deliver = false;
    form.guarded([&] {
        if (control->takes_focus_ && !control->focused() && !control->set_focus())
            return;
        if (dialogs != Desktop::get().dialogs_shown) {
            if (left_button)
                control->click_interrupted();
            return;
        }
        const unsigned moves = form.focus_cycle().moves();
        if (event.type() == QEvent::MouseButtonDblClick && left_button &&
            control->double_click_counts(receiver, event.pos()))
            control->on_double_click();
        deliver = dialogs == Desktop::get().dialogs_shown && moves == form.focus_cycle().moves();
    });
    return !deliver || !form.is_open();
}

bool InputRouter::context_menu(Form& form, QWidget& receiver, QContextMenuEvent& event) {
    Control* control = control_of(receiver);
    const bool first =
        event.reason() == QContextMenuEvent::Mouse ? is_first_receiver(receiver, event.pos()) : has_keyboard(receiver);
    if (!control || !first || !receiver.isEnabled() || has_own_menu(receiver))
        return false;
    if (control->takes_focus_ && !control->focused())
        return true;
    bool handled = false;
    const bool completed = form.guarded([&] {
        control->on_right_click(handled);
        if (!handled && control->popup_menu()) {
            handled = true;
            control->popup_menu()->open(control, event.globalPos());
        }
    });
    return handled || !completed;
}

} // namespace zt::ui
