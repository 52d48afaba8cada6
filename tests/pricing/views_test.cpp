#include "core/finestre.h"
#include "pricing/GGANAEQU.h"
#include "pricing/GGDETEVA.h"
#include "pricing/GGULTPRZ.h"
#include "pricing/GGVISARTORDA.h"
#include "pricing/GGVISEQU.h"
#include "pricing/GGVISLSA.h"
#include "tests/kit/user/user.h"
#include "tests/pricing/fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The texts of those columns of every row of a grid, joined by "|".
QStringList shown(const ui::DataGrid& grid, std::initializer_list<const char*> fields) {
    QStringList lines;
    for (int row = 0; row < grid.dataset()->record_count(); ++row) {
        QStringList cells;
        for (const char* field : fields)
            cells << grid.cell_text(row, grid.column_index(field));
        lines << cells.join("|");
    }
    return lines;
}

class LastPriceView : public PricingTest {
protected:
    TULTPRZ& open(const QString& mode, const std::function<void(TULTPRZ&)>& prepare = {}) {
        auto form = ui::create<TULTPRZ>();
        form->tipo_modulo = mode;
        form->cfg_codice = mode == "vendite" ? "K" : "S";
        form->art_codice = "A";
        form->modificabile = true;
        if (prepare)
            prepare(*form);
        return user.open(std::move(form));
    }
    QStringList listed(std::initializer_list<const char*> fields = {"data_documento", "tipo_documento", "prezzo",
                                                                    "prezzo_netto"}) {
        return shown(user.control<trzdbgrid_zt>("v_griglia"), fields);
    }
    /// A document row of A at that price, worth `amount`.
    void sold(const QString& family, const QString& type, Date date, double price, double amount,
              const sql::Values& header = {}, sql::Values row = {}) {
        for (const char* column : {"importo", "importo_euro"})
            if (std::ranges::find(row, column, &sql::Values::value_type::first) == row.end())
                row.emplace_back(column, amount);
        add_document(family, type, date, price, header, row);
    }

    User user;
};

TEST_F(LastPriceView, SalesOfEveryKindAreListedNewestFirstWithoutTheRowsThatDoNotCount) {
    sold("fv", "fattura immediata", Date(2024, 3, 1), 10, 10, {}, {{"tsm_codice", "S5"}, {"tsm_codice_art", "S2"}});
    sold("fv", "nota credito", Date(2024, 3, 2), 11, 11);
    sold("pv", "preventivo", Date(2024, 3, 3), 12, 12, {}, {{"situazione", "revisionato"}});
    sold("pv", "preventivo", Date(2024, 3, 4), 13, 26, {}, {{"quantita", 2}});
    sold("ov", "ordine", Date(2024, 3, 5), 14, 14, {}, {{"situazione", "annullato"}});
    sold("dv", "ddt", Date(2024, 3, 6), 15, 0);
    sold("bv", "bolla", Date(2024, 3, 7), 16, 16, {{"cli_codice", "K2"}});
    sold("cv", "corrispettivo", Date(2024, 3, 8), 17, 17, {{"tva_codice", "USD"}, {"cambio", 1.25}},
         {{"importo_euro", 13.6}});
    sold("fv", "fattura immediata", Date(2024, 3, 9), 18, 18);
    add_customer(ARC.arcdit, "K2");

    TULTPRZ& view = open("vendite", [](TULTPRZ& form) {
        form.tipo_documento = "fattura immediata";
        form.progressivo = 9.0;
        form.riga = 1;
    });
    user.fill("v_tipo_documento", "tutti").screenshot("ultprz_vendite");
    EXPECT_THAT(listed(),
                ElementsAre("08/03/2024|corrispettivo|13,6000|13,6000", "04/03/2024|preventivo|13,0000|13,0000",
                            "01/03/2024|fattura immediata|10,0000|10,0000"));
    user.click("v_converti_euro");
    EXPECT_EQ(listed()[0], "08/03/2024|corrispettivo|17,0000|17,0000");

    user.click("v_tutti_cli_for");
    EXPECT_EQ(listed().size(), 4);
    user.fill("v_tipo_documento", "fatture");
    user.click("v_griglia").press("End Enter");
    EXPECT_TRUE(view.modificato && !view.is_open());
    EXPECT_EQ(view.prezzo, 10);
    EXPECT_EQ(view.tsm_codice + view.tsm_codice_art, "S5S2");

    execute("delete from fvr");
    TULTPRZ& empty = open("vendite", [](TULTPRZ& form) { form.prezzo = 7; });
    user.fill("v_tipo_documento", "fatture").click("v_griglia").press("Enter");
    EXPECT_FALSE(empty.modificato || empty.is_open());
}

TEST_F(LastPriceView, AtMostFifteenRowsInAllUnlessEveryDocumentIsAsked) {
    for (int day = 1; day <= 10; ++day) {
        sold("ov", "ordine", Date(2024, 4, day), day, day);
        sold("dv", "ddt", Date(2024, 5, day), day, day);
    }
    open("vendite");
    user.fill("v_tipo_documento", "tutti");
    EXPECT_EQ(listed().size(), 15);
    EXPECT_EQ(listed().first(), "10/05/2024|ddt|10,0000|10,0000");
    user.click("v_numero_record");
    EXPECT_EQ(listed().size(), 20);
}

TEST_F(LastPriceView, PurchaseInvoicesConvertAtTheirCommercialRateAndMayCarryTheirCharges) {
    add_supplier(ARC.arcdit, "S2");
    // 100 of goods, 10 of them charges in the taxable 110 and 10 more outside it: the goods bear 20 of charges.
    sold("fa", "fattura", Date(2024, 2, 1), 25, 100,
         {{"tva_codice", "USD"},
          {"cambio", 2},
          {"cambio_commerciale", 1.25},
          {"importo_spese_01", 10},
          {"importo_spese_extra", 10},
          {"importo_totale_imponibile", 110},
          {"data_registrazione", Date(2024, 2, 3)}},
         {{"quantita", 4}});
    sold("oa", "ordine", Date(2024, 2, 2), 9, 9,
         {{"frn_codice", "S2"}, {"tva_codice", "USD"}, {"cambio", 2}, {"data_registrazione", Date(2024, 2, 2)}},
         {{"importo_euro", 4.5}});
    move("ACQ", Date(2024, 2, 5), 2, 8, {{"importo_spese_euro", 1}});
    move("VEN", Date(2024, 2, 6), 1, 30);

    open("acquisti");
    EXPECT_THAT(listed(), ElementsAre("01/02/2024|fattura|20,0000|24,0000"));
    user.click("v_converti_euro");
    EXPECT_THAT(listed(), ElementsAre("01/02/2024|fattura|25,0000|30,0000"));
    user.fill("v_tipo_documento", "ordini").click("v_spese");
    EXPECT_EQ(user.text("v_tipo_documento"), "fatture");
    EXPECT_TRUE(user.control<ui::CheckBox>("v_spese").checked());
    user.fill("v_tipo_documento", "tutti");
    EXPECT_FALSE(user.control<ui::CheckBox>("v_spese").checked());

    // Every supplier and the loads, by registration date: the load's converted net price carries its charges.
    open("articoli");
    user.fill("v_tipo_documento", "tutti").screenshot("ultprz_articoli");
    EXPECT_THAT(listed({"data_documento", "tipo_documento", "prezzo", "prezzo_netto", "descrizione1"}),
                ElementsAre("05/02/2024|magazzino|4,0000|4,5000|", "01/02/2024|fattura|20,0000|20,0000|S",
                            "02/02/2024|ordine|4,5000|4,5000|S2"));
    user.click("v_data_registrazione");
    EXPECT_EQ(listed()[1], "02/02/2024|ordine|4,5000|4,5000");
}

TEST_F(LastPriceView, ByItsCodeItTakesThePassedValuesAndWithoutAModeItSaysSo) {
    add_article(ARC.arcdit, "A'1");
    sold("fv", "fattura immediata", Date(2024, 3, 1), 10, 10, {}, {{"art_codice", "A'1"}});
    sessione.valori_passati = {"vendite", "GESFAIV", "K", "A'1"};
    user.expect_form<TULTPRZ>([&](TULTPRZ& view) {
        EXPECT_EQ(view.caption().right(8), " vendite");
        EXPECT_THAT(listed({"prezzo"}), ElementsAre("10,0000"));
        user.expect_message("il programma GESFAIV non fa parte di questa installazione")
            .double_click_cell(user.control<trzdbgrid_zt>("v_griglia"), 0);
        view.Close();
    });
    esegui_programma("ULTPRZ");

    user.expect_message("tipo di analisi non indicato: l'ultimo prezzo praticato si apre dalla riga di un documento "
                        "di vendita, di acquisto o di magazzino");
    esegui_programma("ULTPRZ");

    set_user("importi_acquisti", "nascondi");
    user.expect_message("l'utente non può operare con questo programma");
    EXPECT_FALSE(open("articoli").is_open());
}

class PurchaseLists : public PricingTest {
protected:
    PurchaseLists() {
        add_supplier(ARC.arcdit, "S2");
        insert("tla", {{"codice", "ALT"}, {"descrizione", "Listino altro"}, {"frn_codice", "S2"}});
        add_price("lsa", {{"prezzo", 10}, {"tsm_codice", "S10"}, {"data_fine", today()}});
        add_price("lsa", {{"tla_codice", "ALT"}, {"prezzo", 11}, {"data_fine", Date(2024, 6, 14)}});
        add_price("fls", {{"frn_codice", "S2"}, {"art_codice", "A"}, {"prezzo", 9.5}, {"tsm_codice", "S5"}});
    }

    TVISLSA& open(const std::function<void(TVISLSA&)>& prepare = {}) {
        auto form = ui::create<TVISLSA>();
        form->art_codice = "A";
        form->data_validita = today();
        form->modificabile = true;
        if (prepare)
            prepare(*form);
        return user.open(std::move(form));
    }
    QStringList listed() {
        return shown(user.control<trzdbgrid_zt>("v_griglia"),
                     {"codice", "frn_codice", "descrizione", "prezzo", "tsm_codice", "prezzo_netto"});
    }

    User user;
};

TEST_F(PurchaseLists, ListsAndSupplierListsValidThatDayHandBackTheirGrossPrice) {
    TVISLSA& view = open();
    user.screenshot("vislsa");
    EXPECT_THAT(listed(), ElementsAre("BASE||Listino acquisti|10,0000|S10|9,0000", "|S2|S2|9,5000|S5|9,0250"));
    user.press("Enter");
    EXPECT_TRUE(view.modificato && !view.is_open());
    EXPECT_EQ(view.prezzo, 10);
    EXPECT_EQ(view.tsm_codice_art, "S10");

    open([](TVISLSA& form) { form.solo_fls = true; });
    EXPECT_THAT(listed(), ElementsAre("|S2|S2|9,5000|S5|9,0250"));

    execute("delete from lsa");
    execute("delete from fls");
    TVISLSA& empty = open([](TVISLSA& form) { form.prezzo = 7; });
    user.press("Enter");
    EXPECT_FALSE(empty.modificato || empty.is_open());

    set_user("importi_acquisti", "nascondi");
    user.expect_message("l'utente non può operare con questo programma");
    EXPECT_FALSE(open().is_open());
}

class Equivalents : public PricingTest {
protected:
    Equivalents() {
        insert("tub", {{"codice", "U1"}, {"descrizione", "Scaffale 1"}});
        for (const char* code : {"B", "C", "D", "E"})
            add_article(ARC.arcdit, code, {{"tub_codice", "U1"}, {"descrizione1", QString("Articolo ") + code}});
        add_article(ARC.arcdit, long_code, {{"tub_codice", "NESSUNA"}});
    }
    void equivalences(const std::vector<Variant::List>& pairs) {
        insert("equ", "art_codice, art_codice_equivalente, art_codice_finito", pairs);
    }

    const QString long_code = "TAVOLAME-ROVERE-SLAVONIA-30MM-LUNGO'";
    User user;
};

TEST_F(Equivalents, TheFlatListGoesBothWaysOverTwoStepsWithTheStockOfTheWarehouse) {
    // A→B and B→C: B, and D that also stands for B, but not C; E→A lists E; A stands for the long code's article.
    equivalences({{"A", "B", ""}, {"B", "C", ""}, {"D", "B", "K"}, {"E", "A", ""}, {"A", long_code, ""}});
    insert("mag", "art_codice, tma_codice, esistenza", {{"B", "SEDE", 4}, {"B", "DEP", 6}});
    const auto open = [&](const QString& warehouse, const QString& finished) -> TANAEQU& {
        auto form = ui::create<TANAEQU>();
        form->art_codice = "A";
        form->tma_codice = warehouse;
        form->art_codice_filtro = finished;
        return user.open(std::move(form));
    };
    const auto listed = [&] {
        return shown(user.control<trzdbgrid_zt>("v_griglia"),
                     {"codice_equivalente", "tub_descrizione", "esistenza_deposito", "esistenza"});
    };
    open("", "K");
    EXPECT_THAT(listed(), ElementsAre("D|Scaffale 1||"));

    const TANAEQU& view = open("SEDE", "");
    user.screenshot("anaequ");
    EXPECT_THAT(listed(),
                ElementsAre("B|Scaffale 1|4,0000|10,0000", "D|Scaffale 1||", "E|Scaffale 1||", long_code + "|||"));
    user.double_click_cell(user.control<trzdbgrid_zt>("v_griglia"), 3);
    EXPECT_EQ(view.art_codice_assegnato, long_code);
}

TEST_F(Equivalents, TheTreeUnfoldsLevelByLevelAndItsFullExpansionEndsWhereEquivalencesLoop) {
    equivalences({{"A", "B", ""}, {"B", "A", ""}, {"B", "C", ""}});
    const auto open = [&] {
        auto form = ui::create<TVISEQU>();
        form->codice = "A";
        return &user.open(std::move(form));
    };
    const auto captions = [&] {
        QStringList found;
        auto& tree = *user.control<ui::Host<QTreeWidget>>("v_griglia");
        for (QTreeWidgetItemIterator node(&tree); *node; ++node)
            found << QString((*node)->parent() ? "  " : "") + (*node)->text(0) + ((*node)->isExpanded() ? " +" : "");
        return found;
    };
    const TVISEQU* view = open();
    EXPECT_THAT(captions(), ElementsAre("B - Articolo B"));
    EXPECT_FALSE(user.control<ui::Button>("Button3").enabled());
    user.click("Button2");
    user.screenshot("visequ");
    EXPECT_THAT(captions(), ElementsAre("B - Articolo B +", "  A - A", "  C - Articolo C"));
    EXPECT_TRUE(user.control<ui::Button>("Button3").enabled());
    EXPECT_FALSE(user.control<ui::Button>("Button2").enabled());

    user.press("Down Down Enter");
    EXPECT_EQ(view->codice.text(), "C");
    view = open();
    user.click("Button1");
    EXPECT_EQ(view->codice.text(), "B");
}

class Fulfilment : public PricingTest {
protected:
    /// A row of A in `family` made from row `source_row` of the document `source`.
    void made_from(const QString& family, const QString& type, int number, int row, const QString& source,
                   int source_row) {
        add_document(family, type, Date(2024, 5, number), 3, {{"numero_documento", number}},
                     {{"riga", row},
                      {"importo", 6},
                      {"quantita", 2},
                      {"documento_origine", source},
                      {"doc_progressivo_origine", 70},
                      {"doc_riga_origine", source_row}});
    }
    /// By its code, as the query results open it.
    TDETEVA& open(const QString& side, const QString& origin, const QString& deferred = {}) {
        auto form = crea_finestra<finestra_evasione>("DETEVA");
        form->modulo = side;
        form->origine = origin;
        form->differite = deferred;
        form->cfg_codice = "K";
        form->cfg_descrizione = "Cliente K";
        form->art_codice = "A";
        form->progressivo = 70;
        form->riga = 1;
        return dynamic_cast<TDETEVA&>(user.open(std::move(form.form)));
    }
    QStringList listed() {
        return shown(user.control<trzdbgrid_zt>("v_griglia"), {"tipo_documento", "numero_documento", "prezzo"});
    }

    User user;
};

TEST_F(Fulfilment, TheRowsMadeFromASourceRowAreListedByKindAndOpenTheirDocument) {
    made_from("fv", "fattura immediata", 1, 3, "ordine ven", 1);
    made_from("dv", "ddt", 2, 2, "ordine ven", 1);
    made_from("dv", "ddt", 3, 1, "ordine ven", 1);
    made_from("dv", "ddt", 4, 1, "ordine ven", 2);
    made_from("fv", "fattura differita", 5, 1, "ddt ven", 1);
    made_from("da", "ddt clienti", 6, 1, "ddt ven", 1);
    open("vendite", "ordine");
    user.screenshot("deteva");
    EXPECT_EQ(user.text("v_cfg_codice"), "K");
    EXPECT_THAT(listed(), ElementsAre("ddt|3|3,0000", "ddt|2|3,0000", "fattura immediata|1|3,0000"));
    user.expect_message("il programma GESDDTV non fa parte di questa installazione").click("v_griglia").press("Enter");

    open("vendite", "ddt");
    EXPECT_THAT(listed(), ElementsAre("ddt clienti|6|3,0000", "fattura differita|5|3,0000"));
    user.expect_message("il programma GESDDTC non fa parte di questa installazione").click("v_griglia").press("Enter");
    open("vendite", "ddt", "si");
    EXPECT_THAT(listed(), ElementsAre("fattura differita|5|3,0000"));

    user.expect_message("l'evasione si segue dalle righe di preventivi, ordini, ddt e bolle: il documento di origine "
                        "[fattura] non ne ha");
    EXPECT_FALSE(open("vendite", "fattura").is_open());
}

TEST_F(Fulfilment, APurchaseDdtListsItsInvoicesAndNeverTheOrdersOfAQuoteWithItsNumbers) {
    made_from("fa", "fattura", 1, 1, "ddt acq", 1);
    made_from("oa", "ordine", 2, 1, "preventivo acq", 1);
    set_user("importi_acquisti", "nascondi");
    open("acquisti", "ddt");
    EXPECT_THAT(listed(), ElementsAre("fattura|1|3,0000"));
    EXPECT_FALSE(user.control<trzdbgrid_zt>("v_griglia").column(5).visible);
    EXPECT_EQ(user.control<trzdbgrid_zt>("v_griglia").column(6).title, "sc.for.");
    user.expect_message("il programma GESFATA non fa parte di questa installazione").click("v_griglia").press("Enter");

    open("acquisti", "preventivo");
    EXPECT_THAT(listed(), ElementsAre("ordine|2|3,0000"));
}

class PendingOrders : public PricingTest {
protected:
    /// An order row of A for S, due that day, with what was delivered of it.
    void ordered(Date delivery, double quantity, double delivered, const QString& state, int customer_order = 0) {
        add_document("oa", "ordine", Date(2024, 5, 1), 2, {{"data_registrazione", Date(2024, 5, 1)}},
                     {{"data_consegna", delivery},
                      {"quantita", quantity},
                      {"quantita_evasa", delivered},
                      {"situazione", state},
                      {"ovr_progressivo", customer_order}});
    }
    User user;
};

TEST_F(PendingOrders, TheOpenOrderRowsShowWhatIsStillToComeAndTheUserConfirmsOrNot) {
    add_document("ov", "ordine", Date(2024, 4, 1), 1);
    ordered(Date(2024, 7, 1), 10, 4, "evaso parziale");
    ordered(Date(2024, 6, 20), 5, 0, "inserito", 1);
    ordered(Date(2024, 6, 1), 5, 5, "evaso");
    ordered(Date(2024, 6, 2), 5, 0, "annullato");
    const auto open = [&] {
        auto form = ui::create<TVISARTORDA>();
        form->art_codice = "A";
        return &user.open(std::move(form));
    };
    const TVISARTORDA* view = open();
    user.screenshot("visartorda");
    EXPECT_THAT(
        shown(user.control<trzdbgrid_zt>("v_griglia"), {"data_consegna", "frn_codice", "quantita", "cli_codice"}),
        ElementsAre("20/06/2024|S|5,0000|K", "01/07/2024|S|6,0000|"));
    user.expect_message("il programma GESORDA non fa parte di questa installazione").click("v_griglia").press("Enter");
    user.click("v_conferma");
    EXPECT_TRUE(view->conferma && !view->is_open());
    view = open();
    user.press("Esc");
    EXPECT_FALSE(view->conferma || view->is_open());
}

} // namespace
} // namespace zt::test
