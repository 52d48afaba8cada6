#include "documents/postings/ZZLIBRERIE.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Supplier S, who sells article A less 10 % (S10), and the shop's list NEG, which includes VAT and is marked up by
/// 45 %, rounded to 0.10 up to 10 euro. The list BASE has no mark-up and is not updated, but follows NEG.
class LoadPrices : public CompanyTest {
protected:
    LoadPrices() {
        add_article(ARC.arcdit, "A");
        add_supplier(ARC.arcdit, "S", {{"tla_codice", "BASE"}});
        insert("tsm", {{"codice", "S10"}, {"percentuale_01", 10}, {"percentuale_totale", 90}});
        insert("trl", {{"codice", "R45"}, {"ricarico", 45}, {"limite_01", 10}, {"valore_01", 0.1}});
        insert("tlv", {{"codice", "NEG"}, {"tva_codice", "EURO"}, {"iva_inclusa", "si"}, {"trl_codice", "R45"}});
        insert("tlvcol", {{"tlv_codice", "NEG"}, {"tlv_codice_collegato", "BASE"}});
    }

    listino_aggiornato load(double price, const QString& upkeep = "listino fornitori") const {
        return aggiorna_listini_da_acquisto({.frn_codice = "S",
                                             .art_codice = "A",
                                             .tsm_codice = "S10",
                                             .prezzo = price,
                                             .prezzo_base = price,
                                             .data = day,
                                             .tla_codice = "BASE",
                                             .aggiorna_listini_acquisti = upkeep,
                                             .aggiorna_listini_vendita = "si",
                                             .usa_prezzo_lordo_listini_vendita = "no"});
    }

    static QStringList supplier_prices() {
        return rows("select data_inizio, data_fine, prezzo, tsm_codice from fls where ts3_codice = ''"
                    " order by data_inizio");
    }
    static QStringList sales_prices() {
        return rows("select tlv_codice, data_inizio, data_fine, prezzo from lsv order by tlv_codice, data_inizio");
    }
    static QStringList purchase_prices() {
        return rows("select tla_codice, data_inizio, data_fine, prezzo from lsa order by tla_codice, data_inizio");
    }

    const Date day = today();
    User user;
};

TEST_F(LoadPrices, ALoadBecomesTheSuppliersPriceAndTheShopsMarkedUpPrice) {
    insert("fls", {{"progressivo", 900},
                   {"frn_codice", "S"},
                   {"art_codice", "A"},
                   {"data_inizio", day - 30},
                   {"data_fine", data_fine_illimitata},
                   {"prezzo", 5.9}});
    insert("fls", {{"progressivo", 901},
                   {"frn_codice", "S"},
                   {"art_codice", "A"},
                   {"ts3_codice", "0"},
                   {"data_inizio", day - 10},
                   {"data_fine", data_fine_illimitata},
                   {"prezzo", 5}});
    const listino_aggiornato written = load(6.2);
    EXPECT_TRUE(written.scritto);
    EXPECT_EQ(written.tipo_aggiornamento, "fls");
    EXPECT_EQ(written.codice, (Variant::List{"S", "A", day}));
    EXPECT_THAT(supplier_prices(),
                ElementsAre((day - 30).text() + "|" + (day - 1).text() + "|5,9|", day.text() + "|31/12/2999|6,2|S10"));
    EXPECT_EQ(value("select data_fine from fls where progressivo = 901"), data_fine_illimitata)
        << "the price of a discount category is another series";
    // 6.20 less 10 % is 5.58, marked up 8.091, rounded 8.10, with VAT 9.88.
    const QStringList marked_up = {"BASE|" + day.text() + "|31/12/2999|8,098361",
                                   "NEG|" + day.text() + "|31/12/2999|9,88"};
    EXPECT_EQ(sales_prices(), marked_up);

    EXPECT_FALSE(load(6.2).scritto) << "the same price and discount";

    user.expect_message("il listino fornitore [S] dell'articolo [A] esiste già in data odierna\rlo si vuole "
                        "sovrascrivere?",
                        ui::Answer::no);
    EXPECT_FALSE(load(7).scritto);
    EXPECT_EQ(sales_prices(), marked_up);

    user.expect_message("esiste già in data odierna");
    EXPECT_TRUE(load(7).scritto);
    EXPECT_EQ(supplier_prices().back(), day.text() + "|31/12/2999|7|S10");
    EXPECT_EQ(sales_prices().back(), "NEG|" + day.text() + "|31/12/2999|11,1") << "7 less 10 %, marked up, rounded";
}

TEST_F(LoadPrices, APurchaseListPriceIsChosenOrGivenAndAStandardCostGoesNoFurther) {
    user.expect_form("TCRELISF", [&] { user.fill("v_tipo_aggiornamento", "listino di acquisto").click("BitBtn1"); });
    const listino_aggiornato chosen = load(6.2, "nessuno");
    EXPECT_EQ(chosen.tipo_aggiornamento, "lsa");
    EXPECT_EQ(chosen.codice, (Variant::List{"A", "BASE", day}));
    EXPECT_THAT(purchase_prices(), ElementsAre("BASE|" + day.text() + "|31/12/2999|6,2"));

    user.expect_message("il listino acquisti [BASE]  dell'articolo [A] esiste già", ui::Answer::no);
    EXPECT_FALSE(load(6.5, "listino acquisti").scritto);

    user.expect_form("TCRELISF", [&] { user.press("Esc"); });
    EXPECT_FALSE(load(6.5, "nessuno").scritto);

    user.expect_form("TCRELISF", [&] { user.click("BitBtn1"); });
    EXPECT_EQ(load(6.5, "nessuno").tipo_aggiornamento, "fls");
    EXPECT_EQ(supplier_prices(), QStringList{day.text() + "|31/12/2999|6,5|S10"});
    EXPECT_EQ(count("lsv where tlv_codice = 'NEG' and prezzo = 10.37"), 1) << "the supplier's list gives the currency";

    execute("delete from lsv");
    const listino_aggiornato standard = load(6.5, "costo standard");
    EXPECT_FALSE(standard.scritto);
    EXPECT_EQ(standard.tipo_aggiornamento, "standard");
    EXPECT_THAT(purchase_prices(),
                ElementsAre("BASE|" + day.text() + "|31/12/2999|6,2", "STD|" + day.text() + "|31/12/2999|6,5"));
    EXPECT_THAT(sales_prices(), IsEmpty());

    set_company("tla_codice_costo_standard", "");
    user.expect_message("manca il codice listino corrispondente in anagrafica ditta");
    load(7, "costo standard");
    EXPECT_EQ(count("lsa"), 2);
}

TEST_F(LoadPrices, TheMarkUpOfTheListOrOfTheArticlesGroupsRoundsByItsBands) {
    insert("trl", {{"codice", "R30"}, {"ricarico", 30}, {"limite_01", 50}, {"valore_01", 0.5}});
    insert("trl", {{"codice", "R0"}, {"ricarico", 30}, {"limite_01", 50}});
    execute("update tlv set trl_codice = '' where codice = 'NEG'");
    execute("update tlv set aggiornamento_automatico = 'no' where codice = 'BASE'");
    execute("delete from tlvcol");
    struct Case {
        double cost;
        const char* purchase_vat;
        const char* group_mark_up;
        const char* price;
    };
    const Case cases[] = {
        {10, "no", "R30", "15,86"},   // 13.00 with VAT
        {10.1, "no", "R30", "15,86"}, // 13.13 rounded to 13.00
        {12.2, "si", "R30", "15,86"}, // 10.00 without the purchase VAT
        {10.1, "no", "R0", "16,02"},  // 13.13 is left as it is, and rounded with VAT
    };
    for (const auto& [cost, purchase_vat, group_mark_up, price] : cases) {
        execute("delete from lsv");
        execute("delete from fls");
        execute("update tla set iva_inclusa = :vat where codice = 'BASE'", purchase_vat);
        execute("update tgm set trl_codice = :trl", group_mark_up);
        aggiorna_listini_da_acquisto({.frn_codice = "S",
                                      .art_codice = "A",
                                      .prezzo = cost,
                                      .prezzo_base = cost,
                                      .data = day,
                                      .tla_codice = "BASE",
                                      .aggiorna_listini_acquisti = "listino fornitori",
                                      .aggiorna_listini_vendita = "si"});
        EXPECT_THAT(sales_prices(), ElementsAre("NEG|" + day.text() + "|31/12/2999|" + price)) << cost;
    }

    execute("delete from fls");
    execute("delete from lsv");
    execute("update tgm set trl_codice = 'NONE'");
    user.expect_message("il programma GESLSV non fa parte di questa installazione");
    EXPECT_TRUE(load(10).scritto);
    EXPECT_THAT(sales_prices(), ElementsAre("NEG|" + day.text() + "|31/12/2999|0")) << "priced by hand";
}

} // namespace
} // namespace zt::test
