#include "platform/report/exports.h"

#include "platform/base/error.h"
#include "platform/report/painting.h"
#include "platform/report/typeface.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace zt::report {

namespace {

QString pdf_string(const QString& text) {
    QString hex = "<FEFF";
    for (const QChar character : text)
        hex += QString("%1").arg(character.unicode(), 4, 16, QChar('0'));
    return hex + ">";
}

/// PDF/A wants the same properties as the information dictionary, stated again in XMP.
QByteArray xmp_metadata(const DocumentInfo& info) {
    return QString(R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:xmp="http://ns.adobe.com/xap/1.0/"
 xmlns:pdfaid="http://www.aiim.org/pdfa/ns/id/">
<dc:title><rdf:Alt><rdf:li xml:lang="x-default">%1</rdf:li></rdf:Alt></dc:title>
<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>
<xmp:CreatorTool>%3</xmp:CreatorTool>
<pdfaid:part>1</pdfaid:part><pdfaid:conformance>B</pdfaid:conformance>
</rdf:Description></rdf:RDF></x:xmpmeta>
<?xpacket end="w"?>)")
        .arg(info.title.toHtmlEscaped(), info.author.toHtmlEscaped(), info.creator.toHtmlEscaped())
        .toUtf8();
}

/// QPdfWriter cannot name an author, so the information dictionary is replaced by an incremental update.
void append_information(QByteArray& pdf, const DocumentInfo& info) {
    static const QRegularExpression pattern(R"(trailer\s*<<(.*/Info (\d+) 0 R.*)>>\s*startxref\s*(\d+))",
                                            QRegularExpression::DotMatchesEverythingOption);
    const auto trailer = pattern.match(QString::fromLatin1(pdf.mid(pdf.lastIndexOf("trailer"))));
    if (!trailer.hasMatch())
        throw Error("non è stato possibile completare il file PDF");
    const QString number = trailer.captured(2);
    const QString offset = QString::number(pdf.size()).rightJustified(10, '0');
    pdf += QString("%1 0 obj\n<< /Title %2 /Author %3 /Creator %4 >>\nendobj\n")
               .arg(number, pdf_string(info.title), pdf_string(info.author), pdf_string(info.creator))
               .toLatin1();
    pdf += QString("xref\n0 1\n0000000000 65535 f \n%1 1\n%2 00000 n \n"
                   "trailer\n<<%3/Prev %4\n>>\nstartxref\n%5\n%%EOF\n")
               .arg(number, offset, trailer.captured(1), trailer.captured(3), QString::number(pdf.size()))
               .toLatin1();
}

} // namespace

QByteArray to_pdf(const Document& document, bool archival) {
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(painting_dpi);
        writer.setPageLayout(page_layout(document.paper));
        if (archival) {
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
            writer.setDocumentXmpMetadata(xmp_metadata(document.info));
        }
        QPainter painter(&writer);
        for (const Page& page : document.pages) {
            if (&page != document.pages.data())
                writer.newPage();
            paint_page(painter, page, painting_dpi);
        }
    }
    append_information(pdf, document.info);
    return pdf;
}

} // namespace zt::report
