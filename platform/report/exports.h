#pragma once

#include "platform/io/spreadsheet.h"
#include "platform/report/document.h"

/// The file formats behind write_document().
namespace zt::report {

QByteArray to_pdf(const Document& document, bool archival);
QByteArray to_html(const Document& document);
QByteArray to_rtf(const Document& document);

QStringList to_delimited_lines(const Document& document);
QStringList to_character_lines(const Document& document);

io::Sheet to_data_sheet(const Document& document);
io::Sheet to_report_sheet(const Document& document);

} // namespace zt::report
