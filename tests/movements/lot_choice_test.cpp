#include "documents/postings/ZZLIBRERIE.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "warehouse/GGSCELTM.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// Article L has lot NEAR (5 in stock, expiring in 10 days), FAR (10, in 40 days), EMPTY (none, in 5 days, closed)
/// and NEW (none, in 60 days).
class LotChoice : public CompanyTest {
protected:
    LotChoice() {
        add_article(ARC.arcdit, "L", {{"lotti", "si"}});
        lot("NEAR", 10, 5);
        lot("FAR", 40, 10);
        lot("EMPTY", 5, 0);
        lot("NEW", 60, 0);
        execute("update lot set chiuso = 'si' where lotto = 'EMPTY'");
    }

    static void lot(const QString& code, int days, double stock) {
        insert("lot", {{"art_codice", "L"}, {"lotto", code}, {"data_scadenza", today() + days}});
        if (stock != 0)
            crea_movimenti_lotti({"movimenti magazzino", 900, days},
                                 {.art_codice = "L",
                                  .tma_codice = "SEDE",
                                  .esistenza = "incrementa",
                                  .data_registrazione = today(),
                                  .quantita = stock},
                                 {.lotto = code});
    }

    /// Opens the choice for a row of `causale` with that lot and quantity, and runs `script` in it.
    TSCELTM& choose(const QString& causale, const QString& lotto, double quantita,
                    const std::function<void()>& script) {
        auto form = ui::create<TSCELTM>();
        form->art_codice = "L";
        form->tma_codice = "SEDE";
        form->tmo_codice = causale;
        form->lotto = lotto;
        form->quantita = quantita;
        form->cifre_decimali_quantita = 2;
        TSCELTM& shown = user.open(std::move(form));
        script();
        return shown;
    }

    QStringList listed() const {
        const auto& grid = user.control<ui::DataGrid>("v_griglia");
        QStringList lots;
        for (int row = 0; row < grid.dataset()->record_count(); ++row)
            lots << grid.cell_text(row, 0);
        return lots;
    }

    User user;
};

TEST_F(LotChoice, ProposesTheOpenLotThatExpiresFirstAndTakesAQuantityTypedForThePassedLot) {
    const TSCELTM& proposed = choose("VEN", "", 3, [&] {
        EXPECT_THAT(listed(), ElementsAre("NEAR", "FAR", "NEW"));
        EXPECT_EQ(user.focus(), "v_griglia");
        EXPECT_EQ(user.text("v_lotto"), "NEAR");
        user.screenshot("sceltm").press("Down Enter");
        EXPECT_EQ(user.focus(), "v_quantita");
        user.enter("4").press("Ctrl+Enter Enter");
    });
    EXPECT_FALSE(proposed.is_open());
    EXPECT_EQ(proposed.lotto, "FAR");
    EXPECT_EQ(proposed.quantita, 4);

    const TSCELTM& same_lot = choose("VEN", "FAR", 3, [&] {
        user.fill("v_quantita", "2,506").press("Tab");
        user.click("v_conferma");
    });
    EXPECT_EQ(same_lot.lotto, "FAR");
    EXPECT_EQ(same_lot.quantita, 2.51);

    const TSCELTM& left = choose("VEN", "FAR", 3, [&] { user.press("Down").fill("v_quantita", "9").press("Esc"); });
    EXPECT_EQ(left.lotto, "FAR");
    EXPECT_EQ(left.quantita, 3);
}

TEST_F(LotChoice, AnUnloadTakesOnlyAListedLotAndAsksBeforeTakingMoreThanItsStock) {
    const TSCELTM& unload = choose("VEN", "", 3, [&] {
        user.fill("v_lotto", "OTHER").expect_message("codice inesistente\rlotto selezionato").press("Tab");
        EXPECT_EQ(user.focus(), "v_lotto");
        user.enter(" FAR").enter("12");
        user.expect_message("la quantità utilizzata è maggiore dell'esistenza del lotto", ui::Answer::no)
            .press("Enter");
        EXPECT_EQ(user.focus(), "v_griglia");
        user.expect_message("maggiore dell'esistenza").click("v_conferma");
    });
    EXPECT_EQ(unload.lotto, "FAR");
    EXPECT_EQ(unload.quantita, 12);

    const TSCELTM& more_of_the_same = choose("VEN", "NEAR", 3, [&] {
        user.fill("v_quantita", "6").expect_message("maggiore dell'esistenza", ui::Answer::no).click("v_conferma");
        user.press("Esc");
    });
    EXPECT_EQ(more_of_the_same.quantita, 3);

    const TSCELTM& load = choose("ACQ", "", 3, [&] {
        EXPECT_EQ(user.focus(), "v_lotto");
        user.fill("v_lotto", "OTHER").expect_message("lotto selezionato").press("Tab");
        EXPECT_EQ(user.focus(), "v_quantita");
        user.enter("12").click("v_conferma");
    });
    EXPECT_EQ(load.lotto, "OTHER");
    EXPECT_EQ(load.quantita, 12);

    choose("ACQ", "", 3, [&] {
        user.fill("v_lotto", "").expect_message("non è stato selezionato il lotto").click("v_conferma");
        EXPECT_EQ(user.focus(), "v_griglia");
        user.press("Esc");
    });
}

TEST_F(LotChoice, FiltersAndTitlesChooseWhatIsListedAndInWhichOrder) {
    choose("VEN", "NEW", 1, [&] {
        EXPECT_EQ((*user.control<ui::DataGrid>("v_griglia").dataset())["lotto"].text(), "NEW");
        user.fill("v_esistenza_lotti", "a zero");
        EXPECT_THAT(listed(), ElementsAre("NEW"));
        user.fill("v_chiuso_lotti", "chiusi");
        EXPECT_THAT(listed(), ElementsAre("EMPTY"));
        user.fill("v_esistenza_lotti", "esistenti");
        EXPECT_THAT(listed(), ElementsAre());
        user.fill("v_esistenza_lotti", "tutti").fill("v_chiuso_lotti", "tutti");
        auto& grid = user.control<ui::DataGrid>("v_griglia");
        user.click_title(grid, 0);
        EXPECT_THAT(listed(), ElementsAre("EMPTY", "FAR", "NEAR", "NEW"));
        EXPECT_NE(grid.column(0).title_color, grid.column(3).title_color);
        user.click_title(grid, 2);
        EXPECT_THAT(listed(), ElementsAre("EMPTY", "NEW", "NEAR", "FAR"));
        user.click_title(grid, 1);
        EXPECT_THAT(listed(), ElementsAre("EMPTY", "NEW", "NEAR", "FAR")) << "descriptions are not sorted";
        user.press("Esc");
    });
}

} // namespace
} // namespace zt::test
