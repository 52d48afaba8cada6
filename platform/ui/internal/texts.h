#pragma once

#include <QString>

namespace zt::ui {

/// "\r\n" and "\r" as the "\n" that Qt's widgets break lines at.
inline QString with_newlines(QString text) {
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

/// For a button, tab or menu item, where Qt would read "&" as marking a shortcut.
inline QString to_widget_caption(const QString& caption) {
    return with_newlines(caption).replace('&', "&&");
}

inline QString from_widget_caption(QString text) {
    return text.replace("&&", "&").replace('\n', '\r');
}

} // namespace zt::ui
