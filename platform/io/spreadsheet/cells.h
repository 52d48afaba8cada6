#pragma once

#include "platform/io/spreadsheet.h"

#include <functional>
#include <variant>

/// What the workbook readers and writers share. Private to zt::io.
namespace zt::io::workbook {

/// How a cell looks; a writer makes one format record for each style in use.
struct Style {
    QString number_format; ///< empty is the general format
    bool bold = false;

    bool operator<(const Style& other) const {
        return bold != other.bold ? other.bold : number_format < other.number_format;
    }
};

/// A value as workbooks hold it: a text, or a number that its style may show as a date.
struct Cell {
    int row = 0;
    int column = 0;
    std::variant<QString, double> value;
    Style style;
};

/// The share of a table that fits on one worksheet.
struct Page {
    QString name;
    bool has_titles = false;
    std::size_t first_row = 0;
    std::size_t end_row = 0;
};

/// Splits a table into worksheets of at most `row_limit` rows. Raises zt::Error beyond `column_limit` columns.
std::vector<Page> paginate(const Sheet& sheet, std::size_t row_limit, std::size_t column_limit);

/// Visits the cells of a page that are not empty, titles included, row by row.
void for_each_cell(const Sheet& sheet, const Page& page, const std::function<void(const Cell&)>& visit);

/// The width of every column, in characters.
std::vector<double> column_widths(const Sheet& sheet);

/// A day count of the 1900 calendar as a date, or as a date and time when it has a fraction.
Variant from_serial(double serial);

/// Both may return rows of different lengths.
std::vector<SheetRow> read_xls(const QString& path, int sheet_index);
std::vector<SheetRow> read_xlsx(const QByteArray& bytes, int sheet_index);

[[noreturn]] void fail_missing_sheet(int sheet_index);

} // namespace zt::io::workbook
