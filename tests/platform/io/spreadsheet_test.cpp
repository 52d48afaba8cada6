#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/spreadsheet.h"
#include "tests/kit/python/python.h"
#include "tests/platform/io/folder.h"

#include <random>

namespace zt::io {
namespace {

using test::python;
using test::workbook_rows;
using Spreadsheet = test::InFolder;

QStringList texts(const std::vector<SheetRow>& rows) {
    QStringList lines;
    for (const SheetRow& row : rows)
        lines << Variant(row).text();
    return lines;
}

const Sheet articles{.name = "a/b: elenco",
                     .columns = {{"codice"}, {.title = "prezzo", .decimals = 2}, {"data"}},
                     .rows = {{"007", 1234.5, Date(2026, 12, 31)},
                              {"=1+1", {}, Date()},
                              {"caffè € Ω", 0, DateTime(Date(2026, 1, 2), 8, 30)}}};

TEST_F(Spreadsheet, ValuesKeepTheirKindInBothFormats) {
    for (const QString& path : {at("a.xlsx"), at("a.xls")}) {
        write_spreadsheet(path, articles);

        EXPECT_EQ(workbook_rows(path), (QStringList{"'codice'|'prezzo'|'data'", "'007'|1234.5|2026-12-31", "'=1+1'||",
                                                    "'caffè € Ω'|0|2026-01-02 08:30:00"}));
        EXPECT_EQ(texts(read_spreadsheet(path)), (QStringList{"codice;prezzo;data", "007;1234,5;31/12/2026", "=1+1;;",
                                                              "caffè € Ω;0;02/01/2026 08:30:00"}));
        EXPECT_THROW(read_spreadsheet(path, 1), Error);
    }
}

TEST_F(Spreadsheet, AHugeXlsContinuesOnASecondSheet) {
    Sheet sheet{.columns = {{"n"}, {"testo"}}};
    for (int row = 0; row < 70'000; ++row)
        sheet.rows.push_back({row, QString::number(row) + QString(row == 9 ? 20'000 : 50, u'è')});
    write_xls(at("a.xls"), sheet);

    const QStringList rows = workbook_rows(at("a.xls"));
    ASSERT_EQ(rows.size(), 70'002);
    EXPECT_EQ(rows[10], "9|'9" + QString(20'000, u'è') + "'");
    EXPECT_EQ(rows[65'536], "'n'|'testo'");
    EXPECT_EQ(rows.back(), "69999|'69999" + QString(50, u'è') + "'");
}

TEST_F(Spreadsheet, CellsOfAForeignWorkbookStayInTheirColumns) {
    python(R"(
import datetime, openpyxl
book = openpyxl.Workbook()
sheet = book.create_sheet()
sheet["A2"], sheet["C2"], sheet["B3"], sheet["D3"] = "A1", 7.35, 8001234567890, datetime.date(2026, 3, 1)
sheet["C2"].number_format = '0.00 "pezzi da"'
sheet["F9"].number_format = "0.00"
book.save(sys.argv[1]))",
           {at("a.xlsx")});

    EXPECT_EQ(texts(read_spreadsheet(at("a.xlsx"), 1)),
              (QStringList{";;;", "A1;;7,35;", ";8001234567890;;01/03/2026"}));
}

TEST_F(Spreadsheet, ADamagedFileIsReadOrRefused) {
    std::mt19937 random(7);
    for (const QString& path : {at("a.xlsx"), at("a.xls")}) {
        write_spreadsheet(path, articles);
        const QByteArray whole = read_file(path);
        for (int round = 0; round < 200; ++round) {
            QByteArray bytes = round % 10 == 0 ? whole.left(random() % whole.size()) + ' ' : whole;
            bytes[random() % bytes.size()] = static_cast<char>(random());
            write_file(path, bytes);
            try {
                read_spreadsheet(path);
            } catch (const Error& error) {
                EXPECT_TRUE(error.message().contains(path));
            }
        }
    }
}

} // namespace
} // namespace zt::io
