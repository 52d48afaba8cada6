#include "platform/ui/key.h"

namespace zt::ui {

Key::Key(int code, Qt::KeyboardModifiers modifiers) : code_(code), modifiers_(modifiers & (Shift | Ctrl | Alt)) {
    if (code == Qt::Key_Enter)
        code_ = Qt::Key_Return;
    if (code == Qt::Key_Backtab) {
        code_ = Qt::Key_Tab;
        modifiers_ |= Shift;
    }
}

bool Key::is(Qt::Key code, Qt::KeyboardModifiers modifiers) const {
    const Key wanted(code, modifiers);
    return code_ == wanted.code_ && modifiers_ == wanted.modifiers_;
}

bool Key::take(Qt::Key code, Qt::KeyboardModifiers modifiers) {
    if (!is(code, modifiers))
        return false;
    consume();
    return true;
}

} // namespace zt::ui
