#include "platform/report/devices.h"

#include "platform/base/error.h"
#include "platform/base/refusal.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/report/archive.h"
#include "platform/report/exports.h"
#include "platform/report/painting.h"
#include "platform/report/pictures.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zt::report {

namespace {

constexpr double picture_dpi = 200;

/// "conto.png", "conto_2.png"...: a name that would grow too long loses the end of its own stem.
QString page_file(const QString& path, std::size_t page) {
    if (page == 0)
        return path;
    const QFileInfo file(path);
    const QString extension = file.suffix().isEmpty() ? QString() : "." + file.suffix();
    const QString ending = "_" + QString::number(page + 1) + extension;
    return io::join_path(file.path(), io::safe_file_name(file.fileName().chopped(extension.size()), ending));
}

void write_pictures(const Document& document, PictureFormat format, const QString& path) {
    for (std::size_t page = 0; page < document.pages.size(); ++page)
        io::write_file(page_file(path, page),
                       encode_picture(page_image(document.pages[page], document.paper, picture_dpi), format));
}

void write_bitmap(const Document& document, const QString& path) {
    if (!QFileInfo(path).suffix().startsWith("tif", Qt::CaseInsensitive))
        return write_pictures(document, PictureFormat::bmp, path);
    const auto image = [&](int page) { return page_image(document.pages[page], document.paper, picture_dpi); };
    io::write_file(path, encode_tiff(static_cast<int>(document.pages.size()), image));
}

QPrinterInfo printer_info(const PrinterSetup& setup) {
    const bool named = !setup.name.isEmpty() && setup.name != "Default";
    const QPrinterInfo info = named ? QPrinterInfo::printerInfo(setup.name) : QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw Refusal(named ? "la stampante " + setup.name +
                                  " non è disponibile: accendila e collegala, oppure scegli un'altra stampante"
                            : "non è stata impostata una stampante predefinita: impostane una nel sistema, oppure "
                              "scegli la stampante, l'anteprima o un file nella finestra di stampa");
    return info;
}

} // namespace

std::function<void(const Document&, const PrinterSetup&)> spooler = print_document;
std::function<void(const PrinterSetup&)> printer_check = check_printer;

std::span<const FileType> file_types() {
    static constexpr FileType types[] = {
        {"PDF File", Device::pdf, "pdf"},
        {"PDF/A File", Device::pdf_a, "pdf"},
        {"XLS Data File", Device::xls_data, "xlsx"},
        {"XLS Report File", Device::xls_report, "xlsx"},
        {"File di testo", Device::text_file, "txt"},
        {"Emulazione report su file di testo", Device::report_text_file, "txt"},
        {"HTML File", Device::html, "html"},
        {"RTF File", Device::rtf, "rtf"},
        {"Bitmap File", Device::bitmap, "bmp"},
        {"JPEG File", Device::jpeg, "jpg"},
        {"GIF File", Device::gif, "gif"},
        {"PNG File", Device::png, "png"},
    };
    return types;
}

void write_document(const Document& document, Device device, const QString& path) {
    if (path.isEmpty())
        throw Error("non è stato indicato il nome del file da creare");
    switch (device) {
    case Device::archive: return write_archive(path, document);
    case Device::text_file: return io::write_lines(path, to_delimited_lines(document));
    case Device::report_text_file: return io::write_lines(path, to_character_lines(document));
    case Device::xls_data: return io::write_spreadsheet(path, to_data_sheet(document));
    case Device::xls_report: return io::write_spreadsheet(path, to_report_sheet(document));
    case Device::html: return io::write_file(path, to_html(document));
    case Device::rtf: return io::write_file(path, to_rtf(document));
    case Device::pdf: return io::write_file(path, to_pdf(document, false));
    case Device::pdf_a: return io::write_file(path, to_pdf(document, true));
    case Device::bitmap: return write_bitmap(document, path);
    case Device::jpeg: return write_pictures(document, PictureFormat::jpeg, path);
    case Device::gif: return write_pictures(document, PictureFormat::gif, path);
    case Device::png: return write_pictures(document, PictureFormat::png, path);
    case Device::screen:
    case Device::printer: break;
    }
    throw Error("l'uscita scelta non produce un file");
}

QStringList printer_names() {
    return QPrinterInfo::availablePrinterNames();
}

void check_printer(const PrinterSetup& setup) {
    printer_info(setup);
}

void print_document(const Document& document, const PrinterSetup& setup) {
    const QPrinterInfo info = printer_info(setup);

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(document.info.title);
    printer.setFullPage(true);
    printer.setPageLayout(page_layout(document.paper));
    printer.setCopyCount(setup.copies);
    printer.setCollateCopies(setup.collate);

    QPainter painter;
    bool printed = painter.begin(&printer);
    for (const Page& page : document.pages) {
        printed = printed && (&page == document.pages.data() || printer.newPage());
        if (printed)
            paint_page(painter, page, printer.resolution());
    }
    if (!printed || !painter.end() || printer.printerState() == QPrinter::Error)
        throw Refusal("la stampante " + info.printerName() +
                      " ha rifiutato la stampa: controlla che sia accesa e pronta, poi stampa di nuovo");
}

} // namespace zt::report
