#pragma once

#include <QString>
#include <qnamespace.h>

namespace zt::ui {

inline constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
inline constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
inline constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;

/// A key on its way from the form to the focused control.
///
///     if (key.take(Qt::Key_Delete, ui::Ctrl))
///         cancella();
///
/// Both Enter keys are `Qt::Key_Return`, and Shift+Tab is `Qt::Key_Tab` with Shift.
class Key {
public:
    explicit Key(int code, Qt::KeyboardModifiers modifiers = {});

    /// The Qt::Key, or 0 once consumed.
    int code() const { return code_; }
    Qt::KeyboardModifiers modifiers() const { return modifiers_; }

    /// True when this is that key with exactly those modifiers, and nobody has consumed it.
    bool is(Qt::Key code, Qt::KeyboardModifiers modifiers = {}) const;
    /// Like is(), and consumes the key when it matches.
    bool take(Qt::Key code, Qt::KeyboardModifiers modifiers = {});

    /// Stops the key: later handlers and the control do not get it.
    void consume() { code_ = 0; }
    bool consumed() const { return code_ == 0; }

private:
    int code_;
    Qt::KeyboardModifiers modifiers_;
};

} // namespace zt::ui
