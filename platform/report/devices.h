#pragma once

#include "platform/report/document.h"

#include <functional>
#include <span>

/// Where a laid-out document can go. Failures, a full disk included, raise zt::Error.
namespace zt::report {

enum class Device {
    screen,
    printer,
    archive,
    text_file,        ///< the records, separated by ";"
    report_text_file, ///< the pages, in characters
    xls_data,         ///< the records
    xls_report,       ///< the pages, in cells
    html,
    rtf,
    pdf,
    pdf_a,
    bitmap, ///< one TIFF of all pages when the name ends in ".tif", else BMP
    jpeg,
    gif,
    png,
};

struct FileType {
    const char* caption;
    Device device;
    const char* extension;
};

/// What the print dialog offers under "print to file".
std::span<const FileType> file_types();

/// Writes a file device, atomically. Formats that hold one picture give further files "name_2", "name_3"... for the
/// pages after the first. A spreadsheet is xls when its name says so, else xlsx.
void write_document(const Document& document, Device device, const QString& path);

struct PrinterSetup {
    QString name; ///< empty or "Default": the system's default printer
    int copies = 1;
    bool collate = true;
};

/// The names of the system's printers.
QStringList printer_names();

/// Raises a Refusal, which says what to do, when the system has no such printer: none is the default, or none has
/// that name.
void check_printer(const PrinterSetup& setup);

/// Prints on the system's printer, after check_printer.
void print_document(const Document& document, const PrinterSetup& setup);

/// What every paper print goes through: print_document, unless a test stands in for the printer.
extern std::function<void(const Document&, const PrinterSetup&)> spooler;
/// What a program asks before a paper print that it may not undo, such as one that numbers documents:
/// check_printer, unless a test stands in for the printer.
extern std::function<void(const PrinterSetup&)> printer_check;

} // namespace zt::report
