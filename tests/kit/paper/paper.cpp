#include "tests/kit/paper/paper.h"

#include "platform/base/error.h"

#include <QProcess>
#include <QTemporaryDir>

namespace zt::test {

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
