#pragma once

#include "platform/report/style.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <array>

namespace zt::report {

/// Pages are painted in tenths of a point, so that every font size is a whole number of units.
inline constexpr int painting_dpi = 720;
inline constexpr double units_per_mm = painting_dpi / mm_per_inch;

/// A font as measured without hinting or kerning, hence alike on every device. Results are in millimetres.
class Typeface {
public:
    /// Kept for the life of the program.
    static const Typeface& of(const Font& font);

    explicit Typeface(const QFont& font);

    /// Sized in painting units.
    const QFont& font() const { return font_; }
    double ascent() const { return ascent_; }
    double line_height() const { return line_height_; }
    double width(QStringView text) const;

    /// The text, or as much of it as fits followed by an ellipsis.
    QString elided(const QString& text, double room) const;

    /// Breaks at line ends and between words, and inside a word only when that is wider than a line.
    /// Blank lines at the end are dropped.
    QStringList wrapped(const QString& text, double room) const;

private:
    qsizetype fitting_length(QStringView text, double room) const;
    double advance(QChar character) const;

    QFont font_;
    QFontMetricsF metrics_;
    double ascent_;
    double line_height_;
    mutable std::array<float, 256> latin_advances_{};
};

} // namespace zt::report
