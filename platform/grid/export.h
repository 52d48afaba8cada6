#pragma once

#include "platform/base/variant.h"
#include "platform/grid/arrangement.h"

namespace zt::sql {
class Dataset;
}

namespace zt::grid {

/// Writes the visible columns and all rows of a dataset sorted in the arrangement's row order, with every group
/// expanded and the summaries. `format` is "xls", "xlsx", "html", "xml" or "txt" (docs/lookup.md).
/// Failures raise zt::Error.
void export_rows(const sql::Dataset& dataset, const Arrangement& arrangement, const QString& path,
                 const QString& format);

/// A table laid out already, as the exports other than XML write it.
struct ExportTable {
    struct Cell {
        Variant value;
        /// As shown.
        QString text;
        /// Of the columns that it takes.
        int span = 1;
        bool number = false;
    };
    struct Line {
        /// Titles are bold, and stand above the rows; a group's title and totals are bold too.
        enum class Kind { title, row, group, total };
        Kind kind = Kind::row;
        std::vector<Cell> cells;
    };
    QString title;
    std::vector<Line> lines;
};

/// `format` is "xls", "xlsx", "html" or "txt". Failures raise zt::Error.
void export_table(const ExportTable& table, const QString& path, const QString& format);

/// A value as the XML exports write it: numbers and dates as programs read them, and texts without the characters
/// that XML forbids.
QString xml_text(const Variant& value);

} // namespace zt::grid
