#include "production/GGFORMULADSB.h"
#include "production/formula.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

class FormulaDialog : public CompanyTest {
protected:
    FormulaDialog() {
        add_article(ARC.arcdit, "TAVOLO");
        insert("arv", "art_codice, variabile, descrizione",
               {{"TAVOLO", "L", "lunghezza"}, {"TAVOLO", "H", "altezza"}, {"ALTRO", "X", "non sua"}});
    }

    /// What the dialog gives back after `script`, which must close it.
    std::optional<QString> ask(const QString& formula, const std::function<void()>& script, bool view = false) {
        user.expect_form<TFORMULADSB>([&](TFORMULADSB&) { script(); });
        return chiedi_formula_distinta(ARC.arcdit, "TAVOLO", formula, view);
    }

    User user;
};

TEST_F(FormulaDialog, TheArticlesVariablesAreProposedAndEnterGoesFromValueToValue) {
    const auto typed = ask("", [&] {
        EXPECT_EQ(user.focus(), "v_formula");
        EXPECT_THAT(texts(*user.control<ui::DataGrid>("v_griglia_righe").dataset()),
                    ElementsAre("H|altezza", "L|lunghezza"));
        EXPECT_EQ(user.text("v_formula"), "H= ;L= ;");
        user.type("0,8").press("Enter").type("1,2").screenshot("formuladsb");
        // Past the last value Enter stays where it is, and does not leave the field.
        user.press("Enter").type("0");
        EXPECT_EQ(user.focus(), "v_formula");
        user.press("Ctrl+Enter");
    });
    ASSERT_EQ(typed, "H= 0,8;L= 1,20;");
    EXPECT_EQ(valuta_formula(lega_variabili("L*H", leggi_variabili_formula(*typed))), 0.96);

    // A text already there is left as it is, and shown only when the order may not change.
    EXPECT_EQ(ask("L=2;", [&] { user.press("Ctrl+Enter"); }), "L=2;");
    EXPECT_EQ(ask(
                  "",
                  [&] {
                      EXPECT_TRUE(user.control<trzedit_zt>("v_formula").read_only());
                      EXPECT_EQ(user.text("v_formula"), "");
                      user.click("v_conferma");
                  },
                  true),
              "");
}

TEST_F(FormulaDialog, ConfermaRefusesAnUnendedTextAndEveryValueThatIsNoNumber) {
    const auto typed = ask("L=1;", [&] {
        user.expect_message(R"(la formula deve terminare con il carattere ";" (punto e virgola))");
        user.fill("v_formula", "A=1;B=2").click("v_conferma");
        user.expect_message("valore assegnato all'espressione B=x; non corretto")
            .expect_message("valore assegnato all'espressione  C; non corretto");
        user.fill("v_formula", "A=1;B=x; C;D=;").click("v_conferma");
        EXPECT_EQ(user.focus(), "v_formula");
        user.fill("v_formula", "A=-1,5;B = +2.5 ;").click("v_conferma");
    });
    EXPECT_EQ(typed, "A=-1,5;B = +2.5 ;");

    EXPECT_EQ(ask("L=1;", [&] { user.fill("v_formula", "").press("Ctrl+Enter"); }), "") << "no variables at all";
    EXPECT_EQ(ask("L=1;", [&] { user.fill("v_formula", "L=2;").press("Esc"); }), std::nullopt);
    EXPECT_EQ(ask("L=1;", [&] { user.fill("v_formula", "L=2;").click("v_annulla"); }), std::nullopt);
}

} // namespace
} // namespace zt::test
