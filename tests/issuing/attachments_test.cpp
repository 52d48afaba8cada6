// The files that go out with the issued documents: where they are looked for, the user's choice, their opening.

#include "issuing/GGVISALLEGATI.h"
#include "issuing/allegati.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "tests/issuing/fixture.h"

#include <QFileInfo>

namespace zt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The issuing form with what the attachments keep to themselves.
class AttachmentsForm : public IssuingForm {
public:
    using IssuingForm::IssuingForm;
    using TSTAMPA::lista_allegati;
    using TSTAVEN::apri_allegati;
    using TSTAVEN::progressivo_passato;
    using TSTAVEN::raccogli_allegati;
    using TSTAVEN::test_codice;
    using TSTAVEN::v_stampa_allegati;

    /// The print alone, which gathers the files: the tests open them themselves.
    void esegue_stampa() override {
        TSTAMPA::esegue_stampa(); // NOLINT(bugprone-parent-virtual-call): the issuing's own would open the files
    }
};

/// An immediate invoice of Alfa with a file of every source: its type's own, the customer's, its articles', its
/// rows', and those of its automatic folder, each beside files that must not be taken.
class Attachments : public IssuingTest {
protected:
    Attachments() {
        set_up_link().execute(
            "update tdo set documento_allegato = :documento, cartella_allegati_automatici = :cartella, "
            "allegati_non_interattivi = 'si' where codice = 'FAIV'",
            "c:\\zt\\condizioni.pdf", "c:\\zt\\allegati");
        insert("cld", "cli_codice, riferimento, pathname, fatture_immediate, ddt",
               {{alfa, "listino", doc("listino.pdf"), "si", "no"},
                {alfa, "certificato", doc("certificato.pdf"), "si", "no"},
                {alfa, "solo ddt", doc("ddt.pdf"), "no", "si"},
                {alfa, "senza file", "", "si", "no"},
                {beta, "listino beta", doc("beta.pdf"), "si", "no"}});
        insert("ara", "art_codice, riferimento, pathname, immediate_clienti",
               {{"ART", "scheda", doc("scheda_art.pdf"), "si"}, {"SERV", "contratto", doc("contratto.pdf"), "no"}});
        invoice = write_document("FAIV", alfa, Date(2025, 3, 10), {{"ART", 1}, {"SERV", 1}, {"ART", 2}});
        insert("fvd", "progressivo, riga, descrizione, pathname, riga_origine",
               {{invoice, 1, "disegno", doc("disegno.pdf"), 3}, {invoice, 2, "foto", doc("foto.jpg"), 1}});
        set_counter("FATTURE DI VENDITA", 14);
        for (const char* name : {"listino.pdf", "certificato.pdf", "scheda_art.pdf", "disegno.pdf", "foto.jpg"})
            put(doc(name), name);
        put(home("condizioni.pdf"), "condizioni");
        // The invoice takes number 15 at the print.
        put(folder("b_nota.txt"), "nota");
        put(folder("a_misure.pdf"), "misure");
        put(home("allegati/fattura_immediata_2025_03_10_16/altra.pdf"), "altra");
    }

    /// Writes a file, and its folder first.
    static void put(const QString& path, const QString& text) {
        io::make_folder(QFileInfo(path).path());
        io::write_text(path, text);
    }

    /// A file kept for the customer, an article or a row.
    QString doc(const QString& name) const { return home("doc/" + name); }

    /// A file of the invoice's automatic folder.
    QString folder(const QString& name) const { return home("allegati/fattura_immediata_2025_03_10_15/" + name); }

    /// The invoice issued on paper with "stampa allegati" ticked; `choose` works in the dialog, which must open.
    AttachmentsForm& issue_attachments(const std::function<void(TVISALLEGATI&)>& choose_files,
                                       bool handed_over = false) {
        auto& form = user.open(ui::create<AttachmentsForm>("fattura immediata"));
        form.v_stampa_allegati.set_checked(true);
        if (handed_over)
            form.progressivo_passato = invoice;
        choose(form);
        issue(form, [&] {
            user.expect_form<TVISALLEGATI>([&](TVISALLEGATI& dialog) {
                // The numbers are committed, and the print has not begun: nobody waits on the user's choice.
                EXPECT_FALSE(ARC.arcdit.in_transaction());
                EXPECT_EQ(user.text("v_cli_codice"), alfa);
                EXPECT_EQ(user.text("v_cli_descrizione"), "Alfa S.r.l.");
                EXPECT_EQ(user.text("v_data_documento"), "10/03/2025");
                EXPECT_EQ(user.text("v_numero_documento"), "15");
                choose_files(dialog);
            });
        });
        return form;
    }

    QStringList items() const { return user.control<ui::ListBox>("v_lista").items(); }

    int invoice = 0;
};

TEST_F(Attachments, ADocumentHandedToTheProgramGoesWithEveryFileOfItsSourcesInTheirOrder) {
    QStringList shown;
    const auto& form = issue_attachments(
        [&](TVISALLEGATI&) {
            shown = items();
            user.press("Ctrl+Enter");
            EXPECT_EQ(user.focus(), "v_conferma");
            user.click("v_conferma");
        },
        true);
    EXPECT_THAT(shown,
                ElementsAre("allegato su codice documento   |   c:\\zt\\condizioni.pdf",
                            "cliente - certificato   |   " + doc("certificato.pdf"),
                            "cliente - listino   |   " + doc("listino.pdf"),
                            "articolo - ART - scheda   |   " + doc("scheda_art.pdf"), "foto   |   " + doc("foto.jpg"),
                            "disegno   |   " + doc("disegno.pdf"), folder("a_misure.pdf"), folder("b_nota.txt")));
    EXPECT_EQ(form.lista_allegati, shown);
}

TEST_F(Attachments, ARangePrintGathersOnlyWhenItsTypeSaysSoAndNeverTheArticlesFiles) {
    const auto& form = issue_attachments([&](TVISALLEGATI&) {
        EXPECT_THAT(items(),
                    ElementsAre("allegato su codice documento   |   c:\\zt\\condizioni.pdf",
                                "cliente - certificato   |   " + doc("certificato.pdf"),
                                "cliente - listino   |   " + doc("listino.pdf"), "foto   |   " + doc("foto.jpg"),
                                "disegno   |   " + doc("disegno.pdf"), folder("a_misure.pdf"), folder("b_nota.txt")));
        user.click("v_conferma");
    });
    EXPECT_EQ(form.lista_allegati.size(), 7);
    user.form().Close();

    execute("update tdo set allegati_non_interattivi = 'no' where codice = 'FAIV'");
    auto& again = user.open(ui::create<AttachmentsForm>("fattura immediata"));
    again.v_stampa_allegati.set_checked(true);
    again.v_tipo_stampa.set_text("ristampa");
    choose(again);
    EXPECT_FALSE(issue(again).isEmpty());
    EXPECT_THAT(again.lista_allegati, IsEmpty());
}

TEST_F(Attachments, TheChosenFilesAreOpenedInTheirOrderAfterThePrint) {
    auto& form = issue_attachments([&](TVISALLEGATI&) {
        auto& list = user.control<ui::ListBox>("v_lista");
        ASSERT_EQ(list.count(), 7);
        // Two unticked: the others keep their order.
        list.set_focus();
        list.set_index(1);
        user.press("Space");
        list.set_index(3);
        user.press("Space");
        user.click("v_conferma");
    });
    ASSERT_EQ(form.lista_allegati.size(), 5);
    // A file gone meanwhile is named, and the next one follows.
    io::remove_file(doc("listino.pdf"));
    for (const QString& entry : form.lista_allegati) {
        user.expect_message("gestione documento allegato\r" + entry);
        if (entry.contains("listino"))
            user.expect_message("non esiste");
    }
    form.apri_allegati();
    EXPECT_THAT(opened_documents(),
                ElementsAre(home("condizioni.pdf"), doc("disegno.pdf"), folder("a_misure.pdf"), folder("b_nota.txt")));
    // Taken once: a later run that gathers nothing opens nothing.
    form.apri_allegati();
    EXPECT_EQ(opened_documents().size(), 4);
}

TEST_F(Attachments, IgnoringThemAllLeavesNothingToOpenOrMail) {
    auto& form = issue_attachments([&](TVISALLEGATI&) { user.click("v_esci"); });
    EXPECT_THAT(form.lista_allegati, IsEmpty());
    form.apri_allegati();
    EXPECT_THAT(opened_documents(), IsEmpty());
}

TEST_F(Attachments, OnlyAPrintOnPaperWithTheOptionTickedGathersAndAStaleListIsEmptied) {
    struct Case {
        const char* output;
        bool ticked;
    };
    for (const auto& [output, ticked] : {Case{"v_visualizza", true}, Case{"v_file", true}, Case{"v_stampa", false}}) {
        SCOPED_TRACE(output);
        auto& form = user.open(ui::create<AttachmentsForm>("fattura immediata"));
        EXPECT_TRUE(form.v_stampa_allegati.enabled());
        EXPECT_FALSE(form.v_stampa_allegati.checked());
        form.v_stampa_allegati.set_checked(ticked);
        user.click(output);
        choose(form);
        form.test_codice = invoice;
        form.lista_allegati = {"di un altro documento   |   " + doc("altro.pdf")};
        form.raccogli_allegati();
        EXPECT_THAT(form.lista_allegati, IsEmpty());
        user.form().Close();
    }
}

TEST_F(Attachments, ARunPerDocumentNeverCarriesOneCustomersFilesIntoTheNextOnesList) {
    // Beta's invoice is of a type that gathers nothing in a run over a range.
    insert("tdo", {{"codice", "FAIN"},
                   {"descrizione", "Fattura immediata senza allegati"},
                   {"descrizione_documento", "Fattura"},
                   {"tipo_documento", "fattura immediata"},
                   {"tmo_codice", "VEN"},
                   {"tma_codice", "SEDE"},
                   {"tco_codice", "FTV"},
                   {"numerazione_fiscale", "si"}});
    const int second = write_document("FAIN", beta, Date(2025, 3, 10));
    auto& form = user.open(ui::create<AttachmentsForm>("fattura immediata"));
    form.v_stampa_allegati.set_checked(true);
    choose(form);

    // As the output per recipient does: the print query shows one document at a time.
    form.query.set_filter("progressivo = " + QString::number(invoice));
    issue(form, [&] { user.expect_form("TVISALLEGATI", [&] { user.click("v_conferma"); }); });
    EXPECT_EQ(form.lista_allegati.size(), 7);
    form.query.set_filter("progressivo = " + QString::number(second));
    EXPECT_FALSE(issue(form).isEmpty());
    EXPECT_THAT(form.lista_allegati, IsEmpty());
}

TEST_F(Attachments, TheAutomaticFolderIsTheDocumentsOwnSubfolderAndNeverLeadsOutOfIt) {
    struct Case {
        const char* series;
        /// Where its file is, when it has one.
        const char* subfolder;
    };
    // Where a series that were taken as a path would lead.
    put(home("documenti/segreti/chiave.txt"), "chiave");
    for (const auto& [series, subfolder] :
         {Case{"A", "fattura_immediata_2024_03_03_15_A"}, Case{"", "fattura_immediata_2024_03_03_15"},
          Case{"/../../segreti", nullptr}}) {
        SCOPED_TRACE(series);
        const QString file = subfolder ? home("documenti/automatici/" + QString(subfolder) + "/ordine.pdf") : "";
        if (subfolder)
            put(file, "ordine");
        const QStringList files = allegati_documento(tipo_stampa("fattura immediata"),
                                                     {.progressivo = 0,
                                                      .cartella_allegati_automatici = "c:\\zt\\documenti\\automatici",
                                                      .data_documento = Date(2024, 3, 3),
                                                      .numero_documento = 15,
                                                      .serie_documento = series,
                                                      .file_articoli = false});
        EXPECT_EQ(files, subfolder ? QStringList{file} : QStringList());
        if (subfolder)
            io::remove_file(file);
    }
}

} // namespace
} // namespace zt::test
