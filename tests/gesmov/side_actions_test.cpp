#include "lookup/GGVISBASE.h"
#include "platform/io/files.h"
#include "platform/report/print_dialog.h"
#include "platform/ui/dialogs.h"
#include "tests/kit/company/company.h"
#include "tests/kit/paper/paper.h"
#include "tests/kit/user/user.h"
#include "warehouse/GGCODARTFR.h"
#include "warehouse/GGETIART.h"
#include "warehouse/GGGESMOV.h"
#include "warehouse/GGGESMOV/calcoli.h"
#include "warehouse/GGSTACAR23.h"
#include "warehouse/documento_origine.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const QString elenco_etichette = "select utn_codice, riga, codice, quantita, etichette, lot_codice, art_descrizione1, "
                                 "art_tum_codice from arc_ordinamento.etiartmo order by utn_codice, id";

const QString etichette_stampate = "select codice_01, codice_02, codice_03, prezzo_01_costo "
                                   "from arc_ordinamento.etiart order by codice";

class SideActions : public CompanyTest {
protected:
    SideActions() {
        install_templates();
        set_company("etichetta_extra", "no");
        add_article(ARC.arcdit, "A", {{"descrizione1", "Vite"}, {"tum_codice", "PZ"}, {"tiv_codice_vendite", "22"}});
        add_article(ARC.arcdit, "B",
                    {{"descrizione1", "Staffa"}, {"etichetta_singola", "si"}, {"tiv_codice_vendite", "10"}});
        // An article whose sales VAT code has since gone.
        insert("tiv", {{"codice", "X9"}, {"descrizione", "soppresso"}, {"percentuale", 5}});
        add_article(ARC.arcdit, "C", {{"descrizione1", "Feltro"}, {"tiv_codice_vendite", "X9"}});
        execute("delete from tiv where codice = 'X9'");
        add_name(ARC.arcdit, "F1",
                 {{"descrizione1", "Bottega Rossi"},
                  {"via", "via Roma 3"},
                  {"cap", "20100"},
                  {"citta", "Milano"},
                  {"provincia", "MI"},
                  {"codice_fiscale", "RSSMRA70A01F205X"},
                  {"partita_iva", "01234567890"}});
        add_supplier(ARC.arcdit, "F1");
    }

    /// A stored movement of ACQ with these rows (article, quantity, amount), held by supplier F1 unless `holder` is
    /// false.
    static int add_movement(std::initializer_list<std::tuple<const char*, double, double>> rows, bool holder = true,
                            const QString& document = "carico mercatino") {
        const int progressivo = value("select coalesce(max(progressivo), 0) + 1 from mmt").integer();
        insert("mmt", {{"progressivo", progressivo},
                       {"tmo_codice", "ACQ"},
                       {"tipo_movimento", value("select tipo_movimento from tmo where codice = 'ACQ'")},
                       {"tma_codice", "SEDE"},
                       {"data_registrazione", today()},
                       {"data_documento", today()},
                       {"numero_documento", 41},
                       {"tipo_documento", document},
                       {"cfg_tipo", holder ? "F" : ""},
                       {"cfg_codice", holder ? "F1" : ""},
                       {"ese_codice", sessione.esercizio_corrente},
                       {"tva_codice", "EURO"},
                       {"cambio", 1}});
        int riga = 0;
        for (const auto& [article, quantity, amount] : rows)
            insert("mmr", {{"progressivo", progressivo},
                           {"riga", ++riga},
                           {"art_codice", article},
                           {"tma_codice", "SEDE"},
                           {"quantita", quantity},
                           {"quantita_entrate", quantity},
                           {"prezzo", quantity == 0 ? 0 : amount / quantity},
                           {"importo", amount},
                           {"importo_euro", amount}});
        return progressivo;
    }

    /// The movement open in the form, with the focus on its rows grid.
    TGESMOV& open_rows(int progressivo) {
        auto& form = user.open<TGESMOV>();
        user.type(QString::number(progressivo)).press("Ctrl+Enter Ctrl+Enter");
        EXPECT_EQ(user.focus(), "v_griglia_righe");
        return form;
    }

    /// The message that will show, with the values handed to the program that it refuses, as they are while it shows.
    User& expect_refusal(const QString& text, std::array<Variant, 32>& passed) {
        return user.expect_form<ui::MessageForm>([&passed, text](ui::MessageForm& box) {
            EXPECT_THAT(box.message().text.toStdString(), HasSubstr(text.toStdString()));
            passed = sessione.valori_passati;
            box.Close();
        });
    }

    /// The label print that the movement opens, with the list it hands over, printed on paper and closed.
    User& expect_label_print(
        const QString& lista = "etiartmo", const std::function<void()>& checks = [] {}) {
        return user.expect_form<TETIART>([this, lista, checks](TETIART& etichette) {
            checks();
            EXPECT_EQ(etichette.tabella_ordinamento_gestioni, lista);
            EXPECT_EQ(etichette.origine, lista.isEmpty() ? "" : "magazzino");
            user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); });
            user.click("v_stampa").click("v_conferma").click("v_esci");
        });
    }

    PaperTray tray;
    User user;
};

TEST(LabelCount, IsOneForASingleLabelArticleElseTheRoundedQuantityAndNoneBelowOne) {
    const struct {
        double quantita;
        bool singola;
        int etichette;
    } cases[] = {{3, false, 3}, {2.5, false, 3}, {0.4, false, 0}, {-2, false, 0}, {0, false, 0}, {40, true, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(movimenti::etichette_riga(c.quantita, c.singola), c.etichette) << c.quantita;
    EXPECT_EQ(movimenti::costo_unitario(10, 3, 4), 3.3333);
    EXPECT_EQ(movimenti::costo_unitario(10, 0, 4), 0);
}

TEST_F(SideActions, TheMovementsLabelsReplaceTheUsersListOneRecordARowOrALot) {
    const int progressivo = add_movement({{"A", 3, 6}, {"B", 40, 80}, {"C", -2, -4}});
    insert("arc_ordinamento.etiartmo", {{"utn_codice", "DEMO"}, {"codice", "VECCHIO"}, {"etichette", 9}});
    as_administrator("insert into arc_ordinamento.etiartmo (utn_codice, codice, etichette) values ('ALTRO', 'SUO', 1)");
    open_rows(progressivo);
    EXPECT_TRUE(user.control("tool_etiart").enabled());
    user.expect_message("conferma per generare etichette per la singola riga", ui::Answer::no);
    expect_label_print().click("tool_etiart");
    EXPECT_THAT(texts(set_up_link().select(elenco_etichette)),
                ElementsAre("ALTRO|0|SUO|0|1|||", "DEMO|1|A|3|3||Vite|PZ", "DEMO|2|B|40|1||Staffa|PZ"))
        << "a single-label article gets one, a quantity of -2 none";

    execute("update tmo set stampa_lotto_etichette = 'si' where codice = 'ACQ'");
    for (int progressivo_lotto = 0; const auto& [lotto, quantita] : {std::pair{"L1", 2}, std::pair{"L2", 1}})
        insert("ltm", {{"progressivo", ++progressivo_lotto},
                       {"documento_origine", "movimenti magazzino"},
                       {"doc_progressivo_origine", progressivo},
                       {"doc_riga_origine", 1},
                       {"art_codice", "A"},
                       {"tma_codice", "SEDE"},
                       {"data_registrazione", today()},
                       {"lotto", lotto},
                       {"quantita", quantita}});
    open_rows(progressivo);
    user.expect_message("singola riga", ui::Answer::no);
    expect_label_print().click("tool_etiart");
    EXPECT_THAT(rows("select riga, codice, quantita, etichette, lot_codice from arc_ordinamento.etiartmo "
                     "where utn_codice = 'DEMO' order by id"),
                ElementsAre("1|A|2|2|L1", "1|A|1|1|L2", "2|B|40|1|"));
}

TEST_F(SideActions, OneRowsLabelsHandTheArticleItsQuantityAndItsCost) {
    open_rows(add_movement({{"A", 3, 10}}));
    user.expect_message("singola riga", ui::Answer::yes);
    expect_label_print("", [this] {
        EXPECT_EQ(user.text("v_art_codice_01"), "A");
        EXPECT_EQ(user.text("v_numero_01"), "3");
    }).click("tool_etiart");
    ASSERT_EQ(movimenti::costo_unitario(10, 3, sessione.decimali_prezzo_acq), 3.3333);
    EXPECT_THAT(rows(etichette_stampate), ElementsAre("A|A|A|3,3333"));
    EXPECT_TRUE(sessione.valori_passati[0].is_blank()) << "nothing is left for the next program";
}

TEST_F(SideActions, ANewMovementOfACausaleThatPrintsAtOnceAsksForItsRowsLabels) {
    execute("update tmo set stampa_immediata_etichette = 'si' where codice = 'ACQ'");
    user.open<TGESMOV>();
    user.press("Enter").enter("ACQ").enter("SEDE").press("Ctrl+Enter Ctrl+Enter");
    ASSERT_EQ(user.focus(), "v_griglia_righe");
    for (const auto& [article, quantity] : {std::pair{"A", "3"}, std::pair{"C", "-2"}, std::pair{"A", "1"}}) {
        user.press("Ins").enter(article);
        user.fill("v_quantita", quantity).fill("v_prezzo", "1");
        user.allow_messages(ui::Answer::yes).press("Ctrl+Enter");
        EXPECT_EQ(user.focus(), "v_griglia_righe");
    }
    expect_label_print().press("Esc");
    EXPECT_EQ(user.focus(), "v_progressivo");
    EXPECT_THAT(rows("select riga, codice, etichette from arc_ordinamento.etiartmo order by id"),
                ElementsAre("1|A|3", "3|A|1"));
    EXPECT_THAT(rows(etichette_stampate), ElementsAre("A|A|A|1,0000", "A|||1,0000"))
        << "a row of -2 prints none, each the last load cost";
    EXPECT_EQ(tray.jobs.size(), 1U);
}

TEST_F(SideActions, TheSourceDocumentOpensItsProgramOrSaysWhyNot) {
    const struct {
        const char* origine;
        QString messaggio;
    } cases[] = {
        {"ddt clienti acq", "il programma GESDDTC non fa parte di questa installazione"},
        {"ordini lavorazione", "il programma GESORDL non fa parte di questa installazione"},
        {"movimenti magazzino", "il documento deriva dal movimento di magazzino: 12\rmoficarlo direttamente"},
        {"vendita negozio cassa 2", "deriva da una vendita negozio e non è possibile eseguire la sua gestione"},
    };
    const int progressivo = add_movement({{"A", 1, 1}});
    execute("update mmr set doc_riga_origine = 4");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origine);
        execute("update mmt set documento_origine = :o, doc_progressivo_origine = 12", c.origine);
        auto& form = open_rows(progressivo);
        std::array<Variant, 32> passed;
        user.click("tab_pannello_bottoni_nuovi_extra");
        expect_refusal(c.messaggio, passed).click("v_documento_origine");
        if (QString(c.origine).endsWith("acq") || QString(c.origine).startsWith("ordini")) {
            EXPECT_EQ(passed[29].integer(), 4) << "the row to start on";
        }
        form.uscita_forzata_esc = true;
        form.Close();
    }
    EXPECT_EQ(programma_documento_origine("ddt fornitori ven"), "GESDDTF");
    EXPECT_EQ(programma_documento_origine("bolla ven"), "GESBOLV");
    EXPECT_EQ(programma_documento_origine("sconosciuto"), "");
}

TEST_F(SideActions, APictureIsAttachedOnceAndShownWithItsProgram) {
    const int progressivo = add_movement({{"A", 1, 1}});
    auto& form = user.open<TGESMOV>();
    for (const char* tool : {"tool_etiart", "tool_assegna_immagine", "tool_visualizza_immagine"})
        EXPECT_FALSE(user.control(tool).enabled()) << tool << " with no movement";
    user.type(QString::number(progressivo)).press("Ctrl+Enter Esc");
    ASSERT_EQ(user.focus(), "v_progressivo");
    std::array<Variant, 32> passed;
    expect_refusal("il programma GESARD non fa parte", passed).click("tool_assegna_immagine");
    EXPECT_EQ(passed[0], "mmt");
    EXPECT_EQ(passed[1].integer(), progressivo);
    user.expect_message("non esiste nessuna immagine associata a questo documento", ui::Answer::yes);
    expect_refusal("il programma SITARD non fa parte", passed).click("tool_visualizza_immagine");
    EXPECT_EQ(passed[1].integer(), 41);

    const QString picture = home("carico.png");
    io::write_text(picture, "png");
    insert("ard", {{"progressivo", 5},
                   {"tipo_archivio_zt", "mmt"},
                   {"progressivo_archivio_zt", progressivo},
                   {"pathname", picture}});
    user.click("tool_visualizza_immagine");
    EXPECT_THAT(opened_documents(), ElementsAre(picture));
    user.expect_message("è già stata associata un'immagine a questo documento");
    expect_refusal("il programma GESARD non fa parte", passed).click("tool_assegna_immagine");
    EXPECT_TRUE(passed[0].is_blank());
    EXPECT_EQ(passed[1].integer(), 0);
    form.Close();
}

TEST_F(SideActions, TheSuppliersCodeOfTheRowsArticleIsStoredByF3) {
    open_rows(add_movement({{"A", 1, 1}}));
    user.expect_form<TCODARTFR>([&](TCODARTFR&) {
        EXPECT_EQ(user.text("v_codice_articolo"), "A");
        user.fill("v_codice_articolo", "RS-77").click("v_conferma");
    });
    user.press("F3");
    EXPECT_THAT(rows("select frn_codice, art_codice, codice_articolo_fornitore from arf"), ElementsAre("F1|A|RS-77"));

    // The article's dashboard and card take its code.
    user.click("tab_pannello_bottoni_nuovi_extra");
    for (const auto& [button, program] :
         {std::pair{"v_cruscotto_articolo", "CRUART"}, {"v_scheda_articolo", "SCHART"}}) {
        std::array<Variant, 32> passed;
        expect_refusal(QString("il programma %1 non fa parte").arg(program), passed).click(button);
    }
}

TEST_F(SideActions, OnlyAConsignmentLoadFromASupplierOffersItsPrint) {
    const struct {
        const char* tipo_documento;
        const char* cfg_tipo;
        bool abilitato;
    } cases[] = {{"carico mercatino", "F", true}, {"carico mercatino", "C", false}, {"ddt", "F", false}};
    const int progressivo = add_movement({{"A", 1, 1}});
    for (const auto& c : cases) {
        execute("update mmt set tipo_documento = :t, cfg_tipo = :c", c.tipo_documento, c.cfg_tipo);
        auto& form = open_rows(progressivo);
        user.click("tab_pannello_bottoni_nuovi_extra");
        EXPECT_EQ(user.control("v_carico_mercatino").enabled(), c.abilitato) << c.tipo_documento << c.cfg_tipo;
        if (c.abilitato)
            user.screenshot("gesmov_azioni");
        form.uscita_forzata_esc = true;
        form.Close();
    }
}

class ConsignmentLoad : public SideActions {
protected:
    ConsignmentLoad() { install_templates(); }

    /// Prints the movement on paper and gives the texts of its pages.
    QStringList print(int progressivo) {
        auto form = ui::create<TSTACAR23>();
        form->progressivo_passato = progressivo;
        user.open(std::move(form));
        user.click("v_stampa");
        user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); }).click("v_conferma");
        return tray.jobs.empty() ? QStringList() : page_texts(tray.jobs.back().document);
    }

    PaperTray tray;
};

TEST_F(ConsignmentLoad, PrintsTheRowsABreakdownByVatRateAndTheTotals) {
    const QStringList pages = print(add_movement({{"A", 2, 122}, {"B", 5, 55}, {"C", 1, 10}, {"A", 1, 61}}));
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    EXPECT_THAT(page.toStdString(),
                AllOf(HasSubstr("Documento di Carico"), HasSubstr("SPETTABILE"), HasSubstr("Bottega Rossi"),
                      HasSubstr("20100 Milano MI"), HasSubstr("CODICE FISCALE:|RSSMRA70A01F205X"),
                      HasSubstr("PARTITA IVA:|01234567890"), HasSubstr("Feltro"), HasSubstr("10,00|0")));
    // 22 %: 183 with VAT, 150 without; 10 %: 55 and 50; the row without a VAT code counts at 0 %.
    EXPECT_THAT(page.toStdString(), AllOf(HasSubstr("0|10,00|0,00|10,00"), HasSubstr("10|50,00|5,00|55,00"),
                                          HasSubstr("22|150,00|33,00|183,00"), HasSubstr("totale imponibile|210,00"),
                                          HasSubstr("totale iva|38,00"), HasSubstr("totale|248,00")));
    user.screenshot("stacar23");
}

TEST_F(ConsignmentLoad, AMovementWithoutHolderIsRefused) {
    auto form = ui::create<TSTACAR23>();
    form->progressivo_passato = add_movement({{"A", 1, 1}}, false);
    user.open(std::move(form));
    user.click("v_stampa").expect_message("il movimento non ha un intestatario").click("v_conferma");
    EXPECT_THAT(tray.jobs, IsEmpty());
}

} // namespace
} // namespace zt::test

namespace zt::test {
namespace {

/// The demo company, whose open case 3 (SED01, no supplier) is there to be taken.
class RowNonConformity : public CompanyTest {
protected:
    RowNonConformity() : CompanyTest({.stage = Stage::samples}) {}
    User user;
};

TEST_F(RowNonConformity, AltF8TakesAnOpenCaseForANewRowWhoseSaveWritesItsAction) {
    user.open<TGESMOV>();
    user.press("Enter").enter("ACQ").enter("SEDE").press("Ctrl+Enter Ctrl+Enter");
    ASSERT_EQ(user.focus(), "v_griglia_righe");
    user.press("Ins");
    ASSERT_EQ(user.focus(), "v_art_codice");
    user.expect_form("TEVANCA", [&] { user.press("Down Enter"); });
    user.expect_form("TEVATAC", [&] { user.press("Down Down Enter"); });
    user.press("Alt+F8");
    EXPECT_EQ(user.text("v_art_codice"), "SED01");
    EXPECT_EQ(user.text("v_quantita"), "3,0000");
    user.fill("v_prezzo", "1");
    user.expect_form("TGESNCA", [&] { user.press("Esc"); });
    user.allow_messages(ui::Answer::yes).press("Ctrl+Enter");
    const int movimento = value("select max(progressivo) from mmt").integer();
    EXPECT_EQ(value("select concat(tac_codice, '|', doc_progressivo_origine, '|', doc_riga_origine) from ncr "
                    "where progressivo = 3 and documento_origine = 'movimenti magazzino' order by riga desc limit 1"),
              "ROTT|" + QString::number(movimento) + "|1");
}

TEST_F(RowNonConformity, AStoredRowOpensACaseOfItsArticleAndQuantity) {
    auto& form = user.open<TGESMOV>();
    user.type("1").press("Ctrl+Enter Ctrl+Enter");
    ASSERT_EQ(user.focus(), "v_griglia_righe");
    user.press("Down Down").click("tab_pannello_bottoni_nuovi_extra");
    user.expect_form<TVISBASE>([&](TVISBASE&) { user.press("Enter"); });
    user.expect_form("TEVATAC", [&] { user.press("Down Down Enter"); });
    user.expect_form("TGESNCA", [&] { user.press("Esc"); });
    user.click("v_crea_non_conformita");
    EXPECT_THAT(rows("select nct.art_codice, nct.quantita_lotto, ncr.documento_origine, ncr.doc_progressivo_origine, "
                     "ncr.doc_riga_origine from nct join ncr on ncr.progressivo = nct.progressivo "
                     "where nct.progressivo = (select max(progressivo) from nct)"),
                ElementsAre(form.tabella_righe["art_codice"].text() + "|" + form.tabella_righe["quantita"].text() +
                            "|movimenti magazzino|1|" + form.tabella_righe["riga"].text()));
}

} // namespace
} // namespace zt::test
