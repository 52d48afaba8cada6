#pragma once

#include <QColor>
#include <QString>

namespace zt::report {

/// Every length in a template or on a page is in millimetres; font sizes are in points.
inline constexpr double mm_per_inch = 25.4;
inline constexpr double points_per_mm = 72 / mm_per_inch;

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;

    bool operator==(const FontStyle&) const = default;
};

struct Font {
    QString family = QStringLiteral("Liberation Sans");
    double size = 9;
    FontStyle style;
    QColor color = Qt::black;

    bool operator==(const Font&) const = default;
};

enum class Align { left, center, right };

} // namespace zt::report
