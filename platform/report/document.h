#pragma once

#include "platform/base/variant.h"
#include "platform/report/style.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

/// A report as laid out: pages of things to draw, in millimetres from the paper's corner. Every device works from it.
namespace zt::report {

/// One line, hanging from the top of its box.
struct Text {
    QRectF box;
    QString text;
    Font font;
    Align align = Align::left;
    std::optional<double> number; ///< what a formatted number stands for
};

struct Rectangle {
    QRectF box;
    QColor fill;    ///< invalid: none
    QColor outline; ///< invalid: none
    double line_width = 0;
    double radius = 0;
};

struct Picture {
    QRectF box;
    QImage image;
};

struct Bars {
    QRectF box;
    QList<QRectF> bars; ///< from the corner of the box
};

/// A line is a thin filled Rectangle.
using Item = std::variant<Text, Rectangle, Picture, Bars>;

inline const QRectF& box_of(const Item& item) {
    return std::visit([](const auto& held) -> const QRectF& { return held.box; }, item);
}

inline QRectF& box_of(Item& item) {
    return std::visit([](auto& held) -> QRectF& { return held.box; }, item);
}

struct Page {
    std::vector<Item> items; ///< from the back to the front
};

struct DocumentInfo {
    QString title;
    QString author;
    QString creator;
};

/// A place in the preview's outline: where an outermost group starts.
struct Bookmark {
    QString title;
    int page = 0;
};

struct Document {
    DocumentInfo info;
    QSizeF paper{210, 297};
    std::vector<Page> pages;
    std::vector<Bookmark> bookmarks;

    /// The fields on the detail band and their values, for the exports that want data and no layout.
    QStringList columns;
    std::vector<std::vector<Variant>> records;

    /// False when the pipeline had no rows, and the only page is blank.
    bool has_data = false;
};

} // namespace zt::report
