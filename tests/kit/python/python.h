#pragma once

#include <QStringList>

/// Independent readers of the files that we write.
namespace zt::test {

/// Runs Python code, which finds the arguments in `sys.argv[1:]`, and gives what it printed, trimmed.
/// Raises when it fails.
QString python(const QString& code, const QStringList& arguments = {});

/// A workbook as openpyxl (xlsx) or xlrd (xls) reads it: a text for each row of each sheet, its cells joined by "|".
/// Texts are in single quotes, numbers bare, dates in ISO form, and formulas begin with "formula":
/// `'A1'|12.5||2026-12-31`.
QStringList workbook_rows(const QString& path);

} // namespace zt::test
