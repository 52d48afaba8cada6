#pragma once

#include <QColor>

class QStyle;
class QWidget;

namespace zt::ui {

/// Dynamic properties of a widget that the style draws by.
inline constexpr const char* read_only_property = "zt_read_only";
inline constexpr const char* primary_property = "zt_primary";

/// The style of every window: flat shapes in the colours of the palette.
QStyle* make_flat_style();

/// `from` moved towards `to` by `share`, from 0 to 1.
QColor mixed(const QColor& from, const QColor& to, double share);

/// The room that so many characters of a code or number take in the widget's font.
int characters_width(const QWidget& widget, int characters);

} // namespace zt::ui
