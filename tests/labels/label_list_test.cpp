#include "core/blocchi.h"
#include "core/finestre.h"
#include "lookup/GGVISBASE.h"
#include "platform/io/paths.h"
#include "platform/ui/dialogs.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "warehouse/GGETIARTMO.h"
#include "warehouse/GGGESMOV.h"
#include "warehouse/etichette.h"
#include "warehouse/uso_elenco_etichette.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const QString lines = "select codice, riga, quantita, colli, confezioni, etichette, lot_codice, art_descrizione1, "
                      "tmr_descrizione, modulo, tipo_documento from arc_ordinamento.etiartmo "
                      "where utn_codice = 'DEMO' order by id";

const QString list_held = "è già in corso una stampa di etichette dell'utente DEMO";

/// The lock by which a print on another workstation of the same user holds the list.
std::unique_ptr<blocco_nominato> print_lock(TMyConnection_zt& workstation) {
    return std::make_unique<blocco_nominato>(workstation, "etiart " + ARC.database_lavoro() + " DEMO",
                                             portata_blocco::utente);
}

class LabelList : public CompanyTest {
protected:
    LabelList() {
        insert("tmr", {{"codice", "MR"}, {"descrizione", "Legnoforte"}});
        add_article(ARC.arcdit, "A", {{"descrizione1", "Vite"}, {"tmr_codice", "MR"}});
        add_article(ARC.arcdit, "B", {{"descrizione1", "Staffa"}, {"etichetta_singola", "si"}});
        add_name(ARC.arcdit, "F1", {{"descrizione1", "Bottega Rossi"}});
        add_supplier(ARC.arcdit, "F1");
        add_name(ARC.arcdit, "C1", {{"descrizione1", "Bar Centrale"}});
        add_customer(ARC.arcdit, "C1");
        insert("arc_ordinamento.etiartmo", {{"utn_codice", "DEMO"}, {"codice", "VECCHIO"}, {"etichette", 9}});
        // Another user's row, which only the administrator may write for it.
        as_administrator(
            "insert into arc_ordinamento.etiartmo (utn_codice, codice, etichette) values ('ALTRO', 'SUO', 1)");
    }

    /// A stored movement of ACQ with these rows (article, quantity), held by supplier F1.
    static void add_movement(int progressivo, std::initializer_list<std::pair<const char*, double>> rows) {
        insert("mmt", {{"progressivo", progressivo},
                       {"tmo_codice", "ACQ"},
                       {"tipo_movimento", value("select tipo_movimento from tmo where codice = 'ACQ'")},
                       {"tma_codice", "SEDE"},
                       {"data_registrazione", today()},
                       {"data_documento", today()},
                       {"numero_documento", 41},
                       {"tipo_documento", "ddt"},
                       {"cfg_tipo", "F"},
                       {"cfg_codice", "F1"},
                       {"ese_codice", sessione.esercizio_corrente},
                       {"tva_codice", "EURO"},
                       {"cambio", 1}});
        int riga = 0;
        for (const auto& [article, quantity] : rows)
            insert("mmr", {{"progressivo", progressivo},
                           {"riga", ++riga},
                           {"art_codice", article},
                           {"tma_codice", "SEDE"},
                           {"quantita", quantity},
                           {"quantita_entrate", quantity}});
    }

    /// The list of that kind, open on its first field.
    TETIARTMO& open(const QString& kind) {
        auto form = ui::create<TETIARTMO>();
        form->tipo_documento = kind;
        return user.open(std::move(form));
    }

    /// Chooses the document and leaves the strip for the grid.
    void load(int progressivo, const QString& type = {}) {
        if (!type.isEmpty())
            user.fill("v_tipo_documento", type).press("Tab");
        user.enter(QString::number(progressivo));
        ASSERT_EQ(user.focus(), "v_griglia");
    }

    static int total(TETIARTMO& form) { return form.find<trznumericedit_zt>("v_totale_etichette")->value().integer(); }

    User user;
};

TEST(LabelListCount, PacksThenOneForASingleLabelArticleThenTheRoundedQuantity) {
    const struct {
        double quantita;
        int confezioni;
        bool vendite, singola;
        int etichette;
    } cases[] = {{7, 3, true, false, 3},   {7, 0, true, true, 1},    {2.6, 0, true, false, 3},
                 {2.6, 0, false, true, 3}, {-2, 0, false, false, 0}, {-2, -1, true, false, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(etichette_elenco(c.quantita, c.confezioni, c.vendite, c.singola), c.etichette)
            << c.quantita << " " << c.confezioni;
}

TEST_F(LabelList, AMovementFillsTheUsersListOnceHoweverOftenItsNumberIsLeft) {
    add_movement(4, {{"A", 2.6}, {"B", -2}});
    auto& form = open("magazzino");
    EXPECT_THAT(rows(lines), IsEmpty()) << "the user's list of the last print is gone";
    EXPECT_EQ(user.focus(), "v_progressivo") << "the one type takes no focus";

    user.expect_message("codice inesistente\rprogressivo").enter("99");
    EXPECT_EQ(user.focus(), "v_progressivo");

    load(4);
    EXPECT_THAT(rows(lines), ElementsAre("A|1|2|0|0|3||Vite|Legnoforte|magazzino|magazzino",
                                         "B|2|-2|0|0|0||Staffa||magazzino|magazzino"));
    EXPECT_EQ(set_up_link().value("select count(*) from arc_ordinamento.etiartmo where utn_codice = 'ALTRO'").integer(),
              1);
    EXPECT_THAT(form.find<trzedit_zt>("v_mmt_descrizione")->text().toStdString(),
                ::testing::StartsWith("movimento: ACQ "));
    EXPECT_EQ(form.find<trzedit_zt>("v_nom_descrizione")->text(), "Bottega Rossi");
    EXPECT_EQ(total(form), 3);
    EXPECT_FALSE(form.find<ui::Panel>("pannello_parametri")->enabled()) << "one document for each opening";

    // The count of the line in the fields is the one thing to change.
    user.press("Enter");
    EXPECT_EQ(user.focus(), "v_etichette");
    user.enter("5");
    EXPECT_EQ(user.focus(), "v_griglia");
    EXPECT_EQ(total(form), 5);

    user.click("v_conferma");
    EXPECT_FALSE(form.tasto_esc);
}

TEST_F(LabelList, APurchaseWhoseTypePrintsEachLotHasALineForEachLotWithAFixedCount) {
    execute("update tda set stampa_lotto_etichette = 'si' where codice = 'DDTA'");
    insert("dat", {{"progressivo", 8},
                   {"tipo_documento", "ddt"},
                   {"tda_codice", "DDTA"},
                   {"frn_codice", "F1"},
                   {"numero_documento", 12},
                   {"data_documento", Date(2026, 3, 1)},
                   {"cambio", 1}});
    insert("dar", "progressivo, riga, art_codice, descrizione1, quantita",
           {{8, 1, "A", "", 5}, {8, 2, "", "consegna al piano", 0}, {8, 3, "B", "", 4}});
    for (int id = 0; const auto& [lotto, quantita] : {std::pair{"L1", 3}, std::pair{"L2", 2}})
        insert("ltm", {{"progressivo", ++id},
                       {"documento_origine", "ddt acq"},
                       {"doc_progressivo_origine", 8},
                       {"doc_riga_origine", 1},
                       {"art_codice", "A"},
                       {"tma_codice", "SEDE"},
                       {"lotto", lotto},
                       {"quantita", quantita}});
    auto& form = open("acquisti");
    EXPECT_EQ(user.focus(), "v_tipo_documento");
    user.screenshot("etiartmo_parametri");
    user.press("Tab").type("8").press("Shift+Tab");
    load(8, "ddt");
    EXPECT_THAT(rows(lines),
                ElementsAre("A|1|3|0|0|3|L1|Vite|Legnoforte|acquisti|ddt",
                            "A|1|2|0|0|2|L2|Vite|Legnoforte|acquisti|ddt", "B|3|4|0|0|4||Staffa||acquisti|ddt"))
        << "a text row gives none, a purchase the quantity even of a single-label article, and leaving the "
           "number twice adds nothing";
    EXPECT_EQ(form.find<trzedit_zt>("v_mmt_descrizione")->text(), "ddt: DDTA DDT da fornitore  12  del 01/03/2026");
    EXPECT_TRUE(form.find<trznumericedit_zt>("v_etichette")->read_only()) << "on the first lot's line";
    user.press("Down Down");
    EXPECT_FALSE(form.find<trznumericedit_zt>("v_etichette")->read_only());
}

TEST_F(LabelList, ASaleGivesItsPacksAndTheButtonsSetEveryLinesCount) {
    insert("fvt", {{"progressivo", 5},
                   {"tipo_documento", "fattura immediata"},
                   {"tdo_codice", "FAIV"},
                   {"cli_codice", "C1"},
                   {"numero_documento", 7},
                   {"cambio", 1}});
    insert("fvr", "progressivo, riga, art_codice, quantita, numero_colli, numero_confezioni",
           {{5, 1, "A", 7, 1, 3}, {5, 2, "B", 4, 0, 0}, {5, 3, "A", 2.5, 0, 0}});
    auto& form = open("vendite");
    user.fill("v_tipo_documento", "fattura immediata").press("Tab");
    user.expect_form<TVISBASE>([&](TVISBASE& lookup) {
        EXPECT_EQ(lookup.nomelookup, "FVTFAI");
        EXPECT_EQ(lookup.filtro_01.text(), "fattura immediata");
        user.press("Enter");
    });
    user.press("F4");
    EXPECT_EQ(user.text("v_progressivo"), "5");
    EXPECT_EQ(user.text("v_nom_descrizione"), "Bar Centrale") << "the chosen document shows before the list fills";
    load(5);
    EXPECT_THAT(rows("select codice, quantita, colli, confezioni, etichette from arc_ordinamento.etiartmo "
                     "where utn_codice = 'DEMO' order by id"),
                ElementsAre("A|7|1|3|3", "B|4|0|0|1", "A|2|0|0|3"));
    EXPECT_EQ(form.find<trzedit_zt>("v_nom_descrizione")->text(), "Bar Centrale");
    EXPECT_EQ(total(form), 7);
    user.screenshot("etiartmo_vendite");

    user.click("v_azzera_eti");
    EXPECT_EQ(total(form), 0);
    user.click("v_etichetta_singola");
    EXPECT_EQ(total(form), 3);
    EXPECT_EQ(
        set_up_link().value("select sum(etichette) from arc_ordinamento.etiartmo where utn_codice = 'ALTRO'").integer(),
        1);

    user.click("v_annulla");
    EXPECT_TRUE(form.tasto_esc);
}

TEST_F(LabelList, EscAndAnnullaLeaveFromTheDocumentAndFromTheList) {
    add_movement(4, {{"A", 3}});
    for (const bool annulla : {false, true})
        for (const bool loaded : {false, true}) {
            auto& form = open("magazzino");
            if (loaded)
                load(4);
            // Leaving by the button from the empty document field asks for no document.
            if (annulla)
                user.click("v_annulla");
            else
                user.press("Esc");
            EXPECT_FALSE(form.is_open()) << annulla << loaded;
            EXPECT_TRUE(form.tasto_esc);
        }
}

TEST_F(LabelList, AListHeldByAnotherPrintOfTheUserIsNeitherWipedNorOpened) {
    TMyConnection_zt workstation(session_of("DEMO", ARC.arcsor.database()));
    auto other_print = print_lock(workstation);
    ASSERT_TRUE(other_print->prendi());

    user.expect_message(list_held);
    EXPECT_FALSE(crea_finestra<finestra_elenco_etichette>("ETIARTMO"));
    EXPECT_THAT(rows("select codice from arc_ordinamento.etiartmo where utn_codice = 'DEMO'"), ElementsAre("VECCHIO"));

    // The movement form fills the same list.
    add_movement(4, {{"A", 3}});
    auto& movements = user.open<TGESMOV>();
    user.type("4").press("Ctrl+Enter Ctrl+Enter");
    ASSERT_EQ(user.focus(), "v_griglia_righe");
    user.expect_message("singola riga", ui::Answer::no).expect_message(list_held).click("tool_etiart");
    EXPECT_THAT(rows("select codice from arc_ordinamento.etiartmo where utn_codice = 'DEMO'"), ElementsAre("VECCHIO"));
    movements.uscita_forzata_esc = true;
    movements.Close();

    // Once the other print has ended, the list is this program's, and a print that opens the list's form takes it
    // again.
    other_print.reset();
    const auto print = uso_elenco_etichette::prendi();
    ASSERT_TRUE(print);
    const auto list = crea_finestra<finestra_elenco_etichette>("ETIARTMO");
    ASSERT_TRUE(list);
    EXPECT_THAT(rows("select codice from arc_ordinamento.etiartmo where utn_codice = 'DEMO'"), IsEmpty());
    EXPECT_FALSE(print_lock(workstation)->prendi());
}

} // namespace
} // namespace zt::test

namespace zt::test {
namespace {

class DemoLabels : public CompanyTest {
protected:
    DemoLabels() : CompanyTest({.stage = Stage::samples}) {}
    User user;
};

TEST_F(DemoLabels, TheConsignmentLoadListsItsPiecesWhoseLabelsHaveCodedCostBarcodePictureAndPromotion) {
    EXPECT_EQ(value("select concat(stampa_immediata_etichette, stampa_lotto_etichette) from tmo where codice = 'CMER'"),
              "sisi");
    auto form = ui::create<TETIARTMO>();
    form->tipo_documento = "magazzino";
    user.open(std::move(form));
    user.enter(value("select progressivo from mmt where tipo_documento = 'carico mercatino'").text());
    EXPECT_THAT(rows("select codice, etichette from arc_ordinamento.etiartmo where utn_codice = 'DEMO' order by id"),
                ElementsAre("USATO01|1", "USATO02|2"));
    EXPECT_EQ(user.text("v_nom_descrizione"), "Segheria Val Degano S.r.l.");

    foglio_etichette foglio({.tlv_codice = ARC.dit["tlv_codice_etiart"].text(),
                             .data_riferimento = today(),
                             .con_iva = true,
                             .promozioni = true,
                             .colonne = 1,
                             .formato_display = ",0.00;-,0.00;#"});
    foglio.inizio(1, 1);
    foglio.scrivi({.art_codice = "USATO02", .numero = 1});
    foglio.chiudi();
    EXPECT_THAT(rows("select prezzo_01, prezzo_01_costo, codice_barre_01, promozioni_01, prezzo_promozioni_01 "
                     "from arc_ordinamento.etiart where utn_codice = 'DEMO'"),
                ElementsAre("145|FHXLL|2001234000093|si|130,5"));
    EXPECT_EQ(io::resolve_path(value("select pathname_immagine from art where codice = 'USATO02'").text()),
              io::join_path(io::home(), "documenti_demo/articoli/foto_degli_articoli/USATO02.png"));
}

} // namespace
} // namespace zt::test
