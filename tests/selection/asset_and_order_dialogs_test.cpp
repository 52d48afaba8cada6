#include "platform/ui/registry.h"
#include "selection/GGSELCSP.h"
#include "selection/GGSELOPT.h"
#include "tests/selection/selection_test.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

class AssetAndOrderDialogs : public SelectionTest {
protected:
    /// Shows the dialog registered under `name`, pre-filled with what a caller holds.
    TSELEZIONE& open(const QString& name, const selezione_archivio& held) {
        auto dialog = ui::create_form_as<TSELEZIONE>(name);
        dialog->imposta(held);
        return user.open(std::move(dialog));
    }
};

TEST_F(AssetAndOrderDialogs, AssetsAndAccountsKeepTheirFirstStateWhenShownWhateverTheModes) {
    for (const auto& [dialog, stem, run] :
         {std::tuple{"TSELCSP", "csp_tcl_codice", "zzzz"}, {"TSELGEN", "gen_codice", "zzzzzzzz"}}) {
        SCOPED_TRACE(dialog);
        const QString list = QString("v_%1_lista").arg(stem);
        selezione_archivio held;
        held[stem] = {.modo = "in elenco", .da = "A1", .a = "B1", .lista = {"C1"}};
        open(dialog, held);
        EXPECT_TRUE(enabled(QString("v_da_") + stem));
        EXPECT_TRUE(enabled(QString("v_a_") + stem));
        // The first field has the focus, and so its list.
        EXPECT_EQ(shown(list), stem == QString("gen_codice"));

        // Entering the mode combo shows the list; leaving it settles the values for the mode.
        user.fill(QString("v_selezione_") + stem, "in elenco");
        EXPECT_TRUE(shown(list));
        user.press("Tab");
        EXPECT_EQ(user.text(QString("v_da_") + stem), "");
        EXPECT_EQ(user.text(QString("v_a_") + stem), run);
        EXPECT_THAT(items(list), ElementsAre("C1"));
        user.press("Esc");
    }
}

TEST_F(AssetAndOrderDialogs, NumericAssetCodesAreFilledToEight) {
    set_company("codice_cespite_numerico", "si");
    user.open<TSELCSP>();
    user.fill("v_a_csp_codice", "45").press("Tab");
    EXPECT_EQ(user.text("v_a_csp_codice"), "00000045");
    user.fill("v_a_csp_codice", "").press("Tab");
    EXPECT_EQ(user.text("v_a_csp_codice"), "zzzzzzzz");
    user.fill("v_da_csp_cen_codice", "45").press("Tab");
    EXPECT_EQ(user.text("v_da_csp_cen_codice"), "45");
}

TEST_F(AssetAndOrderDialogs, OrderNumbersAreNumbersOrTheirOpenEnds) {
    auto& dialog = user.open<TSELOPT>();
    EXPECT_THAT(items("v_selezione_opt_codice"), ElementsAre("incluso in", "escluso da", "in elenco", "non in elenco"));
    for (const auto& [field, typed, kept] : {std::tuple{"v_da_opt_codice", "", "0"},
                                             {"v_da_opt_codice", "abc", "0"},
                                             {"v_da_opt_codice", "12", "12"},
                                             {"v_a_opt_codice", "abc", "999999999"},
                                             {"v_a_opt_codice", "", "999999999"},
                                             {"v_a_opt_codice", "40", "40"}}) {
        user.fill(field, typed).press("Tab");
        EXPECT_EQ(user.text(field), kept) << field << " '" << typed << "'";
    }
    // Esc puts the open end in a to-code that is no number.
    user.control<trzedit_zt>("v_a_opt_codice").set_text("x");
    user.press("Esc");
    EXPECT_EQ(read_back(dialog).campo("opt_codice").a, "999999999");
}

TEST_F(AssetAndOrderDialogs, LeavingTheOrderListTurnsWhatIsNoNumberIntoZero) {
    selezione_archivio held;
    held["opt_codice"] = {.modo = "in elenco", .a = "zzzz", .lista = {"12", "x7"}};
    open("TSELOPT", held);
    EXPECT_TRUE(shown("v_opt_codice_lista"));
    user.fill("v_opt_codice_lista", "12").press("Tab");
    EXPECT_THAT(items("v_opt_codice_lista"), ElementsAre("0", "12"));
    EXPECT_EQ(user.text("v_opt_codice_lista"), "12");
}

} // namespace
} // namespace zt::test
