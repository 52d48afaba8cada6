#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/spreadsheet/cells.h"

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <xlsxwriter.h>

namespace zt::io {
namespace {

using namespace workbook;

class Writer {
public:
    explicit Writer(const QString& path)
        : workbook_(workbook_new(QFile::encodeName(path).constData()), lxw_workbook_free) {
        if (!workbook_)
            check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }

    void set_properties(const Sheet& sheet) {
        QByteArray title = sheet.title.toUtf8();
        QByteArray author = sheet.author.toUtf8();
        lxw_doc_properties properties{.title = title.data(), .author = author.data()};
        check(workbook_set_properties(workbook_.get(), &properties));
    }

    void add_page(const Sheet& sheet, const Page& page) {
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook_.get(), page.name.toUtf8().constData());
        if (!worksheet)
            check(LXW_ERROR_PARAMETER_VALIDATION);
        lxw_col_t column = 0;
        for (const double width : column_widths(sheet)) {
            worksheet_set_column(worksheet, column, column, width, nullptr);
            ++column;
        }
        if (page.has_titles)
            worksheet_freeze_panes(worksheet, 1, 0);
        for_each_cell(sheet, page, [&](const Cell& cell) {
            lxw_format* format = format_of(cell.style);
            if (const auto* text = std::get_if<QString>(&cell.value))
                check(worksheet_write_string(worksheet, cell.row, cell.column, text->toUtf8().constData(), format));
            else
                check(worksheet_write_number(worksheet, cell.row, cell.column, std::get<double>(cell.value), format));
        });
    }

    void close() { check(workbook_close(workbook_.release())); }

private:
    static void check(lxw_error error) {
        if (error != LXW_NO_ERROR)
            throw Error(QString("impossibile creare il foglio elettronico: %1").arg(lxw_strerror(error)));
    }

    lxw_format* format_of(const Style& style) {
        lxw_format*& format = formats_[style];
        if (!format) {
            format = workbook_add_format(workbook_.get());
            if (style.bold)
                format_set_bold(format);
            if (!style.number_format.isEmpty())
                format_set_num_format(format, style.number_format.toUtf8().constData());
        }
        return format;
    }

    std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> workbook_;
    std::map<Style, lxw_format*> formats_;
};

} // namespace

void write_xlsx(const QString& path, const Sheet& sheet) {
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw Error("impossibile creare la cartella temporanea: " + folder.errorString());
    const QString draft = folder.filePath("draft.xlsx");

    Writer writer(draft);
    writer.set_properties(sheet);
    for (const Page& page : paginate(sheet, LXW_ROW_MAX, LXW_COL_MAX))
        writer.add_page(sheet, page);
    writer.close();
    write_file(path, read_file(draft));
}

} // namespace zt::io
