#include "core/sessione.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "production/GGGESORDP.h"
#include "production/GGSTOORDP.h"
#include "production/GGSTOORDP01.h"
#include "production/storno_evasione.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/production/set_ups.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Order 1 of 10 tables TAV, 6 produced: row 1 of A (lots) for 20 with 12 used and 5 prepared from lot L1, row 2 of
/// B for 10 with 6 used and 4 prepared. All in SEDE.
class Chiusura : public CompanyTest {
protected:
    Chiusura() {
        add_article(ARC.arcdit, "TAV");
        add_article(ARC.arcdit, "A", {{"lotti", "si"}});
        add_article(ARC.arcdit, "B");
        insert("opt", {{"progressivo", 1},
                       {"numero_documento", 5},
                       {"data_documento", today()},
                       {"top_codice", "ORDP"},
                       {"art_codice", "TAV"},
                       {"quantita", 10},
                       {"quantita_evasa", 6},
                       {"situazione", "evaso parziale"},
                       {"tmo_codice_finiti", "CPRO"},
                       {"tma_codice_finiti", "SEDE"},
                       {"tmo_codice_materie_prime", "SPRO"},
                       {"tma_codice_materie_prime", "SEDE"}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, quantita_evasa, quantita_approntata",
               {{1, 1, "A", "SEDE", 20, 12, 5}, {1, 2, "B", "SEDE", 10, 6, 4}});
        insert("lot", {{"art_codice", "A"}, {"lotto", "L1"}});
        crea_movimenti_lotti({"movimenti magazzino", 900, 1},
                             {.art_codice = "A",
                              .tma_codice = "SEDE",
                              .esistenza = "incrementa",
                              .data_registrazione = today(),
                              .quantita = 30},
                             {.lotto = "L1"});
        add_prepared_lot(1, 1, "A", "L1", 5);
    }

    static QStringList approntato() {
        return rows("select art_codice, approntato from mag where tma_codice = 'SEDE' and art_codice in ('A', 'B')"
                    " order by art_codice");
    }

    /// The order in the form, back on its key panel as after reading it.
    TGESORDP& apri_ordine() {
        auto& form = user.open<TGESORDP>();
        user.fill("v_progressivo", "1").press("Ctrl+Enter").press("Esc");
        return form;
    }

    User user;
};

TEST_F(Chiusura, ClosingEndsTheOrderAndFreesWhatItsRowsHadPrepared) {
    ASSERT_THAT(approntato(), ElementsAre("A|5", "B|4"));
    TGESORDP& form = apri_ordine();
    user.screenshot("gesordp");
    user.click("v_evasione_saldo");
    EXPECT_THAT(rows("select situazione, quantita_evasa from opt"), ElementsAre("evaso|6"));
    EXPECT_THAT(rows("select situazione, quantita_approntata from opr order by riga"),
                ElementsAre("evaso|0", "evaso|0"));
    EXPECT_EQ(count("ltm where esistenza = 'approntato'"), 0);
    EXPECT_EQ(value("select approntato from ltp where art_codice = 'A' and lot_codice = 'L1'"), 0);
    EXPECT_THAT(approntato(), ElementsAre("A|0", "B|0"));
    EXPECT_EQ(form.tabella["situazione"].text(), "evaso");
    EXPECT_FALSE(user.control<ui::ToolButton>("v_evasione_saldo").enabled());
}

TEST_F(Chiusura, AnOrderThatAnotherUserHasClosedMeanwhileIsLeftAsItIs) {
    apri_ordine();
    execute("update opt set situazione = 'evaso' where progressivo = 1");
    user.expect_message("l'ordine di produzione 1 è ora evaso: un altro utente lo ha modificato, non può essere"
                        " chiuso");
    user.expect_message("la transazione non è stata completata correttamente");
    user.click("v_evasione_saldo");
    EXPECT_THAT(rows("select quantita_approntata from opr order by riga"), ElementsAre("5", "4"));
    EXPECT_EQ(count("ltm where esistenza = 'approntato'"), 1);
}

/// Loads of order 1 made by hand, each the finished-goods row of a fulfilment, days apart.
class SceltaStorno : public Chiusura {
protected:
    static void carico(int progressivo, int giorni, double quantita) {
        insert("mmt", {{"progressivo", progressivo},
                       {"tmo_codice", "CPRO"},
                       {"tma_codice", "SEDE"},
                       {"data_registrazione", today() - giorni},
                       {"ese_codice", sessione.esercizio_corrente},
                       {"documento_origine", "ordini produzione"},
                       {"doc_progressivo_origine", 1},
                       {"opt_progressivo", 1}});
        insert("mmr", {{"progressivo", progressivo},
                       {"riga", 1},
                       {"art_codice", "TAV"},
                       {"tma_codice", "SEDE"},
                       {"quantita", quantita},
                       {"quantita_entrate", quantita}});
    }

    /// Presses "storno evasione", with `nella_scelta` working in the choice when it is to open, and says what STOORDP
    /// was opened with: order and movement; empty when `apre` is false and it was not opened.
    QString storno(const std::function<void()>& nella_scelta, bool apre = true) {
        QString aperto;
        if (nella_scelta)
            user.expect_form<TSTOORDP01>([&](TSTOORDP01&) { nella_scelta(); });
        if (apre)
            user.expect_form<TSTOORDP>([&](TSTOORDP& stoordp) {
                aperto = QString("%1|%2").arg(stoordp.progressivo).arg(stoordp.mmt_progressivo);
                user.screenshot("stoordp").press("Esc");
            });
        user.click("v_storno_evasione");
        return aperto;
    }
};

TEST_F(SceltaStorno, OneFulfilmentIsReversedWithoutAskingWhich) {
    carico(50, 3, 6);
    apri_ordine();
    EXPECT_EQ(storno({}), "1|0");
}

TEST_F(SceltaStorno, OnAFulfilledOrderOnlyTheLatestOrAllMayBeChosen) {
    carico(50, 3, 2);
    carico(52, 2, 2);
    carico(51, 1, 6);
    execute("update opt set situazione = 'evaso', quantita_evasa = 10");
    apri_ordine();
    const auto& griglia = [&]() -> ui::DataGrid& { return user.control<ui::DataGrid>("v_griglia"); };

    // The oldest is refused and the dialog stays; Esc then answers none.
    EXPECT_EQ(storno(
                  [&] {
                      EXPECT_EQ(griglia().dataset()->record_count(), 3);
                      user.click_cell(griglia(), 0);
                      user.expect_message(
                          "va stornata prima l'ultima produzione effettuata oppure tutta la produzione");
                      user.press("Enter");
                      user.press("Esc");
                  },
                  false),
              "");
    EXPECT_EQ(storno([&] {
                  user.click_cell(griglia(), 2);
                  user.press("Enter");
              }),
              "1|51");
    EXPECT_EQ(storno([&] { user.screenshot("stoordp01").click("v_storna_tutto"); }), "1|0");
    EXPECT_EQ(storno([&] { user.click("v_esci"); }, false), "");
}

TEST_F(SceltaStorno, APartlyFulfilledOrderTakesAnyOneAndAnOrderWithoutLoadsShowsAnEmptyList) {
    carico(50, 3, 2);
    carico(52, 2, 4);
    apri_ordine();
    EXPECT_EQ(storno([&] {
                  user.click_cell(user.control<ui::DataGrid>("v_griglia"), 0);
                  user.click("v_storna_riga");
              }),
              "1|50");

    execute("delete from mmr");
    EXPECT_EQ(storno(
                  [&] {
                      EXPECT_EQ(user.control<ui::DataGrid>("v_griglia").dataset()->record_count(), 0);
                      user.press("Esc");
                  },
                  false),
              "");
}

} // namespace
} // namespace zt::test
