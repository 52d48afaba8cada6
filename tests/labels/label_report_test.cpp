#include "tests/labels/fixture.h"

#include "platform/io/paths.h"

namespace zt::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::SizeIs;

/// The standard template's labels: where each band starts, and each label's left edge.
constexpr double first_band = 4.5, band_height = 55.6;
constexpr double label_left[] = {0, 63.2, 126.2};

/// Whatever of that kind was laid out on label `index` (from 0, three a row) of the first page.
template <class T>
std::vector<T> on_label(const report::Document& document, int index) {
    const int row = index / 3;
    const double top = first_band + row * band_height, left = label_left[index % 3];
    std::vector<T> found;
    for (const report::Item& item : document.pages.at(0).items)
        if (const auto* held = std::get_if<T>(&item); held && held->box.top() >= top &&
                                                      held->box.top() < top + band_height && held->box.left() >= left &&
                                                      held->box.left() < left + 60)
            found.push_back(*held);
    return found;
}

std::vector<QRectF> bars_by_x(const report::Bars& drawn) {
    std::vector<QRectF> bars(drawn.bars.begin(), drawn.bars.end());
    std::ranges::sort(bars, {}, &QRectF::left);
    return bars;
}

/// The digits of a PostNet code: between the two frame bars, five bars a digit, two of them tall.
QString read_postnet(const report::Bars& drawn) {
    const auto bars = bars_by_x(drawn);
    const double tall = std::ranges::max(bars, {}, &QRectF::height).height();
    QString digits;
    for (std::size_t first = 1; first + 5 < bars.size(); first += 5) {
        int value = 0;
        for (int bar = 0; bar < 5; ++bar)
            if (bars[first + bar].height() > tall * 0.75)
                value += std::array{7, 4, 2, 1, 0}[bar];
        digits += QString::number(value == 11 ? 0 : value);
    }
    return digits;
}

/// The nine places of a FIM pattern, "1" where a bar stands.
QString read_fim(const report::Bars& drawn) {
    const auto bars = bars_by_x(drawn);
    const double pitch = 2 * bars.front().width();
    QString places(9, '0');
    for (const QRectF& bar : bars)
        places[qRound((bar.left() - bars.front().left()) / pitch)] = '1';
    return places;
}

/// The digits of an MSI code: a wide start bar, four bars a digit, wide for a 1, and two narrow stop bars.
QString read_msi(const report::Bars& drawn) {
    const auto bars = bars_by_x(drawn);
    const double narrow = std::ranges::min(bars, {}, &QRectF::width).width();
    QString digits;
    for (std::size_t first = 1; first + 4 <= bars.size() - 2; first += 4) {
        int value = 0;
        for (int bar = 0; bar < 4; ++bar)
            value = value * 2 + (bars[first + bar].width() > narrow * 1.5 ? 1 : 0);
        digits += QString::number(value);
    }
    return digits;
}

class LabelReport : public LabelTest {
protected:
    using LabelTest::LabelTest;

    TSTAETI& open_labels(std::vector<articolo_etichette> articles, const parametri_etichette& parameters = {}) {
        auto& form = user.open<TSTAETI>();
        if (!parameters.formato_display.isEmpty())
            form.parametri = parameters;
        form.articoli = std::move(articles);
        return form;
    }
};

/// On a server that tells table names apart by case, as Debian's does.
class LabelReportByCase : public LabelReport {
protected:
    LabelReportByCase() : LabelReport({.names_by_case = true}) {}
};

TEST_F(LabelReportByCase, APromotedLabelPrintsItsPriceStruckOutBesideThePromotedOneAndTheCodedCost) {
    ASSERT_EQ(ARC.arcsor.value("select @@lower_case_table_names"), 0);
    const QStringList letters = {"L", "A", "B", "C", "D", "E", "F", "G", "H", "I"};
    for (int digit = 0; digit <= 9; ++digit)
        set_company(QString("etiart_carattere_%1").arg(digit), letters[digit]);
    set_company("etiart_carattere_virgola", "X");
    insert("tsm", {{"codice", "S15"}, {"descrizione", "sconto 15%"}, {"percentuale_totale", 85}});
    add_priced("OFFERTA", 8.2, {{"descrizione1", "Lampada da tavolo"}});
    insert("pca", {{"progressivo", 1},
                   {"art_codice", "OFFERTA"},
                   {"data_inizio", today()},
                   {"data_fine", today() + 7},
                   {"tsm_codice", "S15"}});

    auto& form = open_labels({{.art_codice = "OFFERTA", .numero = 4}}, {.tlv_codice = "NET",
                                                                        .data_riferimento = today(),
                                                                        .con_iva = true,
                                                                        .promozioni = true,
                                                                        .colonne = 3,
                                                                        .formato_display = ",0.00;-,0.00;#",
                                                                        .art_codice_costo = "OFFERTA",
                                                                        .prezzo_costo = 5.58});
    form.riga = 2;
    form.colonna = 3;
    const report::Document page = print(form);

    EXPECT_THAT(labels("codice_01, codice_02, codice_03"), ElementsAre("||", "||OFFERTA", "OFFERTA|OFFERTA|OFFERTA"));
    EXPECT_THAT(labels("prezzo_03, prezzo_promozioni_03, prezzo_promozioni_iva_03, prezzo_03_costo").value(1),
                "10|8,5|8,5|EXEH");
    for (const int label : {5, 6, 7, 8}) {
        std::map<QString, report::Text> texts;
        for (const report::Text& text : on_label<report::Text>(page, label))
            texts.emplace(text.text, text);
        ASSERT_TRUE(texts.contains("10,00") && texts.contains("8,50") && texts.contains("EXEH")) << label;
        EXPECT_TRUE(texts.at("10,00").font.style.strike_out);
        EXPECT_FALSE(texts.at("8,50").font.style.strike_out);
    }
    EXPECT_THAT(on_label<report::Text>(page, 4), SizeIs(0));
}

TEST_F(LabelReport, EveryBarcodeTypePrintsInItsOwnSymbologyAndAnUntypedOneInTheTemplates) {
    add_article(ARC.arcdit, "BC");
    const std::pair<const char*, const char*> typed[] = {{"UPC-A", "036000291452"},
                                                         {"UPC-E", "01234565"},
                                                         {"EAN-13", "8001234567897"},
                                                         {"EAN-8", "96385074"},
                                                         {"Interleaved 2 of 5", "12345670"},
                                                         {"Code 128", "Lotto/26a"},
                                                         {"Code 39", "ART-001"},
                                                         {"Codabar", "40156"},
                                                         {"PostNet", "12345"},
                                                         {"FIM", "A"},
                                                         {"MSI", "1234"}};
    std::vector<articolo_etichette> articles;
    for (const auto& [type, code] : typed)
        articles.push_back({.art_codice = "BC", .numero = 1, .codice_barre = code, .tipo_barcode = type});
    // After typed ones, in the same row and the next: none keeps the symbology of the label before.
    for (const char* code : {"SENZA-1", "SENZA-2", "SENZA-3"})
        articles.push_back({.art_codice = "BC", .numero = 1, .codice_barre = code});
    auto& form = open_labels(articles);

    EXPECT_THAT(pdf_barcodes(print_pdf("barcode.pdf")),
                ElementsAre("CODE-128:Lotto/26a", "CODE-39:ART-001", "CODE-39:SENZA-1", "CODE-39:SENZA-2",
                            "CODE-39:SENZA-3", "Codabar:A40156B", "EAN-13:8001234567897", "EAN-8:96385074",
                            "I2/5:12345670", "UPC-A:036000291452", "UPC-E:01234565"));

    // What zbar cannot read is read from the bars as drawn.
    const report::Document page = print(form);
    const auto bars = [&](int label) { return on_label<report::Bars>(page, label).at(0); };
    const QString postnet = read_postnet(bars(8));
    EXPECT_EQ(postnet.left(5), "12345");
    EXPECT_EQ(postnet.size(), 6);
    EXPECT_EQ((postnet.right(1).toInt() + 15) % 10, 0) << "the check digit";
    EXPECT_EQ(read_fim(bars(9)), "110010011");
    EXPECT_EQ(read_msi(bars(10)), "1234");
}

TEST_F(LabelReport, UntypedLabelsTakeTheCompanysDefaultInEveryColumn) {
    add_article(ARC.arcdit, "BC");
    const std::tuple<const char*, const char*, const char*> defaults[] = {
        {"code 39", "CODE-39", "ART-1 ART-2 ART-3"},
        {"code 128", "CODE-128", "art/1 art/2 art/3"},
        {"ean 13", "EAN-13", "4006381333931 5901234123457 8001234567897"},
        {"ean 8", "EAN-8", "40170725 55123457 96385074"}};
    for (const auto& [setting, symbology, codes] : defaults) {
        set_company("codice_barre", setting);
        std::vector<articolo_etichette> articles;
        QStringList read;
        for (const QString& code : QString(codes).split(' ')) {
            articles.push_back({.art_codice = "BC", .numero = 1, .codice_barre = code});
            read << QString(symbology) + ":" + code;
        }
        auto& form = open_labels(articles);
        EXPECT_EQ(pdf_barcodes(print_pdf(QString("%1.pdf").arg(setting))), read);
        form.Close();
    }
}

TEST_F(LabelReport, EachLabelShowsThePictureOfItsLabelCode) {
    const QString folder = io::join_path(sessione.cartella_documenti_ditta, "articoli/foto_degli_articoli");
    io::make_folder(folder);
    const auto picture = [](const QString& path, QColor colour) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path));
    };
    picture(home("propria.png"), Qt::red);
    picture(io::join_path(folder, "P_1.jpg"), Qt::green);
    picture(io::join_path(folder, "ETI-X.bmp"), Qt::blue);
    add_article(ARC.arcdit, "PROPRIA", {{"pathname_immagine", home("propria.png")}});
    add_article(ARC.arcdit, "P1", {{"codice_articolo_etichette", "P/1"}});
    add_article(ARC.arcdit, "NESSUNA");
    // Its own picture is not found by its label code.
    add_article(ARC.arcdit, "E1", {{"codice_articolo_etichette", "ETI-X"}, {"pathname_immagine", home("propria.png")}});
    auto& form = open_labels({{.art_codice = "PROPRIA", .numero = 1},
                              {.art_codice = "P1", .numero = 1},
                              {.art_codice = "NESSUNA", .numero = 1},
                              {.art_codice = "E1", .numero = 1}});

    const report::Document page = print(form);
    const auto colour = [&](int label) {
        const auto pictures = on_label<report::Picture>(page, label);
        return pictures.empty() ? QColor() : pictures.front().image.pixelColor(20, 20);
    };
    EXPECT_GT(colour(0).red(), 200);
    EXPECT_GT(colour(1).green(), 200);
    EXPECT_FALSE(colour(2).isValid());
    EXPECT_GT(colour(3).blue(), 200);
}

} // namespace
} // namespace zt::test
