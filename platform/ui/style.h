#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QString>

#include <optional>

namespace zt::ui {

/// A visual style: the content of a .vsf file (docs/forms.md).
struct Style {
    QString name;
    QPalette palette;
};

/// The light style that programs start with.
Style default_style();
/// Nothing when the file is missing or is not a valid style.
std::optional<Style> read_style(const QString& path);
/// Makes it the style of the whole application, open windows included.
void apply_style(const Style& style);

/// A line icon in the colour of the text around it, by the name of its file in /usr/share/bootstrap-icons/svg:
/// "search", "printer", "trash", "check-lg", "x-lg", "plus-lg", "chevron-left"... An unknown name is an `Error`.
QIcon icon(const QString& name, QPalette::ColorRole color = QPalette::ButtonText);

/// `background` with enough of `tint` to be recognised, and the style's text still legible on it.
QColor tinted(const QColor& background, const QColor& tint);
/// `color` made dark or light enough to be read as text on `background`.
QColor legible_on(const QColor& background, const QColor& color);

} // namespace zt::ui
