#include "forms/ppPrvDlg2.h"
#include "issuing/GGSTAVEN.h"
#include "platform/base/date.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/report/print_dialog.h"
#include "platform/ui/list_box.h"
#include "tests/kit/company/company.h"
#include "tests/kit/paper/paper.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

/// One document laid into `staven` as the builder lays it: its header columns on every row.
struct ReportDocument {
    int progressivo = 0;
    qint64 numero = 0;
    QString serie;
    int righe = 2;
    /// As the customer's nation has them; empty is a setting left blank.
    QString separatore_decimali = ",", separatore_migliaia = ".";
    /// The destination differs from the legal address.
    bool altra_destinazione = true;
    QString cointestatario = "no";
    /// The state of its header.
    QString situazione = "inserito";
    /// Changes the columns of its row `n`, counted from 1, after they are laid.
    std::function<void(riga_stampa&, int)> riga;
};

/// Opens the issuing form on one program and prints what the test laid into `staven`, as the builder would.
class ReportForm : public TSTAVEN {
public:
    ReportForm(const programma_stampa_vendita& program, std::function<void()> lay)
        : codice_programma(QString(program.classe).mid(1)), lay_(std::move(lay)) {
        tipo_documento = program.tipo_documento;
        fattura_professionisti = program.professionisti ? "si" : "no";
    }

    using TSTAVEN::destinatario;
    using TSTAVEN::spettabile;
    using TSTAVEN::v_tipo_stampa;
    QString codice_programma;

private:
    std::function<void()> lay_;

    void FormCreate() override {
        programma = codice_programma;
        tipo = &tipo_stampa(tipo_documento);
        TSTAVEN::FormCreate();
        descrizione_documenti = "descrizione";
        usa_report(ppReport_documenti, query_stampa);
    }
    // The print base's own run, without the form's selection and build: the test lays the rows.
    void v_confermaClick() override {
        TSTAMPA::v_confermaClick(); // NOLINT(bugprone-parent-virtual-call): no selection
        esegue_stampa();
    }
    void stampa() override {
        lay_();
        prepara_query_stampa();
        ordina_query_stampa("T.codice, T.riga, T.id");
        TSTAMPA::stampa(); // NOLINT(bugprone-parent-virtual-call): no build
    }
};

class DocumentReport : public CompanyTest {
protected:
    DocumentReport() {
        install_templates();
        add_name(ARC.arcdit, "C0042", {{"descrizione1", "Mobilificio Alfa S.r.l."}});
        add_customer(ARC.arcdit, "C0042");
    }

    /// Writes the documents' rows for the current user: a header in the kind's table, so that the print query finds
    /// its state, and the print rows.
    void lay(const programma_stampa_vendita& program, const std::vector<ReportDocument>& documents) {
        const tipo_stampa_vendita& kind = tipo_stampa(program.tipo_documento);
        ARC.arcsor.execute("delete from staven where utn_codice = :utente", sessione.utente_corrente);
        execute("delete from " + kind.testata());
        riga_stampa riga(ARC.arcsor);
        for (const ReportDocument& document : documents) {
            insert(kind.testata(), {{"progressivo", document.progressivo},
                                    {"tipo_documento", kind.tipo_documento},
                                    {"cli_codice", "C0042"},
                                    {"data_documento", Date(2025, 3, 10)},
                                    {"numero_colli", 3},
                                    {"peso_lordo", 42.5},
                                    {"importo_merce", 1234.5},
                                    {"cambio", 1},
                                    {"situazione", document.situazione}});
            riga.azzera_tutto();
            header(riga, document);
            for (int n = 1; n <= document.righe; ++n) {
                riga["riga"] = QString::number(n).rightJustified(6, '0');
                riga["riga_dettaglio"] = n;
                riga["art_codice"] = QString("SED%1").arg(n, 3, 10, QChar('0'));
                riga["art_descrizione1"] = QString("Sedia Livenza faggio naturale n. %1").arg(n);
                riga["tum_codice"] = "PZ";
                riga["quantita"] = 2;
                riga["prezzo"] = 78.5;
                riga["importo"] = 157;
                riga["tiv_righe_percentuale"] = 22;
                riga["tipo_movimento"] = "normale";
                if (document.riga)
                    document.riga(riga, n);
                riga.inserisci();
            }
        }
    }

    static void header(riga_stampa& riga, const ReportDocument& document) {
        const QString alfa = "Mobilificio Alfa S.r.l.";
        const std::pair<const char*, Variant> columns[] = {
            {"codice", document.progressivo},
            {"progressivo", document.progressivo},
            {"numero_documento", document.numero},
            {"serie_documento", document.serie},
            {"data_documento", Date(2025, 3, 10)},
            {"tdo_codice", "DOC"},
            {"tdo_descrizione", "Documento di prova"},
            {"cli_codice", "C0042"},
            {"cli_descrizione1_legale", alfa},
            {"cli_via_legale", "Via Roma 12"},
            {"cli_cap_citta_provincia_legale", "33044  Manzano  UD"},
            {"cli_descrizione1_destinazione", document.altra_destinazione ? "Magazzino Alfa" : alfa},
            {"cli_via_destinazione", document.altra_destinazione ? "Zona industriale 7" : "Via Roma 12"},
            {"cli_cap_citta_provincia_dest", "33044  Manzano  UD"},
            {"cointestatario", document.cointestatario},
            {"cli_codice_fiscale_partita_iva", "IT01234567890"},
            {"tpa_descrizione", "Ri.Ba. 30 gg fine mese"},
            {"note_testata", QString("Consegna al piano terra, documento %1.").arg(document.progressivo)},
            {"separatore_decimali", document.separatore_decimali},
            {"separatore_migliaia", document.separatore_migliaia},
            {"simbolo_valuta", "€"},
            {"tiv_codice_01", "22"},
            {"tiv_descrizione_01", "IVA 22%"},
            {"importo_imponibile_01", 1234.5},
            {"percentuale_iva_01", 22},
            {"importo_iva_01", 271.59},
            {"importo_totale_imponibile", 1234.5},
            {"importo_totale_iva", 271.59},
            {"totale_documento", 1506.09},
            {"importo_dovuto", 1506.09},
            {"data_scadenza_01", "30/04/2025"},
            {"importo_scadenza_01", 753.05},
            {"data_scadenza_02", "31/05/2025"},
            {"importo_scadenza_02", 753.04},
            {"banca_appoggio", "Banca di Cividale"},
            {"sportello_appoggio", "Manzano"},
            {"banca_appoggio_bonifici", "IBAN: IT60X0542811101000000123456"},
            {"causale_trasporto", "vendita"},
            {"tpo_descrizione", "franco destino"},
            {"tab_descrizione", "scatole"},
            {"tipo_trasporto", "vettore"},
            {"tsp_descrizione1", "Trasporti Friulani S.r.l."},
            {"data_inizio_trasporto", "10/03/2025"},
            {"ora_inizio_trasporto", 9},
            {"minuto_inizio_trasporto", 5},
        };
        for (const auto& [column, value] : columns)
            riga[column] = value;
    }

    /// Prints the program's template to PDF and gives the text of each page.
    QStringList print(const programma_stampa_vendita& program, const std::vector<ReportDocument>& documents,
                      const QString& tipo_stampa = "stampa") {
        auto form = ui::create<ReportForm>(program, [&] { lay(program, documents); });
        ReportForm& opened = user.open(std::move(form));
        opened.v_tipo_stampa.set_text(tipo_stampa);
        const QString pdf = home(opened.codice_programma + ".pdf");
        user.expect_form<report::PrintDialog>(
            [&](auto&) { user.click("to_file").fill("file_type", "PDF File").fill("file_name", pdf).click("ok"); });
        user.click("v_stampa").click("v_conferma");
        QStringList pages = pdf_text(pdf).split('\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        for (QString& page : pages)
            page = page.simplified();
        words = {opened.spettabile, opened.destinatario};
        last_pdf = pdf;
        user.press("Esc");
        return pages;
    }

    static const programma_stampa_vendita& program(const QString& classe) {
        for (const auto& program : programmi_stampa_vendita)
            if (classe == program.classe)
                return program;
        throw Error("nessun programma " + classe);
    }

    User user;
    /// The captions of the address blocks in the last print's language.
    std::pair<QString, QString> words;
    QString last_pdf;
};

MATCHER_P(Shows, text, "") {
    return arg.contains(text);
}

/// A document of two pages and one of one, in each kind's template: each document numbers its own pages, shows
/// its notes on its first and its totals once, on its last.
TEST_F(DocumentReport, EveryKindPrintsItsDocumentsWithTheirOwnPagesAndTotals) {
    for (const programma_stampa_vendita& program : programmi_stampa_vendita) {
        SCOPED_TRACE(program.classe);
        const tipo_stampa_vendita& kind = tipo_stampa(program.tipo_documento);
        const bool goods = kind.accompagna_merce();
        const bool amounts = !goods || kind.tipo_documento == "fattura accompagnatoria";
        const bool banks = kind.tipo_documento.startsWith("fattura");
        const bool instalments = banks || kind.tipo_documento == "nota credito" || kind.tipo_documento == "ordine";

        const QStringList pages = print(program, {{.progressivo = 101, .numero = 18, .serie = "A", .righe = 40},
                                                  {.progressivo = 102, .numero = 19, .righe = 2}});
        ASSERT_EQ(pages.size(), 3);
        const QString& first = pages[0];
        const QString& second = pages[1];
        const QString& other = pages[2];
        for (const QString& page : pages)
            EXPECT_THAT(page, AllOf(Shows("Arredi Valbruna"), Shows("Documento di prova"), Shows("Mobilificio Alfa"),
                                    Shows("IT01234567890")));
        EXPECT_THAT(first, AllOf(Shows("18/A"), Shows("10/03/2025"), Shows("pagina 1 di 2"),
                                 Shows("SED001 Sedia Livenza faggio naturale n. 1 PZ 2,0000 78,50 157,00"),
                                 Shows("Consegna al piano terra, documento 101.")));
        EXPECT_EQ(first.contains("157,00 22"), amounts) << "delivery notes show no VAT";
        EXPECT_THAT(second, AllOf(Shows("pagina 2 di 2"), Shows("Sedia Livenza faggio naturale n. 40"),
                                  Not(Shows("Consegna al piano terra"))));
        EXPECT_THAT(other, AllOf(Shows("pagina 1 di 1"), Shows("Consegna al piano terra, documento 102.")));

        for (const QString& last : {second, other}) {
            EXPECT_EQ(last.contains("TOTALE DOCUMENTO € 1.506,09"), amounts) << last.toStdString();
            EXPECT_EQ(last.contains("22 IVA 22% 1.234,50 22 271,59"), amounts);
            EXPECT_EQ(last.contains("30/04/2025 753,05 31/05/2025 753,04"), instalments);
            EXPECT_EQ(last.contains("Banca di Cividale Manzano"), banks);
            EXPECT_EQ(last.contains("IBAN: IT60X0542811101000000123456"), banks);
            EXPECT_EQ(last.contains("vendita franco destino scatole 3 42,50"), goods);
            EXPECT_EQ(last.contains("10/03/2025 ore 09:05 Trasporti Friulani S.r.l."), goods);
        }
        EXPECT_THAT(first, AllOf(Not(Shows("TOTALE DOCUMENTO")), Not(Shows("causale del trasporto"))));
    }
}

TEST_F(DocumentReport, EachDocumentHasItsOwnNumberFormatAndABlankSettingKeepsTheCurrentOne) {
    const QStringList pages = print(
        program("TSTAFAIV"), {{.progressivo = 1, .numero = 1, .separatore_decimali = ".", .separatore_migliaia = ","},
                              {.progressivo = 2, .numero = 2, .separatore_decimali = "", .separatore_migliaia = ""}});
    ASSERT_EQ(pages.size(), 2);
    EXPECT_THAT(pages[0], AllOf(Shows("TOTALE DOCUMENTO € 1,506.09"), Shows("2.0000 78.50 157.00")));
    EXPECT_THAT(pages[1], AllOf(Shows("TOTALE DOCUMENTO € 1.506,09"), Shows("2,0000 78,50 157,00")));
}

/// The preview's outline names each document as its heading does, whatever order the keys of the print have.
TEST_F(DocumentReport, ThePreviewListsTheDocumentsByTheirNumberAndSeries) {
    const programma_stampa_vendita& invoices = program("TSTAFAIV");
    auto form = ui::create<ReportForm>(invoices, [&] {
        lay(invoices, {{.progressivo = 2, .numero = 1, .serie = "A"}, {.progressivo = 1, .numero = 2}});
    });
    user.open(std::move(form));
    user.expect_form<TPrintPreview2>([&](TPrintPreview2& preview) {
        auto* outline = preview.find<ui::ListBox>("v_indice");
        ASSERT_NE(outline, nullptr);
        EXPECT_THAT(outline->items(), ElementsAre("n. 2", "n. 1 A"));
        user.screenshot("outline_of_invoices").press("Esc");
    });
    user.click("v_visualizza").click("v_conferma").press("Esc");
}

/// A company's own template that puts the total in the page footer: it shows on each document's last page only.
TEST_F(DocumentReport, DataInThePageFooterPrintsOnEachDocumentsLastPage) {
    io::make_folder(home("report_DEMO"));
    io::write_text(home("report_DEMO/STAFAIV_STANDARD.RTM"), R"({
        "include": "STAFAIV_STANDARD.RTM",
        "changes": {"ppFooterBand_documenti_01": {"components": [
            {"kind": "data_text", "text": "da pagare {totale_documento}", "format": ",0.00", "box": [0, 0, 60, 3]}]}}
    })",
                   io::Encoding::utf8);
    const QStringList pages = print(program("TSTAFAIV"), {{.progressivo = 1, .righe = 40}, {.progressivo = 2}});
    ASSERT_EQ(pages.size(), 3);
    EXPECT_THAT(pages[0], Not(Shows("da pagare")));
    EXPECT_THAT(pages[1], Shows("da pagare 1.506,09"));
    EXPECT_THAT(pages[2], Shows("da pagare 1.506,09"));
}

/// Which address blocks print, and under which caption: {S} stands for the language's word for the addressee, {D}
/// for that of the destination.
TEST_F(DocumentReport, TheAddressBlocksFollowTheKindAndTheAddresses) {
    const QString legal = "Mobilificio Alfa S.r.l. Via Roma 12 33044 Manzano UD";
    const QString destination = "Magazzino Alfa Zona industriale 7 33044 Manzano UD";
    const struct {
        const char* classe;
        ReportDocument document;
        QString upper, lower;
    } cases[] = {
        // The same address once: an invoice prints it as the destination, a DDT, which travels with the goods, as the
        // legal address; either way under the addressee's caption, in the upper place.
        {"TSTAFAIV", {.progressivo = 1, .altra_destinazione = false}, "{S} " + legal, ""},
        {"TSTADDTV", {.progressivo = 1, .altra_destinazione = false}, "{S} " + legal, ""},
        {"TSTAFAIV", {.progressivo = 1}, "{S} " + legal, "{D} " + destination},
        {"TSTADDTV", {.progressivo = 1, .cointestatario = "si"}, "{S} " + legal, "{S} " + destination},
    };
    for (const auto& [classe, document, upper, lower] : cases) {
        SCOPED_TRACE(classe);
        print(program(classe), {document});
        // The two places of the first page's header, on the right, in points from the corner of the page.
        const auto place = [&](int top) {
            return tool_output("pdftotext", {"-f", "1", "-l", "1", "-x", "318", "-y", QString::number(top), "-W", "280",
                                             "-H", "70", last_pdf, "-"})
                .simplified();
        };
        const auto words_in = [&](QString text) {
            return text.replace("{S}", words.first).replace("{D}", words.second);
        };
        EXPECT_EQ(place(122), words_in(upper));
        EXPECT_EQ(place(198), words_in(lower));
    }
}

/// The containers' statement of a DDT: before it, what the customer still holds from documents on their own; then
/// what this one delivers and takes back.
TEST_F(DocumentReport, ADeliveryNoteStatesTheContainersItMovesUnlessAConsolidatedOneIsReprinted) {
    insert("vuo", {{"codice", "CS"}, {"descrizione", "Cassa in plastica"}});
    const auto movement = [](int progressivo, const QString& origin, int document, const Date& date, double quantity,
                             const QString& returned) {
        insert("vuodoc", {{"progressivo", progressivo},
                          {"cfg_tipo", "C"},
                          {"cfg_codice", "C0042"},
                          {"vuo_codice", "CS"},
                          {"data_registrazione", date},
                          {"quantita", quantity},
                          {"prezzo", 1.5},
                          {"reso", returned},
                          {"documento_origine", origin},
                          {"doc_progressivo_origine", document}});
    };
    movement(1, "ddt", 7, Date(2025, 3, 1), 10, "no");
    movement(2, "fattura immediata", 3, Date(2025, 3, 2), 5, "si");
    movement(3, "ddt", 8, Date(2025, 3, 20), 9, "no");
    movement(4, "ddt", 1, Date(2025, 3, 10), 6, "no");
    movement(5, "ddt", 1, Date(2025, 3, 10), 4, "si");
    const QString statement = "vuoti a rendere VUOTO PRECEDENTE CONSEGNATI RESI SALDO CAUZIONE DI VS. PROPRIETÀ "
                              "CS Cassa in plastica 10 6 4 12 18,00";

    EXPECT_THAT(print(program("TSTADDTV"), {{.progressivo = 1}}).join(""), Shows(statement));
    EXPECT_THAT(print(program("TSTADDTV"), {{.progressivo = 1, .situazione = "consolidato"}}, "ristampa").join(""),
                Not(Shows("vuoti a rendere")));
    EXPECT_THAT(print(program("TSTADDTF"), {{.progressivo = 1}}).join(""), Not(Shows("vuoti a rendere")));
}

/// The rows of a deferred invoice: the reference line of each delivery note and its subtotal stand out, and a row
/// shows only the parts that it fills.
TEST_F(DocumentReport, ARowShowsWhatItHasAndItsReferenceLinesInBold) {
    const auto rows = [](riga_stampa& riga, int n) {
        riga.azzera({"riga_ddt", "totale_progressivo", "note", "codice_articolo_cliente"});
        if (n == 1 || n == 4) {
            riga.azzera({"art_codice", "tum_codice", "quantita", "prezzo", "importo", "tiv_righe_percentuale"});
            riga["art_descrizione1"] = n == 1 ? "DDT n. 12 del 03/03/2025" : "totale DDT n. 12";
            riga[n == 1 ? "riga_ddt" : "totale_progressivo"] = "si";
            riga["importo"] = n == 4 ? 314 : 0;
            riga["note"] = n == 1 ? "consegna al magazzino di Udine" : "";
        }
        if (n == 2) {
            riga["codice_articolo_cliente"] = "ALFA-77";
            riga["note"] = "finitura a campione";
        }
        if (n == 3)
            riga["tipo_movimento"] = "omaggio";
    };
    PaperTray tray;
    auto form = ui::create<ReportForm>(
        program("TSTAFADV"), [&] { lay(program("TSTAFADV"), {{.progressivo = 1, .righe = 5, .riga = rows}}); });
    user.open(std::move(form));
    user.expect_form<report::PrintDialog>([&](auto&) { user.click("ok"); }).click("v_stampa").click("v_conferma");
    ASSERT_EQ(tray.jobs.size(), 1U);

    std::map<QString, bool> bold;
    QStringList texts;
    for (const report::Item& item : tray.jobs[0].document.pages.at(0).items)
        if (const auto* text = std::get_if<report::Text>(&item)) {
            bold[text->text] = text->font.style.bold;
            texts += text->text;
        }
    const std::pair<const char*, bool> lines[] = {
        {"DDT n. 12 del 03/03/2025", true},
        {"consegna al magazzino di Udine", true},
        {"Sedia Livenza faggio naturale n. 2", false},
        {"finitura a campione", false},
        {"totale DDT n. 12", true},
        {"Sedia Livenza faggio naturale n. 5", false},
    };
    for (const auto& [line, in_bold] : lines) {
        ASSERT_TRUE(bold.contains(line)) << line;
        EXPECT_EQ(bold[line], in_bold) << line;
    }
    const QString page = texts.join("|");
    EXPECT_THAT(page, AllOf(Shows("|ALFA-77|"), Shows("|omaggio|"), Shows("|314,00|"), Not(Shows("normale")),
                            Not(Shows("codice alternativo"))));
    EXPECT_EQ(texts.count("SED002"), 1) << "the reference lines have no article code";
    EXPECT_FALSE(texts.contains("0,0000")) << "nor a quantity";
    EXPECT_FALSE(texts.contains("SED001"));
}

/// A professional's invoice: the withholding is taken off under the document's total, each line of the totals on its
/// own, down to the net amount due.
TEST_F(DocumentReport, AProfessionalsTotalsEndInTheNetAmountDue) {
    const auto withholding = [](riga_stampa& riga, int) {
        riga["ritenuta"] = 246.9;
        riga["descrizione_ritenuta"] = "Ritenuta 20% su 100% dell'imponibile";
        riga["importo_cassa_professionisti"] = 49.38;
        riga["descrizione_cassa_profess"] = "Cassa previdenza";
        riga["percentuale_cassa_professionist"] = 4;
        riga["importo_dovuto"] = 1259.19;
    };
    PaperTray tray;
    auto form = ui::create<ReportForm>(program("TSTAFAIVP"), [&] {
        lay(program("TSTAFAIVP"), {{.progressivo = 1, .righe = 3, .riga = withholding}});
    });
    user.open(std::move(form));
    user.expect_form<report::PrintDialog>([&](auto&) { user.click("ok"); }).click("v_stampa").click("v_conferma");
    ASSERT_EQ(tray.jobs.size(), 1U);

    std::map<QString, QRectF> boxes;
    for (const report::Item& item : tray.jobs[0].document.pages.at(0).items)
        if (const auto* text = std::get_if<report::Text>(&item))
            boxes[text->text] = text->box;
    const QStringList lines = {"TOTALE DOCUMENTO €", "ritenuta d'acconto", "Ritenuta 20% su 100% dell'imponibile",
                               "netto a pagare"};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(boxes.contains(lines[i])) << lines[i].toStdString();
        if (i > 0) {
            EXPECT_GE(boxes[lines[i]].top() + 0.1, boxes[lines[i - 1]].bottom()) << lines[i].toStdString();
        }
    }
    EXPECT_NEAR(boxes["246,90"].top(), boxes["ritenuta d'acconto"].top(), 0.5) << "on the line of its caption";
    EXPECT_TRUE(boxes.contains("1.259,19"));
}

} // namespace
} // namespace zt::test
