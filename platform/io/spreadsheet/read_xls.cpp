#include "platform/base/error.h"
#include "platform/io/spreadsheet/cells.h"

#include <QFile>
#include <QScopeGuard>

#include <freexl.h>

namespace zt::io::workbook {
namespace {

void check(int result) {
    if (result != FREEXL_OK)
        throw Error(QString("il file è danneggiato o non è in formato xls o xlsx (errore %1)").arg(result));
}

Variant to_variant(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT: return cell.value.int_value;
    case FREEXL_CELL_DOUBLE: return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return cell.value.text_value;
    case FREEXL_CELL_DATE: return Variant(cell.value.text_value).date();
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return Variant(cell.value.text_value).date_time();
    default: return {};
    }
}

} // namespace

std::vector<SheetRow> read_xls(const QString& path, int sheet_index) {
    const void* book = nullptr;
    const auto close = qScopeGuard([&] { freexl_close(book); });
    check(freexl_open(QFile::encodeName(path).constData(), &book));

    unsigned int sheet_count = 0;
    check(freexl_get_info(book, FREEXL_BIFF_SHEET_COUNT, &sheet_count));
    if (sheet_index < 0 || static_cast<unsigned int>(sheet_index) >= sheet_count)
        fail_missing_sheet(sheet_index);
    check(freexl_select_active_worksheet(book, sheet_index));

    unsigned int row_count = 0;
    unsigned short column_count = 0;
    check(freexl_worksheet_dimensions(book, &row_count, &column_count));
    std::vector<SheetRow> rows(row_count);
    for (unsigned int row = 0; row < row_count; ++row) {
        for (unsigned short column = 0; column < column_count; ++column) {
            FreeXL_CellValue cell{};
            check(freexl_get_cell_value(book, row, column, &cell));
            rows[row].push_back(to_variant(cell));
        }
    }
    return rows;
}

} // namespace zt::io::workbook
