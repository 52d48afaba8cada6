#pragma once

#include "platform/base/variant.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

/// Workbooks in the xlsx and xls (BIFF8) formats. Failures raise zt::Error.
namespace zt::io {

using SheetRow = std::vector<Variant>;

struct SheetColumn {
    QString title;
    double width = 0;            ///< in characters; 0 fits the content
    std::optional<int> decimals; ///< shows numbers with thousands separators and this many decimals
};

/// One table. Numbers and dates are written as such, NULL and the empty date as no cell, and a text is always a text,
/// never a formula. When some column has a title, the titles form a bold first row that stays in view.
struct Sheet {
    QString name = "Foglio1";
    std::vector<SheetColumn> columns; ///< may be fewer than the cells of a row
    std::vector<SheetRow> rows;
    std::set<std::size_t> bold_rows; ///< indexes into `rows`
    QString title;                   ///< document property (xlsx only)
    QString author;                  ///< document property (xlsx only)
};

/// Both write atomically. Rows beyond the format's limit (65,536 for xls) continue on further sheets.
void write_xlsx(const QString& path, const Sheet& sheet);
void write_xls(const QString& path, const Sheet& sheet);

/// write_xls() when the path ends in ".xls", else write_xlsx().
void write_spreadsheet(const QString& path, const Sheet& sheet);

/// The rows of a sheet (0 is the first) from row 1 to the last one used; the format is told by the file's content.
/// Every row has the same number of cells, each in its own column: a text, a number, a date or date and time, or NULL
/// when empty. A formula gives its stored result in xlsx, and NULL in xls.
std::vector<SheetRow> read_spreadsheet(const QString& path, int sheet_index = 0);

} // namespace zt::io
