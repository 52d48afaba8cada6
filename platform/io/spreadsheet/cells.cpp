#include "platform/io/spreadsheet/cells.h"

#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zt::io {
namespace workbook {
namespace {

constexpr qsizetype longest_text = 32'767;
constexpr qsizetype longest_sheet_name = 31;
constexpr double seconds_per_day = 86'400;
/// 1 March 1900: workbooks count the days before it differently, and have none before 1900.
constexpr int first_workbook_day = 61;

std::size_t column_count(const Sheet& sheet) {
    std::size_t count = sheet.columns.size();
    for (const SheetRow& row : sheet.rows)
        count = std::max(count, row.size());
    return count;
}

QString page_name(QString name, std::size_t number) {
    static const QRegularExpression forbidden(R"([\[\]:*?/\\'])");
    const QString suffix = number > 1 ? QString(" (%1)").arg(number) : QString();
    name = name.replace(forbidden, "_").simplified().left(longest_sheet_name - suffix.size());
    return (name.isEmpty() ? "Foglio" : name) + suffix;
}

QString number_format(std::optional<int> decimals) {
    if (!decimals)
        return {};
    return *decimals > 0 ? "#,##0." + QString(*decimals, '0') : "#,##0";
}

/// Gives the cell a value and the format that shows it. False when there is nothing to show.
bool fill(Cell& cell, const Variant& value, std::optional<int> decimals) {
    const bool is_moment = value.kind() == Variant::Kind::date || value.kind() == Variant::Kind::date_time;
    const bool is_time = is_moment && value.date().empty();
    if (value.is_numeric()) {
        cell.value = value.number();
        cell.style.number_format = number_format(decimals);
    } else if (value.is_blank()) {
        return false;
    } else if (is_time || (is_moment && value.date().serial() >= first_workbook_day)) {
        cell.value = static_cast<double>(value.date_time() - DateTime()) / seconds_per_day;
        cell.style.number_format = is_time                               ? "hh:mm:ss"
                                   : value.kind() == Variant::Kind::date ? "dd/mm/yyyy"
                                                                         : "dd/mm/yyyy hh:mm:ss";
    } else {
        cell.value = value.text().left(longest_text);
    }
    return true;
}

} // namespace

std::vector<Page> paginate(const Sheet& sheet, std::size_t row_limit, std::size_t column_limit) {
    if (column_count(sheet) > column_limit)
        throw Error(QString("il formato del foglio elettronico non ammette più di %1 colonne").arg(column_limit));
    const bool has_titles =
        std::ranges::any_of(sheet.columns, [](const auto& column) { return !column.title.isEmpty(); });
    std::vector<Page> pages;
    std::size_t first = 0;
    do {
        const std::size_t end = std::min(sheet.rows.size(), first + row_limit - (has_titles ? 1 : 0));
        pages.push_back({page_name(sheet.name, pages.size() + 1), has_titles, first, end});
        first = end;
    } while (first < sheet.rows.size());
    return pages;
}

void for_each_cell(const Sheet& sheet, const Page& page, const std::function<void(const Cell&)>& visit) {
    int row = 0;
    const auto visit_row = [&](const SheetRow& values, bool bold) {
        for (std::size_t column = 0; column < values.size(); ++column) {
            Cell cell{.row = row, .column = static_cast<int>(column), .style = {.bold = bold}};
            if (fill(cell, values[column],
                     column < sheet.columns.size() ? sheet.columns[column].decimals : std::nullopt))
                visit(cell);
        }
        ++row;
    };
    if (page.has_titles) {
        SheetRow titles;
        for (const SheetColumn& column : sheet.columns)
            titles.emplace_back(column.title);
        visit_row(titles, true);
    }
    for (std::size_t index = page.first_row; index < page.end_row; ++index)
        visit_row(sheet.rows[index], sheet.bold_rows.contains(index));
}

std::vector<double> column_widths(const Sheet& sheet) {
    constexpr std::size_t sampled_rows = 500;
    constexpr double margin = 3;
    constexpr double widest_fit = 60;
    constexpr double widest = 255;
    std::vector<double> widths(column_count(sheet));
    for (std::size_t index = 0; index < widths.size(); ++index) {
        const SheetColumn column = index < sheet.columns.size() ? sheet.columns[index] : SheetColumn{};
        qsizetype longest = 0;
        for (std::size_t row = 0; row < std::min(sampled_rows, sheet.rows.size()); ++row)
            if (index < sheet.rows[row].size())
                longest = std::max(longest, sheet.rows[row][index].text().size());
        longest = std::max(longest + column.decimals.value_or(0), column.title.size());
        widths[index] = column.width > 0 ? std::min(column.width, widest)
                                         : std::min(static_cast<double>(longest) + margin, widest_fit);
    }
    return widths;
}

Variant from_serial(double serial) {
    constexpr double last_day = 2'958'465; // 31/12/9999
    if (!(serial >= 0 && serial <= last_day))
        return serial;
    const DateTime moment = DateTime().add_seconds(std::llround(serial * seconds_per_day));
    return moment == DateTime(moment.date()) ? Variant(moment.date()) : Variant(moment);
}

void fail_missing_sheet(int sheet_index) {
    throw Error(QString("il foglio numero %1 non esiste").arg(sheet_index));
}

} // namespace workbook

void write_spreadsheet(const QString& path, const Sheet& sheet) {
    if (path.endsWith(".xls", Qt::CaseInsensitive))
        write_xls(path, sheet);
    else
        write_xlsx(path, sheet);
}

std::vector<SheetRow> read_spreadsheet(const QString& path, int sheet_index) {
    const QByteArray bytes = read_file(path);
    std::vector<SheetRow> rows;
    try {
        rows = bytes.startsWith("PK") ? workbook::read_xlsx(bytes, sheet_index)
                                      : workbook::read_xls(resolve_path(path), sheet_index);
    } catch (const Error& error) {
        throw Error(QString("impossibile leggere il foglio elettronico %1: %2").arg(path, error.message()));
    }
    while (!rows.empty() && std::ranges::all_of(rows.back(), &Variant::is_null))
        rows.pop_back();
    std::size_t width = 0;
    for (const SheetRow& row : rows)
        width = std::max(width, row.size());
    for (SheetRow& row : rows)
        row.resize(width);
    return rows;
}

} // namespace zt::io
