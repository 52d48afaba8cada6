#include "forms/details/GGCARMIMA.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt::test {
namespace {

using ::testing::ElementsAre;

/// The purchase of two second-hand goods on the journal row 40/2 of 1,000.00; B3 was sold already.
class MarginScheme : public CompanyTest {
protected:
    MarginScheme() {
        insert("bima", "codice, descrizione1", {{"B1", "orologio"}, {"B2", "quadro"}, {"B3", "vaso"}});
        insert("mima", {{"progressivo", 900},
                        {"pnr_progressivo", 9},
                        {"pnr_riga", 1},
                        {"bima_codice", "B3"},
                        {"sezione_iva", "vendite"}});
        insert("tiv", {{"codice", "MAR"}, {"descrizione", "margine"}, {"escluso_iva_del_margine_analitica", "si"}});
    }

    TCARMIMA& open(double cambio = 1, double importo_valuta = 0) {
        auto form = ui::create<TCARMIMA>();
        form->codice = Variant::List{40, 2};
        form->importo = 1000;
        form->importo_valuta = importo_valuta;
        form->cambio = cambio;
        form->tipo_documento = "fattura";
        form->sezione_iva = "acquisti";
        form->numero_documento = 12;
        form->tiv_codice = "MAR";
        return user.open(std::move(form));
    }

    static QStringList splits() {
        return rows("select bima_codice, importo, importo_valuta, tipo_documento, numero_documento, segno from mima "
                    "where pnr_progressivo = 40 order by progressivo");
    }

    User user;
};

TEST_F(MarginScheme, TheFirstSplitTakesTheRowAndABalanceCountsNothingTwice) {
    open();
    user.press("Ins").enter("B1");
    EXPECT_EQ(user.text("v_importo"), "1000");
    user.press("F11");
    EXPECT_EQ(user.focus(), "v_griglia");
    EXPECT_THAT(splits(), ElementsAre("B1|1000|1000|fattura|12|1"));

    user.press("Tab").enter("B1").fill("v_importo", "600").press("Tab");
    EXPECT_EQ(user.text("v_importo_valuta"), "600,00") << "without a currency it follows the amount";
    EXPECT_FALSE(user.control<ui::Edit>("v_importo_valuta").tab_stop());
    user.press("Ctrl+Enter Ins").enter("B2").fill("v_importo", "1").press("F11");
    user.screenshot("margin_scheme").press("Esc");
    EXPECT_THAT(splits(), ElementsAre("B1|600|600|fattura|12|1", "B2|400|400|fattura|12|1"));
    EXPECT_EQ(value("select tiv_codice from bima where codice = 'B2'"), "MAR");
}

TEST_F(MarginScheme, ACurrencyAmountIsConvertedAndASoldGoodAsks) {
    execute("update bima set tiv_codice = 'X' where codice = 'B3'");
    open(1.25, 1250);
    user.press("Ins").expect_message("il bene è stato venduto", ui::Answer::no).enter("B3");
    EXPECT_EQ(user.focus(), "v_bima_codice");
    user.expect_message("il bene è stato venduto").press("Enter");
    user.fill("v_importo_valuta", "125").press("Tab");
    EXPECT_EQ(user.text("v_importo"), "100,00");
    user.press("Ctrl+Enter");
    user.expect_message("è diverso da quello sulla riga del movimento contabile", ui::Answer::no).press("Esc");
    EXPECT_EQ(user.focus(), "v_griglia");
    user.expect_message("è diverso da quello sulla riga del movimento contabile").press("Esc");
    EXPECT_THAT(splits(), ElementsAre("B3|100|125|fattura|12|1"));
}

} // namespace
} // namespace zt::test
