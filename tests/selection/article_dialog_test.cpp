#include "selection/GGSELART.h"
#include "selection/ZZSELEZIONE.h"
#include "tests/selection/selection_test.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

class ArticleDialog : public SelectionTest {
protected:
    ~ArticleDialog() override { filtro_extra = {}; }
};

TEST_F(ArticleDialog, NumericArticleCodesAreFilledOrCutToNine) {
    set_company("codice_articolo_numerico", "si");
    user.open<TSELART>();
    for (const char* to : {"v_da_art_codice", "v_a_art_codice"}) {
        for (const auto& [typed, kept] :
             {std::pair{"123", "000000123"}, {"123456789012", "123456789"}, {"A1", "0000000A1"}}) {
            user.fill(to, typed).press("Tab");
            EXPECT_EQ(user.text(to), kept) << to << " " << typed;
        }
    }
    user.fill("v_da_art_codice", "").press("Tab");
    EXPECT_EQ(user.text("v_da_art_codice"), "");
    user.fill("v_a_art_codice", "").press("Tab");
    EXPECT_EQ(user.text("v_a_art_codice"), QString(20, 'z'));
    // The supplier's code is no article code.
    user.fill("v_da_art_frn_codice", "12").press("Tab");
    EXPECT_EQ(user.text("v_da_art_frn_codice"), "12");

    set_company("codice_articolo_numerico", "no");
    user.fill("v_da_art_codice", "123").press("Tab");
    EXPECT_EQ(user.text("v_da_art_codice"), "123");
}

TEST_F(ArticleDialog, TheSelectionShowsWhatTheCallerHoldsAndReadsItBackAfterEsc) {
    selezione_archivio held;
    held["art_tgm_codice"] = {.modo = "in elenco", .a = "zzzz", .lista = {"G3", "G1", "G2"}};
    held["art_descrizione"] = {.modo = "contiene", .da = "vite"};
    held.spunte["escludi_obsoleti"] = true;
    user.expect_form<TSELART>([&](TSELART& dialog) {
        EXPECT_EQ(dialog.find<ui::GroupBox>("v_SELART")->caption(), "selezione articoli");
        EXPECT_TRUE(shown("v_art_tgm_codice_lista"));
        EXPECT_EQ(user.text("v_art_tgm_codice_lista"), "G1");
        EXPECT_EQ(user.control("v_art_tgm_codice_lista").hint(), "elementi selezionati [Ins=seleziona Canc=cancella]");
        EXPECT_FALSE(enabled("v_a_art_tgm_codice"));
        EXPECT_FALSE(enabled("v_a_art_descrizione"));
        EXPECT_TRUE(user.control<ui::CheckBox>("v_escludi_obsoleti").checked());
        user.screenshot("selart").fill("v_da_art_tmr_codice", "M1").press("Esc");
    });
    selezione_articoli(held);
    EXPECT_TRUE(held.tasto_escape);
    EXPECT_TRUE(held.eseguito);
    EXPECT_TRUE(held.escludi_obsoleti());
    EXPECT_EQ(held.campo("art_tgm_codice"), (criteri_selezione{"in elenco", "", "zzzz", {"G1", "G2", "G3"}}));
    EXPECT_EQ(held.campo("art_descrizione"), (criteri_selezione{"contiene", "vite", "", {}}));
    EXPECT_EQ(held.campo("art_tmr_codice"), (criteri_selezione{"incluso in", "M1", "zzzz", {}}));
    EXPECT_EQ(held.campo("art_codice").a, QString(20, 'z'));

    // The extra dialog follows even after Esc, and leaving it with Esc too still sets its (empty) conditions.
    set_company("selart_filtro_extra", "si");
    filtro_extra.articoli = "and art.tsa_codice = 'S1'";
    user.expect_form<TSELART>([&](TSELART&) { user.click("v_conferma"); });
    user.expect_form<TSELART01>([&](TSELART01& extra) {
        EXPECT_TRUE(extra.filtro_extra.isEmpty());
        user.press("Esc");
    });
    selezione_articoli(held);
    EXPECT_FALSE(held.tasto_escape);
    EXPECT_EQ(filtro_extra.articoli, "");
}

TEST_F(ArticleDialog, AFixedCodeAsksNothingAndOpensEveryOtherField) {
    selezione_archivio held;
    held["art_codice"] = {.modo = "in elenco", .lista = {"A1"}};
    held["art_tub_codice"] = {.modo = "non in elenco", .lista = {"U1"}};
    held.spunte["escludi_obsoleti"] = true;
    held.tasto_escape = true;
    selezione_articoli(held, "X1");
    EXPECT_EQ(held.campo("art_codice"), (criteri_selezione{"incluso in", "X1", "X1", {}}));
    EXPECT_EQ(held.campo("art_tub_codice"), (criteri_selezione{"incluso in", "", "zzzz", {}}));
    EXPECT_EQ(held.campo("art_frn_codice").a, QString(8, 'z'));
    EXPECT_EQ(held.campo("art_descrizione").a, QString(30, 'z'));
    EXPECT_EQ(held.campo("art_codice_alternativo").a, QString(30, 'z'));
    EXPECT_FALSE(held.escludi_obsoleti());
    EXPECT_FALSE(held.tasto_escape);
    EXPECT_TRUE(held.eseguito);

    set_company("selart_filtro_extra", "si");
    user.expect_form<TSELART01>([&](TSELART01& extra) {
        extra.filtro_extra = "and art.tsa_codice = 'S1'";
        user.click("v_conferma");
    });
    selezione_articoli(held, "X1");
    EXPECT_EQ(filtro_extra.articoli, "and art.tsa_codice = 'S1'");

    // Without the setting, the extra conditions of an earlier selection stay.
    set_company("selart_filtro_extra", "no");
    selezione_articoli(held, "X2");
    EXPECT_EQ(filtro_extra.articoli, "and art.tsa_codice = 'S1'");
    EXPECT_THAT(held.campo("art_codice").lista, ElementsAre());
}

} // namespace
} // namespace zt::test
