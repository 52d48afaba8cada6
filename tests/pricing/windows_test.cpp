#include "pricing/GGCRELISF.h"
#include "pricing/GGSCONTIPERC.h"
#include "pricing/GGVISLSV.h"
#include "tests/kit/user/user.h"
#include "tests/pricing/fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

class PriceLists : public PricingTest {
protected:
    PriceLists() {
        insert("trl", {{"codice", "R50"}, {"descrizione", "Metà in più"}, {"ricarico", 50}});
        insert("tlv", {{"codice", "NEG"},
                       {"descrizione", "Negozio"},
                       {"tva_codice", "EURO"},
                       {"iva_inclusa", "si"},
                       {"sconto_massimo", 12}});
    }

    TVISLSV& open(const std::function<void(TVISLSV&)>& prepare) {
        auto form = ui::create<TVISLSV>();
        form->art_codice = "A";
        form->data_validita = today();
        prepare(*form);
        return user.open(std::move(form));
    }

    TVISLSV& open_for_update() {
        return open([](TVISLSV& form) {
            form.aggiorna = true;
            form.prezzo = 100;
            form.tsm_codice = "S10";
            form.tsm_codice_art = "S5";
        });
    }

    double number(const QString& name) { return user.control<trznumericedit_zt>(name).number(); }
    static QStringList lists() {
        return rows("select tlv_codice, data_inizio, data_fine, prezzo, tsm_codice from lsv order by 1, 2");
    }

    User user;
};

TEST_F(PriceLists, LinkedListsFollowOneLevelAndKeepTheirPeriodsContiguous) {
    insert("tlvcol", "tlv_codice, tlv_codice_collegato, trl_codice", {{"NEG", "BASE", ""}, {"BASE", "USD", "R50"}});
    add_price("lsv", {{"prezzo", 7}});
    add_price("lsv", {{"tlv_codice", "NEG"}, {"data_inizio", today()}, {"prezzo", 12.2}, {"tsm_codice", "S5"}});
    const auto source = [] { return select("select * from lsv where tlv_codice = 'NEG'"); };
    const TLSVCOL linked;
    linked.crea_listini_collegati(source());
    EXPECT_EQ(lists()[1], "BASE|15/06/2024|31/12/2999|10|S5");

    execute("update lsv set prezzo = 10 where tlv_codice = 'NEG'");
    linked.crea_listini_collegati(source());
    EXPECT_THAT(lists(), ElementsAre("BASE|01/01/2024|14/06/2024|7|", "BASE|15/06/2024|31/12/2999|8,196721|S5",
                                     "NEG|15/06/2024|31/12/2999|10|S5"));

    linked.cancella_listini_collegati(source());
    EXPECT_THAT(lists(), ElementsAre("BASE|01/01/2024|31/12/2999|7|", "NEG|15/06/2024|31/12/2999|10|S5"));
}

TEST_F(PriceLists, ARowIsHandedBackWithOrWithoutVatAsTheCallerNeeds) {
    const auto pick = [&](const QString& with_vat, const QString& keys) -> TVISLSV& {
        TVISLSV& view = open([&](TVISLSV& form) {
            form.modificabile = true;
            form.tipo_documento = "vendite";
            form.listino_con_iva = with_vat;
        });
        user.screenshot("vislsv_view").press(keys);
        return view;
    };
    EXPECT_FALSE(pick("", "Enter Esc").modificato);

    add_price("lsv", {{"prezzo", 10}, {"tsm_codice", "S5"}});
    add_price("lsv", {{"tlv_codice", "NEG"}, {"prezzo", 24.4}});
    const TVISLSV& first = pick("si", "Enter");
    EXPECT_TRUE(first.modificato && !first.is_open());
    EXPECT_EQ(first.prezzo, 12.2);
    EXPECT_EQ(first.tsm_codice_art, "S5");
    EXPECT_EQ(pick("no", "Down Enter").prezzo, 20);
    const TVISLSV& unconverted = pick("", "Down Enter");
    EXPECT_EQ(unconverted.prezzo, 24.4);
    EXPECT_EQ(unconverted.sconto_massimo, 12);

    set_user("importi_vendite", "nascondi");
    user.expect_message("l'utente non può operare con questo programma");
    EXPECT_FALSE(open([](TVISLSV&) {}).is_open());
}

TEST_F(PriceLists, APurchasePriceBecomesANewPeriodOfTheListAndOfItsLinks) {
    execute("update tgm set trl_codice = 'R50'");
    insert("tlvcol", {{"tlv_codice", "BASE"}, {"tlv_codice_collegato", "NEG"}});
    add_price("lsv", {{"prezzo", 120}, {"tum_prezzo", 600}});
    open_for_update();
    EXPECT_EQ(number("v_prezzo_acquisto_netto"), 85.5);
    user.press("Tab");
    EXPECT_EQ(number("v_prezzo_listino"), 128.25);
    user.click("v_prezzo_netto").click("v_tsm_codice");
    EXPECT_EQ(number("v_prezzo_listino"), 150);

    user.expect_form("TSCONTIPERC", [&] { user.enter("20").press("Ctrl+Enter Enter"); }).press("Ctrl+F5");
    EXPECT_EQ(user.focus(), "v_data_inizio");
    EXPECT_EQ(number("v_prezzo_listino_netto"), 120);
    EXPECT_EQ(number("v_tum_prezzo_netto"), 480);
    user.screenshot("vislsv_update").click("v_aggiorna");
    EXPECT_EQ(user.focus(), "v_griglia");
    EXPECT_THAT(lists(), ElementsAre("BASE|01/01/2024|14/06/2024|120|", "BASE|15/06/2024|31/12/2999|150|S20",
                                     "NEG|15/06/2024|31/12/2999|183|S20"));
}

TEST_F(PriceLists, AFirstPriceKeepsItsDecimalsAndNeedsAList) {
    open_for_update();
    user.expect_message("").expect_form<TBASE>([&](TBASE&) { user.press("Esc"); }).click("v_aggiorna");
    EXPECT_EQ(user.focus(), "v_tlv_codice");
    EXPECT_EQ(count("lsv"), 0);

    user.enter("NEG").enter("R50").click("v_aggiorna");
    EXPECT_THAT(lists(), ElementsAre("NEG|15/06/2024|31/12/2999|156,465|"));
}

class PriceDialogs : public PricingTest {
protected:
    QString discount_code(const QString& current, const std::function<void()>& script) {
        auto form = ui::create<TSCONTIPERC>();
        form->tsm_codice = current;
        const auto& dialog = user.open(std::move(form));
        script();
        EXPECT_FALSE(dialog.is_open());
        return dialog.tsm_codice;
    }

    User user;
};

TEST_F(PriceDialogs, PercentagesFindOrCreateTheirCode) {
    EXPECT_EQ(discount_code("S10", [&] { user.enter("15").press("Esc"); }), "S10");
    EXPECT_EQ(discount_code("", [&] { user.enter("15").click("v_conferma"); }), "S15");
    EXPECT_EQ(discount_code("S10",
                            [&] {
                                user.press("Enter Enter").enter("5,5").screenshot("scontiperc");
                                EXPECT_TRUE(user.text("v_tsm_descrizione").startsWith("Sconto non codificato"));
                                user.click("v_conferma");
                            }),
              "0001");
    EXPECT_EQ(discount_code("S10", [&] { user.fill("v_tipo", "maggiorazione").click("v_conferma"); }), "0002");
    EXPECT_THAT(rows("select descrizione, percentuale_totale from tsm where codice < 'A' order by codice"),
                ElementsAre("10+5,5|85,05", "10|110"));

    insert("tsm", "codice, descrizione", {{"0004", "4"}, {"9999", "ultimo"}});
    EXPECT_EQ(crea_tsm("sconto", {33}), "0003");
    EXPECT_EQ(crea_tsm("sconto", {34}), "0005");
    execute("insert into tsm (codice, descrizione) select lpad(seq, 4, '0'), seq from seq_6_to_9998");
    EXPECT_THROW(crea_tsm("sconto", {35}), Error);
}

TEST_F(PriceDialogs, TheListIsHandedBackOnlyWhenThePriceGoesThere) {
    const auto answer = [&](const QString& choice) {
        auto form = ui::create<TCRELISF>();
        form->tla_codice = "STD";
        const auto& dialog = user.open(std::move(form));
        if (choice.isEmpty())
            user.screenshot("crelisf").press("Esc");
        else
            user.fill("v_tipo_aggiornamento", choice).click("BitBtn1");
        return dialog.tipo_aggiornamento + "|" + dialog.tla_codice;
    };
    EXPECT_EQ(answer("listino fornitore"), "fls|");
    EXPECT_EQ(answer("listino di acquisto"), "lsa|STD");
    EXPECT_EQ(answer("nessuno"), "|");
    EXPECT_EQ(answer(""), "|");
}

} // namespace
} // namespace zt::test
