#include "tests/kit/python/python.h"

#include "platform/base/error.h"
#include "platform/io/process.h"

namespace zt::test {
namespace {

constexpr const char* read_workbook = R"py(
import datetime, openpyxl, xlrd

def show(value):
    if isinstance(value, str):
        return f"'{value}'" if value else ""
    if isinstance(value, (int, float)):
        return f"{value:.15g}"
    return "" if value is None else str(value).removesuffix(" 00:00:00")

if sys.argv[1].endswith(".xls"):
    rows = [[show(xlrd.xldate_as_datetime(c.value, 0) if c.ctype == xlrd.XL_CELL_DATE else c.value) for c in row]
            for sheet in xlrd.open_workbook(sys.argv[1]).sheets() for row in sheet.get_rows()]
else:
    rows = [[("formula" if c.data_type == "f" else "") + show(c.value) for c in row]
            for sheet in openpyxl.load_workbook(sys.argv[1]) for row in sheet.rows]
print("\n".join("|".join(row) for row in rows))
)py";

} // namespace

QString python(const QString& code, const QStringList& arguments) {
    const auto [exit_code, output] =
        io::run_program({"/usr/bin/python3", QStringList{"-X", "utf8", "-c", "import sys\n" + code} + arguments});
    if (exit_code != 0)
        throw Error("Python failed: " + output);
    return output.trimmed();
}

QStringList workbook_rows(const QString& path) {
    return python(read_workbook, {path}).split('\n');
}

} // namespace zt::test
