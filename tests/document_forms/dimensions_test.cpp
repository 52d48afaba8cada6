#include "forms/details/GGGESDIM.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt::test {
namespace {

/// An order row of a glass pane measured in two dimensions, 120 x 80, with a third one left from before.
class Dimensions : public CompanyTest {
protected:
    Dimensions() {
        add_article(ARC.arcdit, "VETRO",
                    {{"numero_dimensioni", 2},
                     {"label_dimensione1", "larghezza"},
                     {"label_dimensione2", "altezza"},
                     {"label_dimensione3", "spessore"}});
        execute("set foreign_key_checks = 0");
        insert("ovr", {{"progressivo", 1},
                       {"riga", 10},
                       {"art_codice", "VETRO"},
                       {"dimensione1", 120},
                       {"dimensione2", 80},
                       {"dimensione3", 4}});
        article.open();
        rows.open();
    }

    TGESDIM& open(const QString& modulo) {
        auto form = ui::create<TGESDIM>();
        form->art = &article;
        form->tabella_righe = &rows;
        form->modulo = modulo;
        return user.open(std::move(form));
    }

    TMyQuery_zt article{ARC.arcdit, "select * from art where codice = 'VETRO'"};
    TMyQuery_zt rows{ARC.arcdit, "select * from ovr where progressivo = 1 and riga = 10"};
    User user;
};

TEST_F(Dimensions, TheArticlesDimensionsAreWrittenIntoTheRowUnposted) {
    set_company("art_codice_lavorazione_dimensioni", "MOLATURA");
    TGESDIM& form = open("vendita");
    EXPECT_EQ(user.text("v_dimensione1"), "120");
    EXPECT_FALSE(user.control<ui::Edit>("v_dimensione3").tab_stop());
    EXPECT_EQ(user.control("v_dimensione2").label(), "altezza");
    user.enter("125").screenshot("dimensions").press("Ctrl+Enter");
    EXPECT_FALSE(form.tasto_esc);
    EXPECT_TRUE(form.lavorazione);
    EXPECT_EQ(rows.state(), sql::State::edit);
    EXPECT_EQ(rows["dimensione1"].number(), 125);
    EXPECT_EQ(rows["dimensione3"].number(), 0);
    EXPECT_EQ(value("select dimensione1 from ovr"), 120) << "the caller posts it";
}

TEST_F(Dimensions, APurchaseOffersNoProcessingAndEscLeavesTheRow) {
    set_company("art_codice_lavorazione_dimensioni", "MOLATURA");
    TGESDIM& form = open("acquisto");
    EXPECT_FALSE(user.control<ui::CheckBox>("v_generazione_lavorazione").checked());
    EXPECT_FALSE(user.control("v_generazione_lavorazione").enabled());
    user.enter("99").press("Esc");
    EXPECT_TRUE(form.tasto_esc);
    EXPECT_FALSE(form.lavorazione);
    EXPECT_EQ(rows.state(), sql::State::browse);
    EXPECT_EQ(rows["dimensione1"].number(), 120);
}

} // namespace
} // namespace zt::test
