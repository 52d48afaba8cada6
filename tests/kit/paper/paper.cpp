#include "tests/kit/paper/paper.h"

#include "platform/base/error.h"
#include "platform/io/paths.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace zt::test {

void install_templates() {
    const QString folder = io::join_path(io::home(), "report");
    io::make_folder(folder);
    for (const QString& file : io::list_files(ZT_TEMPLATE_FOLDER))
        io::copy_file(file, io::join_path(folder, QFileInfo(file).fileName()));
}

QString tool_output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120'000) || process.exitCode() != 0)
        throw Error(program + " failed: " + process.readAllStandardError() + process.readAllStandardOutput());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdf_text(const QString& path) {
    tool_output("qpdf", {"--check", path});
    return tool_output("pdftotext", {"-layout", path, "-"});
}

QStringList pdf_barcodes(const QString& path) {
    const QTemporaryDir folder;
    tool_output("pdftoppm", {"-r", "300", "-gray", "-singlefile", path, folder.filePath("page")});
    QStringList codes =
        tool_output("zbarimg", {"-q", "--nodbus", "-Supca.enable", "-Supce.enable", folder.filePath("page.pgm")})
            .split('\n', Qt::SkipEmptyParts);
    codes.sort();
    return codes;
}

QStringList page_texts(const report::Document& document) {
    QStringList pages;
    for (const report::Page& page : document.pages) {
        QStringList texts;
        for (const report::Item& item : page.items)
            if (const auto* text = std::get_if<report::Text>(&item))
                texts << text->text;
        pages << texts.join('|');
    }
    return pages;
}

} // namespace zt::test
