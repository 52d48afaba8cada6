#pragma once

#include "platform/base/scoped.h"
#include "platform/report/devices.h"

/// Reading what was printed.
namespace zt::test {

/// Copies the shipped templates into the "report" folder of $ZT_HOME.
void install_templates();

/// Runs a tool and gives its output. Raises when it fails.
QString tool_output(const QString& program, const QStringList& arguments);

/// The text of a PDF as pdftotext lays it out, with "\f" after each page. Raises unless qpdf finds the file sound.
QString pdf_text(const QString& path);

/// The barcodes that zbarimg reads on a PDF's first page, sorted, such as "EAN-13:8001234567897".
QStringList pdf_barcodes(const QString& path);

/// The texts of each page in drawing order, joined by "|".
QStringList page_texts(const report::Document& document);

/// Stands in for the system's printers for as long as it lives: every printer is there.
class PaperTray {
public:
    struct Job {
        report::Document document;
        report::PrinterSetup printer;
    };
    std::vector<Job> jobs;

private:
    ScopedValue<decltype(report::printer_check)> check_{report::printer_check, [](const auto&) {}};
    ScopedValue<decltype(report::spooler)> spooler_{report::spooler, [this](const auto& document, const auto& printer) {
                                                        jobs.push_back({document, printer});
                                                    }};
};

} // namespace zt::test
