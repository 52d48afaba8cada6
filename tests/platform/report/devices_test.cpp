#include "tests/platform/report/fixture.h"

#include "platform/report/archive.h"
#include "platform/report/painting.h"
#include "platform/report/pictures.h"
#include "tests/kit/python/python.h"

#include <QImageReader>

#include <sys/resource.h>

#include <csignal>

namespace zt::report {
namespace {

using ::testing::HasSubstr;

class Devices : public ReportTest {
protected:
    /// Ten rows to a page.
    void fill(int count) {
        for (int n = 1; n <= count; ++n)
            rows.add({"", QString("Caffè <ufficio> {%1}").arg(n), 1000 + n / 4.0, ""});
        use(R"({"kind": "header", "height": 10, "components": [
                  {"kind": "shape", "background": "#ff0000", "box": [80, 0, 20, 8]},
                  {"kind": "image", "name": "logo", "box": [60, 0, 8, 8]},
                  {"kind": "barcode", "text": "A1", "show_text": false, "box": [30, 0, 25, 8]},
                  {"kind": "label", "text": "Listino", "bold": true, "width": 20}]},
               {"kind": "detail", "height": 5, "components": [
                  {"kind": "data_text", "field": "article", "box": [0, 0, 60, 4]},
                  {"kind": "data_text", "field": "amount", "format": "$ ,0.00", "align": "right", "box": [60, 0, 35, 4]}]})",
            60);
        report["logo"].picture = QImage(4, 4, QImage::Format_RGB32);
        report["logo"].picture.fill(Qt::blue);
        report.info = {.title = "Listino (più)", .author = "Rossi & C. Forlì", .creator = "Zetra"};
    }
};

TEST_F(Devices, APdfHoldsEveryRowOnceAndItsProperties) {
    fill(35);
    for (const Device device : {Device::pdf, Device::pdf_a}) {
        const QString path = print_to(device, "list.pdf");
        const QString text = test::pdf_text(path);
        EXPECT_EQ(text.count('\f'), 4);
        for (int n = 1; n <= 35; ++n)
            EXPECT_EQ(text.count(QString("Caffè <ufficio> {%1}").arg(n)), 1) << n;
        EXPECT_TRUE(text.contains("€ 1.008,75"));
        const QString properties = test::tool_output("pdfinfo", {path}).simplified();
        EXPECT_THAT(properties.toStdString(),
                    HasSubstr("Title: Listino (più) Author: Rossi & C. Forlì Creator: Zetra"));
        EXPECT_EQ(test::tool_output("pdfinfo", {"-meta", path}).contains("<pdfaid:part>1"), device == Device::pdf_a);
    }
}

TEST_F(Devices, BarcodesAreReadBackFromThePage) {
    const std::tuple<Symbology, const char*> codes[] = {
        {Symbology::code_39, "ART-001"},      {Symbology::code_128, "Lotto/26a"},
        {Symbology::ean_13, "8001234567897"}, {Symbology::ean_8, "96385074"},
        {Symbology::upc_a, "036000291452"},   {Symbology::upc_e, "01234565"},
        {Symbology::codabar, "40156"},        {Symbology::interleaved_2_of_5, "12345670"},
        {Symbology::qr_code, "zetra"},        {Symbology::ean_13, "8001234567890"},
    };
    for (const auto& [symbology, text] : codes)
        rows.add({"", text, static_cast<int>(symbology), ""});
    use(R"({"kind": "detail", "name": "label", "height": 25, "components": [
              {"kind": "barcode", "name": "code", "field": "article", "box": [20, 4, 40.5, 15.9]}]})");
    report.on_before_print("label", [&] { report["code"].symbology = Symbology(rows["amount"].integer()); });
    const QString path = print_to(Device::pdf, "labels.pdf");

    EXPECT_EQ(test::pdf_barcodes(path), (QStringList{"CODE-128:Lotto/26a", "CODE-39:ART-001", "Codabar:A40156B",
                                                     "EAN-13:8001234567897", "EAN-8:96385074", "I2/5:12345670",
                                                     "QR-Code:zetra", "UPC-A:036000291452", "UPC-E:01234565"}));
    EXPECT_TRUE(test::pdf_text(path).contains("8001234567890")) << "a wrong check digit prints as text alone";
}

TEST_F(Devices, AnArchiveGivesTheSamePagesBack) {
    fill(12);
    const Document original = report.lay_out();
    const Document read = read_archive(print_to(Device::archive, "list.RAF"));
    EXPECT_EQ(test::page_texts(read), test::page_texts(original));
    const QImage page = page_image(read.pages[1], read.paper, 254);
    EXPECT_EQ(page.pixelColor(900, 40), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(640, 40), QColor(Qt::blue));
    EXPECT_THAT(failure([&] { read_archive(write("other.RAF", "{}")); }), HasSubstr("non è un archivio di stampa"));
}

TEST_F(Devices, TablesKeepNumbersAsNumbers) {
    fill(2);
    EXPECT_EQ(test::workbook_rows(print_to(Device::xls_data, "data.xls")),
              (QStringList{"'article'|'amount'", "'Caffè <ufficio> {1}'|1000.25", "'Caffè <ufficio> {2}'|1000.5"}));
    EXPECT_EQ(test::workbook_rows(print_to(Device::xls_report, "report.xlsx")).mid(1),
              (QStringList{"'Caffè <ufficio> {1}'|1000.25", "'Caffè <ufficio> {2}'|1000.5"}));
    EXPECT_EQ(io::read_lines(print_to(Device::text_file, "data.txt")).value(1), "\"Caffè <ufficio> {1}\";1000,25");
    EXPECT_EQ(io::read_lines(print_to(Device::report_text_file, "report.txt")).value(2),
              "Caffè <ufficio> {1}" + QString("€ 1.000,25").rightJustified(45));
}

TEST_F(Devices, TextFilesKeepEachRecordOnOneLine) {
    rows.add({"Beta", "Sedia\r\n\"Nord\";\tR", 5, "B\r\n1"});
    use(R"({"kind": "detail", "height": 5, "components": [
              {"kind": "data_text", "field": "article", "box": [0, 0, 40, 4]},
              {"kind": "barcode", "field": "note", "show_text": true, "box": [50, 0, 40, 4]}]})");
    EXPECT_EQ(io::read_lines(print_to(Device::text_file, "data.txt")),
              (QStringList{"article;note", "\"Sedia \"\"Nord\"\"; R\";\"B 1\""}));
    EXPECT_EQ(io::read_lines(print_to(Device::report_text_file, "report.txt")),
              QStringList{"Sedia  \"Nord\"; R" + QString(29, ' ') + "B 1"});
}

TEST_F(Devices, MarkupEscapesItsTexts) {
    fill(2);
    EXPECT_TRUE(io::read_text(print_to(Device::html, "list.html")).contains(">Caffè &lt;ufficio&gt; {2}</div>"));
    const QString rtf = io::read_text(print_to(Device::rtf, "list.rtf"));
    EXPECT_TRUE(rtf.contains(R"( Caff\u232? <ufficio> \{2\}\par)"));
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
}

TEST_F(Devices, EachPictureFileIsWhatItsNameSays) {
    fill(12);
    const std::tuple<Device, const char*, const char*> cases[] = {
        {Device::png, "png", "\x89PNG"}, {Device::jpeg, "jpg", "\xff\xd8"}, {Device::gif, "gif", "GIF8"},
        {Device::bitmap, "bmp", "BM"},   {Device::bitmap, "tif", "II*"},
    };
    for (const auto& [device, extension, magic] : cases) {
        const QString path = print_to(device, QString("page.") + extension);
        EXPECT_TRUE(io::read_file(path).startsWith(magic)) << extension;
        const QColor corner = read_picture(path).pixelColor(700, 30);
        EXPECT_TRUE(corner.red() > 240 && corner.blue() < 20) << extension;
        EXPECT_EQ(QFile::exists(folder.filePath(QString("page_2.") + extension)), extension != QString("tif"));
    }
    // A page's number and extension stay when the name would grow too long: its stem gives way.
    print_to(Device::png, QString(250, 'p') + ".png");
    EXPECT_TRUE(QFile::exists(folder.filePath(QString(249, 'p') + "_2.png")));
}

TEST_F(Devices, AFullDiskOrAMissingFolderOrPrinterIsAnError) {
    fill(12);
    EXPECT_THROW(print_to(Device::pdf, "missing/list.pdf"), Error);
    report.printer.name = "Inesistente";
    EXPECT_THAT(failure([&] { print_to(Device::printer, ""); }), HasSubstr("Inesistente non è disponibile"));

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &usual); });
    const rlimit tiny{100, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    QStringList written;
    for (const FileType& type : file_types())
        if (failure([&] { print_to(type.device, QString("full.") + type.extension); }) == "no failure" ||
            QFile::exists(report.file_name))
            written << type.caption;
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_EQ(written, QStringList());
}

} // namespace
} // namespace zt::report
