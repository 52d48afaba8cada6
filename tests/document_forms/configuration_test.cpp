#include "forms/details/GGCARCNF.h"
#include "forms/details/GGCARCNL.h"
#include "pricing/GGANAEQU.h"
#include "pricing/GGULTPRZ.h"
#include "tests/kit/user/user.h"
#include "tests/pricing/fixture.h"

namespace zt::test {
namespace {

using ::testing::ElementsAre;

/// K is 2 A and 1 S, S is 6 B, and K takes 30 of the phase F1. A lists at 12 less 10 % and last cost 7, B at 1.50
/// and 0.80. F1 is work on the article L, which sells at 1.20 and which its supplier S lists at 0.75.
class Configuration : public PricingTest {
protected:
    Configuration() {
        for (const char* article : {"B", "K", "S"})
            add_article(ARC.arcdit, article);
        add_article(ARC.arcdit, "L", {{"frn_codice", "S"}});
        insert("dsb", "art_codice_padre, sequenza, art_codice_figlio, quantita, data_inizio, data_fine",
               {{"K", 1, "A", 2, Date(2024, 1, 1), data_fine_illimitata},
                {"K", 2, "S", 1, Date(2024, 1, 1), data_fine_illimitata},
                {"S", 1, "B", 6, Date(2024, 1, 1), data_fine_illimitata}});
        insert("fas", "codice, descrizione, art_codice", {{"F1", "montaggio", "L"}, {"F2", "collaudo", "M"}});
        add_article(ARC.arcdit, "M");
        insert("cla", "art_codice, sequenza, fas_codice, quantita", {{"K", "10", "F1", 30}});
        add_price("lsv", {{"prezzo", 12}, {"tsm_codice", "S10"}});
        add_price("lsv", {{"art_codice", "B"}, {"prezzo", 1.5}});
        add_price("lsv", {{"art_codice", "L"}, {"prezzo", 1.2}});
        add_price("lsv", {{"art_codice", "M"}, {"prezzo", 2}});
        add_price("lsa", {{"art_codice", "L"}, {"prezzo", 0.75}});
        move("ACQ", Date(2024, 3, 1), 10, 70);
        move("ACQ", Date(2024, 3, 1), 10, 8, {{"art_codice", "B"}});
    }

    TCARCNF& open(const std::function<void(TCARCNF&)>& prepare = [](TCARCNF&) {}) {
        auto form = ui::create<TCARCNF>();
        form->codice = Variant::List{1};
        form->documento = {.cli_codice = "K",
                           .tlv_codice = "BASE",
                           .tva_codice = "EURO",
                           .data_documento = today(),
                           .tma_codice = "SEDE",
                           .tipo_prezzo = "listino vendita",
                           .art_codice = "K"};
        form->quantita = 1;
        prepare(*form);
        return user.open(std::move(form));
    }

    static QStringList components() {
        return rows(
            "select sequenza, art_codice, quantita, prezzo, tsm_codice, tsm_codice_art, importo, costo_unitario, "
            "costo_globale from cnf order by sequenza");
    }
    static QStringList labour() {
        return rows("select sequenza, fas_codice, frn_codice, quantita, prezzo, importo from cnl order by sequenza");
    }

    User user;
};

TEST_F(Configuration, ANewOneIsExplodedPricedValuedAndHandsItsTotalBack) {
    const TCARCNF& form = open();
    EXPECT_THAT(components(), ElementsAre("10|A|2|12|S10||21,6|7|14", "20|B|6|1,5|||9|0,8|4,8"));
    EXPECT_THAT(labour(), ElementsAre("10|F1|S|30|1,2|36"));
    EXPECT_EQ(user.text("v_costo_materiale"), "18,80");
    EXPECT_EQ(user.text("v_costo_manodopera"), "22,50");
    EXPECT_EQ(user.text("v_totale_importo"), "66,60");
    EXPECT_EQ(user.text("v_margine"), "61,26 %");
    user.screenshot("configuration").press("Esc");
    EXPECT_DOUBLE_EQ(form.importo, 66.6);
    EXPECT_FALSE(form.forzatura_prezzo);

    // Stored, it is not exploded again; changed totals ask whether the row is to take them.
    const TCARCNF& again = open([](TCARCNF& opened) { opened.esiste_cnf = true; });
    user.press("Down").click("v_art_codice").enter("A").press("Ctrl+Enter");
    EXPECT_THAT(components(), ElementsAre("10|A|2|12|S10||21,6|7|14", "20|A|6|12|S10||64,8|7|42"));
    user.expect_message("i totali della configurazione sono stati modificati", ui::Answer::yes).press("Esc");
    EXPECT_DOUBLE_EQ(again.importo, 122.4);
    EXPECT_TRUE(again.forzatura_prezzo);
}

TEST_F(Configuration, ABillThatContainsItselfIsToldAndOpensEmpty) {
    insert("dsb", "art_codice_padre, sequenza, art_codice_figlio, quantita, data_inizio, data_fine",
           {{"S", 2, "K", 1, Date(2024, 1, 1), data_fine_illimitata}});
    user.expect_message("contiene l'articolo stesso");
    open();
    EXPECT_EQ(count("cnf"), 0);
    EXPECT_EQ(user.text("v_margine"), "0,00 %");
    user.press("Esc");
}

TEST_F(Configuration, MarksTheComponentsOrderedForItsCustomerOrderRow) {
    insert("oat", "progressivo, cambio", {{1, 1}, {2, 1}});
    insert("oar", "progressivo, riga, ovr_progressivo, ovr_riga, ovr_riga_cnf", {{1, 1, 5, 2, 20}, {2, 1, 0, 0, 10}});
    open([](TCARCNF& form) {
        form.progressivo = 5;
        form.riga = 2;
    });
    sql::Dataset& grid = *user.control<ui::DataGrid>("v_griglia").dataset();
    QStringList marks;
    for (grid.first(); !grid.eof(); grid.next())
        marks << grid["ordinato"].text();
    EXPECT_THAT(marks, ElementsAre("no", "si"));
}

TEST_F(Configuration, AComponentWithoutAmountEmptiesTheMaterialAmountOnlyThere) {
    insert("cnf", "configurazione, sequenza, art_codice, quantita, importo, costo_globale",
           {{1, 10, "A", 1, 0, 7}, {1, 20, "B", 2, 3.005, 1.6}});
    insert("cnl", "configurazione, sequenza, fas_codice, frn_codice, quantita, prezzo, importo",
           {{1, 10, "F1", "S", 30, 1.2, 36}});
    const TCARCNF& form = open([](TCARCNF& opened) { opened.esiste_cnf = true; });
    EXPECT_EQ(user.text("v_importo_materiale"), "0,00");
    user.expect_form<TCARCNL>([&](TCARCNL&) {
        EXPECT_EQ(user.text("v_importo_materiale"), "3,01");
        // Another phase prices the line again, and its amount follows.
        user.click("v_fas_codice").enter("F2").press("Ctrl+Enter");
        EXPECT_THAT(labour(), ElementsAre("10|F2|S|30|2|60"));
        EXPECT_EQ(user.text("v_margine"), "54,41");
        user.screenshot("configuration_labour").press("Esc");
    });
    user.click("v_manodopera");
    EXPECT_EQ(user.text("v_importo_manodopera"), "60,00");
    user.allow_messages(ui::Answer::no).press("Esc");
    EXPECT_DOUBLE_EQ(form.importo, 60);
}

TEST_F(Configuration, ADiscountBeyondTheListsMaximumIsStoredOnlyWithItsPassword) {
    // A supervisor's setting.
    set_up_link().execute("update tlv set sconto_massimo = 5, blocco_sconto_massimo = 'si', "
                          "password_sconto_massimo = 'Rovere 7' where codice = 'BASE'");
    insert("cnf", "configurazione, sequenza, art_codice, quantita, prezzo, prezzo_netto_listino, importo",
           {{1, 10, "B", 10, 1.5, 1.5, 15}});
    open([](TCARCNF& opened) { opened.esiste_cnf = true; });
    const auto store_at = [&](const QString& price, const QString& password) {
        user.click("v_prezzo").enter(price);
        user.expect_message("è stato applicato uno sconto superiore al massimo consentito");
        user.expect_form("TIMPALF", [&] { user.enter(password); }).press("Ctrl+Enter");
    };
    store_at("1,4", "rovere 7");
    EXPECT_EQ(user.focus(), "v_art_codice");
    EXPECT_THAT(rows("select prezzo, importo from cnf"), ElementsAre("1,5|15"));
    store_at("1,4", "Rovere 7");
    EXPECT_THAT(rows("select prezzo, importo from cnf"), ElementsAre("1,4|14"));
    for (const QString& message : user.messages())
        EXPECT_FALSE(message.contains("Rovere")) << message.toStdString();
    user.allow_messages(ui::Answer::no).press("Esc");
}

TEST_F(Configuration, AnEquivalentChosenByItsKeyTakesTheComponentsPlaceAndIsPriced) {
    insert("equ", "art_codice, art_codice_equivalente", {{"A", "B"}});
    insert("cnf",
           "configurazione, sequenza, art_codice, quantita, prezzo, tsm_codice, importo, costo_unitario, "
           "costo_globale",
           {{1, 10, "A", 2, 12, "S10", 21.6, 7, 14}});
    open([](TCARCNF& opened) { opened.esiste_cnf = true; });
    user.expect_form<TANAEQU>([&](TANAEQU& view) {
        EXPECT_EQ(view.tma_codice, "SEDE");
        user.click("v_griglia").press("Enter");
    });
    user.click("v_art_codice").press("Ctrl+F8");
    EXPECT_NE(user.focus(), "v_art_codice");
    user.press("Ctrl+Enter");
    EXPECT_THAT(components(), ElementsAre("10|B|2|1,5|||3|0,8|1,6"));
    user.allow_messages(ui::Answer::no).press("Esc");
}

TEST_F(Configuration, TheCustomersLastPriceComesBackByItsKeyUnlessTakingItFails) {
    add_document("fv", "fattura immediata", Date(2024, 3, 1), 10, {},
                 {{"importo", 9.5}, {"tsm_codice", "S5"}, {"tsm_codice_art", "S2"}});
    insert("cnf", "configurazione, sequenza, art_codice, quantita, prezzo, tsm_codice, importo",
           {{1, 10, "A", 2, 12, "S10", 21.6}});
    open([](TCARCNF& opened) { opened.esiste_cnf = true; });
    const auto choose = [&](const std::function<void()>& before) {
        user.expect_form<TULTPRZ>([&](TULTPRZ& view) {
            EXPECT_TRUE(view.modificabile);
            EXPECT_EQ(view.tipo_modulo + view.cfg_codice + view.art_codice, "venditeKA");
            before();
            user.click("v_griglia").press("Enter");
        });
        user.click("v_prezzo").press("Ctrl+F11");
    };
    // The discounts cannot be read back: the component stays as it was, and nothing is said.
    choose([&] { as_administrator("rename table tsm to tsm_altrove"); });
    as_administrator("rename table tsm_altrove to tsm");
    EXPECT_EQ(user.text("v_prezzo"), "12");
    EXPECT_EQ(user.text("v_tsm_codice"), "S10");
    EXPECT_THAT(user.messages(), testing::IsEmpty());

    choose([] {});
    user.press("Ctrl+Enter");
    EXPECT_THAT(rows("select prezzo, tsm_codice, tsm_codice_art, importo, prezzo_netto_listino from cnf"),
                ElementsAre("10|S5|S2|18,62|9,31"));
    user.allow_messages(ui::Answer::no).press("Esc");
}

TEST_F(Configuration, APriceFromTheCostTakesNoDiscount) {
    open();
    user.expect_form("TIMPALF", [&] { user.enter("50"); }).click("v_prezzo_da_costo");
    EXPECT_THAT(components(), ElementsAre("10|A|2|10,5|||21|7|14", "20|B|6|1,5|||9|0,8|4,8"));
    EXPECT_EQ(user.text("v_importo_materiale"), "30,00");
    user.allow_messages().press("Esc");
}

} // namespace
} // namespace zt::test
