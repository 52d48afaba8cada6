#include "forms/details/GGGESDAV.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt::test {
namespace {

using ::testing::ElementsAre;

/// Rows 10 and 20 of quote 5 sell the article A, which links a data sheet and a manual in the company's folder of
/// linked files.
class Attachments : public CompanyTest {
protected:
    Attachments() {
        add_article(ARC.arcdit, "A",
                    {{"descrizione_archivio_collega_01", "scheda tecnica"},
                     {"archivio_collegato_01", "a\\scheda.pdf"},
                     {"descrizione_archivio_collega_02", "manuale"},
                     {"archivio_collegato_02", "a\\manuale.pdf"}});
        set_company("cartella_documenti_collegati", home("collegati"));
        add_customer(ARC.arcdit, "K1");
        execute("update nom set descrizione1 = 'Mobili Rossi', citta = 'Udine' where codice = 'K1'");
        for (const auto& [header, type, progressivo] : {std::tuple{"pvt", "PREV", 5}, {"fvt", "FAIV", 6}})
            insert(header, {{"progressivo", progressivo},
                            {"tdo_codice", type},
                            {"cli_codice", "K1"},
                            {"numero_documento", progressivo * 10},
                            {"tva_codice", "EURO"},
                            {"cambio", 1}});
        for (const auto& [rows, progressivo, riga] : {std::tuple{"pvr", 5, 10}, {"pvr", 5, 20}, {"fvr", 6, 1}})
            insert(rows, {{"progressivo", progressivo},
                          {"riga", riga},
                          {"art_codice", "A"},
                          {"tma_codice", "SEDE"},
                          {"tiv_codice", "22"}});
    }

    TGESDAV& open(const QString& tipo, int progressivo, int riga, const QString& articolo = "A") {
        auto form = ui::create<TGESDAV>();
        form->tipo_documento = tipo;
        form->progressivo = progressivo;
        form->riga_origine = riga;
        form->art_codice = articolo;
        return user.open(std::move(form));
    }

    static QStringList attached(const QString& table) {
        return rows("select riga, riga_origine, descrizione, pathname from " + table + " order by riga");
    }

    User user;
};

TEST_F(Attachments, TheArticlesArchivesAreOfferedUntilTheDocumentHasThem) {
    const QString sheet = io::join_path(home("collegati"), "a/scheda.pdf");
    user.expect_message("inserisci il primo archivio collegato dell'articolo\rscheda tecnica")
        .expect_message("inserisci il secondo archivio collegato dell'articolo\rmanuale", ui::Answer::no);
    open("preventivo cliente", 5, 10);
    EXPECT_EQ(user.text("v_cli_descrizione"), "Mobili Rossi Udine");
    user.screenshot("attachments").press("Esc");
    EXPECT_THAT(attached("pvd"), ElementsAre("1|10|scheda tecnica|" + sheet));

    // Another row of the same document: only what the document lacks is offered, and a new one is numbered after all.
    user.expect_message("inserisci il secondo archivio collegato dell'articolo\rmanuale", ui::Answer::no);
    open("preventivo cliente", 5, 20);
    user.press("Ins");
    EXPECT_EQ(user.text("v_descrizione"), "articolo: A");
    EXPECT_TRUE(user.control<ui::CheckBox>("v_documento_derivato").enabled());
    EXPECT_FALSE(user.control("v_immagine_documento_allegato").enabled());
    user.click("v_documento_derivato").press("Ctrl+Enter Esc");
    EXPECT_THAT(rows("select riga, riga_origine, pathname, documento_derivato from pvd order by riga"),
                ElementsAre("1|10|" + sheet + "|no", "2|20||si"));
}

TEST_F(Attachments, APathMustNameAFileAndIsKeptAsChosen) {
    execute("update art set descrizione_archivio_collega_01 = '', descrizione_archivio_collega_02 = ''");
    const QString archive = io::join_path(sessione.cartella_documenti_ditta, "archiviazione_documenti");
    const QString chosen = home("Scansioni/Fattura 7.PDF");
    io::make_folder(home("Scansioni"));
    io::write_lines(chosen, {"%PDF"});
    open("fattura immediata", 6, 1);
    user.press("Ins").press("Enter").type("/nessuno/file.pdf");
    user.expect_message("il documento non esiste").press("Enter");
    EXPECT_EQ(user.focus(), "v_pathname");
    EXPECT_FALSE(user.control<ui::CheckBox>("v_documento_produzione").enabled());

    user.expect_file_dialog(chosen).click("v_sfoglia");
    EXPECT_TRUE(io::folder_exists(archive));
    EXPECT_EQ(user.text("v_pathname"), chosen);
    user.click("v_immagine_documento_allegato");
    EXPECT_THAT(opened_documents(), ElementsAre(chosen));
    user.press("Ctrl+Enter Esc");
    EXPECT_THAT(attached("fvd"), ElementsAre("1|1|articolo: A|" + chosen));
}

TEST_F(Attachments, AProductionOrderDescribesItsArticleAndAnUnknownKindIsRefused) {
    insert("opt", {{"progressivo", 8}, {"art_codice", "A"}});
    open("ordine produzione", 8, 0, "");
    user.press("Ins");
    EXPECT_EQ(user.text("v_descrizione"), "articolo: A");
    user.press("Ctrl+Enter Esc");
    EXPECT_THAT(attached("opd"), ElementsAre("1|0|articolo: A|"));

    user.expect_message("i documenti allegati non sono previsti per il tipo documento [contratto]");
    EXPECT_FALSE(open("contratto", 8, 0).is_open());
}

} // namespace
} // namespace zt::test
