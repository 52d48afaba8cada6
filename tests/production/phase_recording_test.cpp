#include "lookup/GGVIS.h"
#include "lookup/GGVISBASE.h"
#include "platform/base/error.h"
#include "production/GGDDTLAVFAS.h"
#include "production/GGEVAFAS.h"
#include "production/GGGESDIPMAC.h"
#include "production/GGGESDIPTEMP.h"
#include "production/GGGESORDP.h"
#include "production/GGORDLAVFAS.h"
#include "production/avanzamento_fasi.h"
#include "selection/GGSELCMS.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/kit/users/users.h"
#include "tests/production/set_ups.h"

#include <optional>

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Order 1 for 10 TAV, of the kind FAS that follows its phases with employee and machine on the terminals and warns at
/// 10 % and 50 % over the planned time. Phase 1 TOR (sequence 10, 20 minutes, 2 a piece) then phase 2 VER (sequence
/// 20, 10 minutes), both in house on machine M1; D1 is the user's employee. The clock stands at 8:00.
class PhaseRecording : public CompanyTest {
protected:
    PhaseRecording() {
        clock.emplace(DateTime(Date(2026, 12, 29), 8));
        add_article(ARC.arcdit, "TAV");
        insert("top", {{"codice", "FAS"},
                       {"descrizione", "Ordini a fasi"},
                       {"avanzamento_fasi", "si"},
                       {"acquisizione_dip_mac", "si"},
                       {"avvisa_superamento_tempo_fase", "si"},
                       {"percentuale_avviso_soft", 10},
                       {"percentuale_avviso_hard", 50}});
        insert("mac", "codice, descrizione", {{"M1", "Tornio"}, {"M2", "Verniciatrice"}});
        insert("dip", "codice, descrizione", {{"D1", "Mario Rossi"}});
        set_user("dip_codice", "D1");
        insert("fas", "codice, descrizione, mac_codice, specifica_tum",
               {{"TOR", "Tornitura", "M1", "minuti"}, {"VER", "Verniciatura", "M1", "minuti"}});
        add_production_order(1, "TAV", 10, {{"top_codice", "FAS"}, {"avanzamento_fasi", "si"}});
        insert("opc", "id, progressivo, sequenza, fas_codice, quantita, mac_codice",
               {{1, 1, "10", "TOR", 20, "M1"}, {2, 1, "20", "VER", 10, "M1"}});
    }

    static void set_phase(int id, const QString& assignments) {
        execute("update opc set " + assignments + " where id = :id", id);
    }
    static QString phase(int id) {
        return rows("select situazione, quantita_iniziata, quantita_prodotti, quantita_scarti, quantita_consuntivo"
                    " from opc where id = :id",
                    id)
            .value(0);
    }
    static QStringList log(int id) {
        return rows("select tipo_operazione, quantita_iniziata, quantita_prodotti, quantita_scarti,"
                    " quantita_consuntivo from movfas where id_opc = :id order by id",
                    id);
    }

    TEVAFAS& open_order() {
        auto form = ui::create<TEVAFAS>();
        form->codice = 1;
        return user.open(std::move(form));
    }
    /// Confirms the time dialog as it comes.
    void keep_time() {
        user.expect_form<TGESDIPTEMP>([&](TGESDIPTEMP&) { user.press("Ctrl+Enter"); });
    }

    std::optional<FixedClock> clock;
    User user;
};

TEST(PhaseTimes, TimerRunsSexagesimalTimesAndOverrunWarnings) {
    const DateTime inizio(Date(2026, 12, 29), 8);
    EXPECT_EQ(tempo_rilevato(inizio, inizio.add_seconds(5400), "minuti"), 90);
    EXPECT_EQ(tempo_rilevato(inizio, inizio.add_seconds(5400), "secondi"), 5400);
    EXPECT_EQ(tempo_rilevato(inizio, inizio.add_seconds(100), "minuti"), 1.67);
    EXPECT_DOUBLE_EQ(sessantesimi_in_centesimi(0.45), 0.75);
    EXPECT_DOUBLE_EQ(sessantesimi_in_centesimi(1.30), 1.5);
    // 10 pieces of 2 minutes, 10 % and 50 %.
    EXPECT_THAT(avviso_superamento_tempo(31, 10, 2, 10, 50).toStdString(),
                testing::HasSubstr("superato gravemente il tempo di lavoro previsto"));
    EXPECT_EQ(avviso_superamento_tempo(23, 10, 2, 10, 50), "superato il tempo di lavoro previsto");
    EXPECT_EQ(avviso_superamento_tempo(22, 10, 2, 10, 50), "");
    EXPECT_EQ(avviso_superamento_tempo(90, 0, 2, 10, 50), "") << "a timer stopped counts no pieces";
}

TEST_F(PhaseRecording, TwoEntriesPreparedOnTheSameReadingBothCount) {
    set_phase(1, "situazione = 'iniziata', quantita_iniziata = 10");
    // Two terminals loaded the phase at the same moment, with nothing produced.
    const stato_letto letto{.situazione = "iniziata"};
    for (const double pezzi : {4.0, 3.0})
        registra_movimento_fase({.id_opc = 1,
                                 .tipo_operazione = operazione_fase::consegnata,
                                 .quantita_prodotti = pezzi,
                                 .quantita_scarti = 1,
                                 .quantita_consuntivo = 5,
                                 .letto = letto});
    EXPECT_EQ(phase(1), "iniziata|10|7|2|10");
    EXPECT_THAT(log(1), ElementsAre("quantità consegnata|0|4|1|5", "quantità consegnata|0|3|1|5"));
}

TEST_F(PhaseRecording, AnEntryOnAPhaseChangedMeanwhileIsRefusedAndWritesNothing) {
    struct Case {
        const char* meanwhile;
        movimento_fase entry;
        const char* error;
    };
    const DateTime otto(Date(2026, 12, 29), 8);
    const std::vector<Case> cases{
        {"situazione = 'completata'",
         {.id_opc = 1, .quantita_prodotti = 1, .letto = {.situazione = "iniziata"}},
         "la fase è stata completata da un altro utente"},
        {"situazione = 'inserita', quantita_iniziata = 0",
         {.id_opc = 1, .quantita_prodotti = 1, .letto = {.situazione = "iniziata"}},
         "stornata da un altro utente"},
        {"data_ora_inizio_lavorazione = '2026-12-29 07:00:00'",
         {.id_opc = 1,
          .tipo = tipo_movimento_fase::inizio_rilevazione,
          .data_ora_inizio = otto,
          .letto = {.situazione = "iniziata"}},
         "già stata iniziata da un altro utente"},
        {"data_ora_inizio_lavorazione = null",
         {.id_opc = 1,
          .tipo = tipo_movimento_fase::fine_rilevazione,
          .quantita_consuntivo = 60,
          .data_ora_fine = otto,
          .letto = {.situazione = "iniziata", .inizio_lavorazione = otto.add_seconds(-3600)}},
         "già stata terminata da un altro utente"},
        {"data_ora_inizio_lavorazione = '2026-12-29 07:30:00'",
         {.id_opc = 1,
          .tipo = tipo_movimento_fase::fine_rilevazione,
          .quantita_consuntivo = 60,
          .data_ora_fine = otto,
          .letto = {.situazione = "iniziata", .inizio_lavorazione = otto.add_seconds(-3600)}},
         "ripresa da un altro utente"},
    };
    for (const Case& c : cases) {
        set_phase(1, "situazione = 'iniziata', quantita_iniziata = 10, data_ora_inizio_lavorazione ="
                     " '2026-12-29 07:00:00'");
        set_phase(1, c.meanwhile);
        const QString before = phase(1);
        try {
            registra_movimento_fase(c.entry);
            ADD_FAILURE() << c.meanwhile;
        } catch (const Error& errore) {
            EXPECT_THAT(errore.message().toStdString(), testing::HasSubstr(c.error)) << c.meanwhile;
        }
        EXPECT_EQ(phase(1), before) << c.meanwhile;
        EXPECT_EQ(count("movfas"), 0) << c.meanwhile;
    }
}

TEST_F(PhaseRecording, StartingProposesWhatIsLeftAndMoreThanOrderedAsksFirst) {
    open_order();
    EXPECT_EQ(user.focus(), "v_griglia");
    user.click("v_inizio_fase");
    EXPECT_EQ(user.focus(), "v_iniziata");
    EXPECT_EQ(user.control<trznumericedit_zt>("v_iniziata").number(), 10);
    user.type("12").press("Tab").type("primo lotto");
    user.expect_message("la quantità in lavorazione è superiore alla quantità in ordine", ui::Answer::no)
        .press("Ctrl+Enter");
    EXPECT_EQ(phase(1), "inserita|0|0|0|0");
    EXPECT_EQ(count("movfas"), 0);

    user.click("v_inizio_fase").press("Ctrl+Enter");
    EXPECT_EQ(phase(1), "iniziata|10|0|0|0");
    EXPECT_THAT(log(1), ElementsAre("setta come iniziata|10|0|0|0"));

    // The next phase works what the first delivered, less what it has started already.
    set_phase(1, "quantita_prodotti = 8");
    set_phase(2, "situazione = 'iniziata', quantita_iniziata = 3");
    open_order();
    user.click_cell(user.control<trzdbgrid_zt>("v_griglia"), 1).click("v_in_lavorazione");
    EXPECT_EQ(user.control<trznumericedit_zt>("v_iniziata").number(), 5);
    user.press("Esc");
    EXPECT_EQ(user.focus(), "v_griglia");
    EXPECT_EQ(phase(2), "iniziata|3|0|0|0") << "Esc records nothing";
}

TEST_F(PhaseRecording, ProducedPiecesProposeTheRestAskToCompleteAndWarnOnTime) {
    set_phase(1, "situazione = 'iniziata', quantita_iniziata = 10, quantita_prodotti = 6, quantita_scarti = 1");
    open_order();
    user.click("v_quantita_prodotta");
    EXPECT_EQ(user.control<trznumericedit_zt>("v_prodotta").number(), 3);
    // Three more pieces reach the ten to produce, in 10 minutes where 6 were planned.
    user.expect_form<TGESDIPTEMP>([&](TGESDIPTEMP& dialogo) {
        EXPECT_EQ(dialogo.numero_pezzi, 3);
        user.fill("v_consuntivo", "10").press("Ctrl+Enter");
    });
    user.expect_message("superato gravemente il tempo di lavoro previsto");
    user.expect_message("settare la fase come completata", ui::Answer::yes).press("Ctrl+Enter");
    EXPECT_EQ(phase(1), "completata|10|9|1|10");
    EXPECT_THAT(log(1), ElementsAre("quantità consegnata|0|3|0|10"));

    set_phase(2, "situazione = 'iniziata', quantita_iniziata = 10, quantita_prodotti = 9, quantita_scarti = 1");
    open_order();
    user.expect_message("non c'è nessuna quantità in lavorazione").click("v_quantita_prodotta");
    EXPECT_EQ(count("movfas where id_opc = 2"), 0);
}

TEST_F(PhaseRecording, APhaseClosedByALaterOneUnloadsTheOrderOnce) {
    execute("update top set scarico_prima_fase = 'si' where codice = 'FAS'");
    execute("update fas set chiudi_fasi_precedenti = 'si' where codice = 'VER'");
    insert("opr", {{"progressivo", 1}, {"riga", 1}, {"art_codice", "TAV"}, {"tma_codice", "SEDE"}, {"quantita", 10}});
    set_phase(1, "situazione = 'iniziata', quantita_iniziata = 10");
    const esito_movimento_fase esito = registra_movimento_fase({.id_opc = 2,
                                                                .tipo = tipo_movimento_fase::inizio,
                                                                .tipo_operazione = operazione_fase::inizio,
                                                                .quantita_iniziata = 10,
                                                                .letto = {.situazione = "inserita"}});
    EXPECT_EQ(esito.fasi_chiuse, 1);
    EXPECT_NE(esito.movimento_scarico, 0);
    EXPECT_EQ(phase(1), "completata|10|10|0|20");
    // Completing the later phase finds the order unloaded.
    set_phase(2, "quantita_iniziata = 10");
    const esito_movimento_fase completamento = registra_movimento_fase({.id_opc = 2,
                                                                        .tipo_operazione = operazione_fase::completata,
                                                                        .quantita_prodotti = 10,
                                                                        .completa = true,
                                                                        .letto = {.situazione = "iniziata"}});
    EXPECT_TRUE(completamento.completata);
    EXPECT_EQ(completamento.movimento_scarico, 0);
    EXPECT_EQ(count("mmt where documento_origine = 'ordini produzione' and doc_progressivo_origine = 1"), 1);
}

/// No to more pieces than ordered records nothing on the phase, but the closing confirmed before it stands, and so
/// does the unload that the closed phase sets off.
TEST_F(PhaseRecording, NoToMorePiecesStillClosesTheEarlierPhasesAndUnloads) {
    execute("update top set scarico_prima_fase = 'si' where codice = 'FAS'");
    execute("update fas set chiudi_fasi_precedenti = 'si' where codice = 'VER'");
    insert("opr", {{"progressivo", 1}, {"riga", 1}, {"art_codice", "TAV"}, {"tma_codice", "SEDE"}, {"quantita", 10}});
    open_order();
    user.click_cell(user.control<trzdbgrid_zt>("v_griglia"), 1);
    user.expect_message("conferma per chiudere automaticamente le fasi precedenti", ui::Answer::yes)
        .click("v_inizio_fase");
    user.type("12");
    user.expect_message("la quantità in lavorazione è superiore alla quantità in ordine", ui::Answer::no)
        .press("Ctrl+Enter");
    EXPECT_EQ(phase(1), "completata|0|10|0|20");
    EXPECT_EQ(phase(2), "inserita|0|0|0|0");
    EXPECT_EQ(count("movfas where id_opc = 2"), 0);
    EXPECT_NE(value("select mmt_progressivo_scarico_fase from opt where progressivo = 1").integer(), 0);
}

TEST_F(PhaseRecording, NotesAreAddedToThoseStoredAndShown) {
    open_order();
    user.expect_message("non ci sono note memoprizzate").click("tool_visualizza_note");
    // Another terminal noted something since the phases were loaded.
    set_phase(1, "note_consuntivo = 'utensile cambiato'");
    user.expect_form("TIMPALF", [&] { user.type("pausa pranzo").press("Enter"); }).click("tool_note");
    EXPECT_EQ(value("select note_consuntivo from opc where id = 1"), "utensile cambiato\rpausa pranzo");
    EXPECT_EQ(count("movfas"), 0);
    user.expect_message("utensile cambiato\rpausa pranzo").click("tool_visualizza_note");
}

TEST_F(PhaseRecording, ReversalWaitsForTheLaterPhasesAndThenResetsThePhase) {
    set_phase(1, "situazione = 'completata', quantita_iniziata = 10, quantita_prodotti = 10, quantita_consuntivo = 20,"
                 " costo_consuntivo = 15");
    set_phase(2, "situazione = 'iniziata', quantita_iniziata = 10");
    open_order();
    user.click_cell(user.control<trzdbgrid_zt>("v_griglia"), 0);
    user.expect_message("sono presenti fasi iniziate successive a quella selezionata").click("v_storna");
    EXPECT_EQ(phase(1), "completata|10|10|0|20");

    set_phase(2, "situazione = 'inserita', quantita_iniziata = 0");
    open_order();
    user.click_cell(user.control<trzdbgrid_zt>("v_griglia"), 0).click("v_storna");
    EXPECT_EQ(phase(1), "inserita|0|0|0|0");
    EXPECT_EQ(value("select costo_consuntivo from opc where id = 1"), 0);
    EXPECT_THAT(log(1), ElementsAre("storna situazione*******************|0|0|0|0"));
}

TEST_F(PhaseRecording, AnExternalPhaseKnowsItsDeliveryNoteByTheOrdersArticleOnly) {
    add_article(ARC.arcdit, "VITE");
    add_supplier(ARC.arcdit, "F1");
    execute("update top set creazione_ddt_ordini = 'si' where codice = 'FAS'");
    set_phase(2, "frn_codice = 'F1', situazione = 'iniziata', quantita_iniziata = 10");
    insert("dvt", {{"progressivo", 1}, {"numero_documento", 7}, {"data_documento", today()}, {"cambio", 1}});
    // A component row of a note of this order, whose origin row holds its component row 2, which is also the phase id.
    insert("dvr", {{"progressivo", 1},
                   {"riga", 1},
                   {"art_codice", "VITE"},
                   {"documento_origine", "produzione"},
                   {"doc_progressivo_origine", 1},
                   {"doc_riga_origine", 2}});
    EXPECT_EQ(riga_ddt_fase(2), 0);
    auto& form = open_order();
    user.click_cell(user.control<trzdbgrid_zt>("v_griglia"), 1);
    EXPECT_TRUE(form.find<ui::Button>("v_ddt_fornitore")->enabled());

    insert("dvr", {{"progressivo", 1},
                   {"riga", 2},
                   {"art_codice", "TAV"},
                   {"documento_origine", "produzione"},
                   {"doc_progressivo_origine", 1},
                   {"doc_riga_origine", 2}});
    EXPECT_NE(riga_ddt_fase(2), 0);
    EXPECT_TRUE(form.find<ui::Button>("v_storna")->enabled());
    user.expect_message("elimina").click("v_storna");
    EXPECT_EQ(phase(2), "iniziata|10|0|0|0");
    EXPECT_EQ(count("movfas"), 0);
}

TEST_F(PhaseRecording, AnExternalPhaseWithItsPurchaseOrderOffersItsMaterialsAndOpensTheOrder) {
    add_supplier(ARC.arcdit, "F1");
    set_phase(2, "frn_codice = 'F1'");
    insert("tda", "codice, descrizione, richiesta_accettazione", {{"OAF", "Ordini fornitori", "no"}});
    insert("oat", {{"progressivo", 1},
                   {"tda_codice", "OAF"},
                   {"numero_documento", 77},
                   {"data_documento", today()},
                   {"frn_codice", "F1"},
                   {"cambio", 1}});
    insert("oar", {{"progressivo", 1},
                   {"riga", 3},
                   {"art_codice", "TAV"},
                   {"quantita", 10},
                   {"documento_origine", "produzione"},
                   {"doc_progressivo_origine", 1},
                   {"doc_riga_origine", 2}});
    auto& form = open_order();
    user.click_cell(user.control<trzdbgrid_zt>("v_griglia"), 1);
    EXPECT_EQ(user.control<trzdbgrid_zt>("v_griglia").cell_text(1, 15), "77");
    EXPECT_TRUE(form.find<ui::Button>("v_ddt_fornitore")->enabled());
    EXPECT_TRUE(form.find<ui::Button>("v_ddt_materiali")->enabled());
    EXPECT_FALSE(form.find<ui::Button>("v_ordine_fornitore")->enabled()) << "it has its order";
    EXPECT_FALSE(form.find<ui::Button>("v_quantita_prodotta")->enabled()) << "the supplier delivers";
    // No program of this installation shows a purchase order: the dispatcher says so.
    user.expect_message("il programma GESORDA non fa parte di questa installazione").press("Enter");

    // The delivery note waits for the earlier phase to deliver something, then opens on the phase's supplier.
    user.expect_message("sono presenti fasi non lavorate antecedenti a quella selezionata").click("v_ddt_fornitore");
    set_phase(1, "situazione = 'iniziata', quantita_iniziata = 10, quantita_prodotti = 4");
    user.expect_form<TDDTLAVFAS>([&](TDDTLAVFAS& ddt) {
            EXPECT_EQ(ddt.progressivo, 1);
            EXPECT_EQ(ddt.cfg_tipo_passato, "F");
            EXPECT_EQ(ddt.cfg_codice_passato, "F1");
            user.close_window();
        })
        .click("v_ddt_fornitore");
}

/// An external phase without its order: a supplier that may be changed is chosen first, stored with an empty log row,
/// and the order is issued to it.
TEST_F(PhaseRecording, TheSupplierOrderOfAnExternalPhaseMayChangeItsSupplierFirst) {
    add_supplier(ARC.arcdit, "F1");
    add_supplier(ARC.arcdit, "F2");
    set_phase(2, "frn_codice = 'F1', fornitore_modificabile = 'si'");
    auto& form = open_order();
    user.click_cell(user.control<trzdbgrid_zt>("v_griglia"), 1);
    EXPECT_TRUE(form.find<ui::Button>("v_ordine_fornitore")->enabled());
    EXPECT_FALSE(form.find<ui::Button>("v_ddt_materiali")->enabled()) << "no order yet";
    user.expect_form<TVIS>([&](TVIS&) { user.press("Down Enter"); })
        .expect_form<TSELCMS>([&](TSELCMS&) { user.click("v_conferma"); })
        .expect_form<TORDLAVFAS>([&](TORDLAVFAS& emissione) {
            EXPECT_EQ(emissione.progressivo, 1);
            EXPECT_EQ(emissione.cfg_tipo_passato, "F");
            EXPECT_EQ(emissione.cfg_codice_passato, "F2") << "the supplier just chosen";
            user.close_window();
        })
        .click("v_ordine_fornitore");
    EXPECT_EQ(value("select frn_codice from opc where id = 2"), "F2");
    EXPECT_THAT(log(2), ElementsAre("|0|0|0|0"));
    EXPECT_EQ(user.control<trzdbgrid_zt>("v_griglia").dataset()->position(), 1) << "back on the phase";
}

TEST_F(PhaseRecording, TheTerminalWorksTheTypedPhaseOnlyAndTimesItsRun) {
    set_phase(1, "situazione = 'iniziata', quantita_iniziata = 10");
    auto& form = user.open<TEVAFAS>();
    EXPECT_EQ(user.focus(), "v_id_fase");
    user.expect_message("fase non trovata").enter("99");
    EXPECT_EQ(user.focus(), "v_id_fase");
    user.fill("v_id_fase", "2").press("Enter");
    EXPECT_EQ(user.focus(), "v_griglia");
    // Phase 2 is typed: phase 1 stays closed to every operation, and the reversal is for the order mode.
    user.click_cell(user.control<trzdbgrid_zt>("v_griglia"), 0);
    EXPECT_FALSE(form.find<ui::Button>("v_quantita_prodotta")->enabled());
    EXPECT_FALSE(form.find<ui::Button>("v_riprendi")->enabled());
    user.fill("v_id_fase", "1").press("Enter");
    EXPECT_FALSE(form.find<ui::Button>("v_storna")->enabled());
    EXPECT_TRUE(form.find<ui::Button>("v_riprendi")->enabled());
    EXPECT_FALSE(form.find<ui::Button>("v_sospendi")->enabled());

    user.expect_message("conferma inizio rilevazione", ui::Answer::yes);
    user.expect_form<TGESDIPMAC>([&](TGESDIPMAC& dialogo) {
        EXPECT_EQ(dialogo.dip_codice, "D1");
        EXPECT_EQ(dialogo.mac_codice, "M1");
        user.fill("v_mac_codice", "M2").press("Ctrl+Enter");
    });
    user.click("v_riprendi");
    EXPECT_EQ(user.focus(), "v_id_fase");
    EXPECT_EQ(value("select data_ora_inizio_lavorazione from opc where id = 1").date_time(),
              DateTime(Date(2026, 12, 29), 8));

    clock.reset();
    clock.emplace(DateTime(Date(2026, 12, 29), 9, 30));
    user.press("Enter");
    EXPECT_TRUE(form.find<ui::Button>("v_sospendi")->enabled());
    user.expect_message("conferma fine rilevazione", ui::Answer::yes);
    user.expect_form<TGESDIPTEMP>([&](TGESDIPTEMP& dialogo) {
        EXPECT_EQ(dialogo.tempo_totale, 90);
        user.press("Ctrl+Enter");
    });
    // The run records no pieces, so there is no planned time to overrun.
    user.click("v_sospendi");
    EXPECT_EQ(phase(1), "iniziata|10|0|0|90");
    EXPECT_TRUE(value("select data_ora_inizio_lavorazione from opc where id = 1").is_null());
    EXPECT_THAT(
        rows("select tipo_operazione, quantita_consuntivo, data_ora_lavorazione, dip_codice, mac_codice"
             " from movfas order by id"),
        ElementsAre("inizio rilevazione|0|29/12/2026 08:00:00|D1|M2", "fine rilevazione|90|29/12/2026 09:30:00|D1|M2"));
}

TEST_F(PhaseRecording, EnterWithNoIdListsThePhasesToWorkAndOpensTheOrderOfTheOneChosen) {
    set_phase(1, "situazione = 'completata'");
    // Neither an order that does not follow its phases nor a fulfilled one has phases to work.
    add_production_order(2, "TAV", 5);
    add_production_order(3, "TAV", 5, {{"top_codice", "FAS"}, {"avanzamento_fasi", "si"}, {"situazione", "evaso"}});
    insert("opc", "id, progressivo, sequenza, fas_codice, quantita", {{3, 2, "10", "TOR", 5}, {4, 3, "10", "TOR", 5}});
    auto& form = user.open<TEVAFAS>();
    const auto listed = [&](TVISBASE& lookup) {
        EXPECT_EQ(lookup.nomelookup, "OPCEVA");
        QStringList phases;
        for (const auto& row : lookup.query)
            phases << row["id fase"].text() + " " + row["ordine"].text() + " " + row["fase"].text();
        return phases;
    };
    user.expect_form<TVISBASE>([&](TVISBASE& lookup) {
        EXPECT_THAT(listed(lookup), ElementsAre("2 1 VER"));
        user.screenshot("evafas_fasi_da_lavorare").press("Enter");
    });
    user.screenshot("evafas_id_vuoto").press("Enter");
    EXPECT_EQ(user.text("v_id_fase"), "2");
    EXPECT_EQ(user.focus(), "v_griglia");
    EXPECT_EQ(form.progressivo, 1);
    EXPECT_EQ(user.control<trzdbgrid_zt>("v_griglia").dataset()->record_count(), 2);
    EXPECT_TRUE(form.find<ui::Button>("v_inizio_fase")->enabled());

    // F4 offers the same list from the typed id, and leaving it keeps the id.
    user.press("Esc");
    EXPECT_EQ(user.focus(), "v_id_fase");
    user.expect_form<TVISBASE>([&](TVISBASE& lookup) {
        EXPECT_THAT(listed(lookup), ElementsAre("2 1 VER"));
        user.press("Esc Esc");
    });
    user.press("F4");
    EXPECT_EQ(user.text("v_id_fase"), "2");
}

TEST_F(PhaseRecording, TheOrderFormRecordsItsPhasesAndThenOffersTheFulfilment) {
    insert("opr", {{"progressivo", 1}, {"riga", 1}, {"art_codice", "TAV"}, {"tma_codice", "SEDE"}, {"quantita", 1}});
    user.open<TGESORDP>();
    user.type("1").press("Ctrl+Enter");
    user.expect_form<TEVAFAS>([&](TEVAFAS& form) {
        EXPECT_EQ(form.progressivo, 1);
        EXPECT_EQ(user.focus(), "v_griglia");
        EXPECT_TRUE(form.find<ui::Button>("v_inizio_fase")->enabled());
        EXPECT_FALSE(form.find<ui::Button>("v_riprendi")->visible());
        set_phase(1, "situazione = 'completata'");
        set_phase(2, "situazione = 'completata'");
        user.press("Esc");
    });
    user.expect_message("le fasi sono completate\rconferma per evadere l'ordine", ui::Answer::no)
        .click("v_evasione_fasi");
}

TEST_F(PhaseRecording, TheTimeDialogTurnsSixtiethsIntoHundredths) {
    auto form = ui::create<TGESDIPTEMP>();
    form->specifica_tum = "ore";
    form->numero_pezzi = 4;
    auto& dialogo = user.open(std::move(form));
    EXPECT_EQ(user.text("v_unita"), "rilevazione in ore");
    user.fill("v_consuntivo", "0,45").press("F10");
    EXPECT_EQ(user.focus(), "v_tempo_unitario");
    user.press("Shift+Tab");
    EXPECT_EQ(user.control<trznumericedit_zt>("v_consuntivo").number(), 0.75);
    // A unit time makes the total of the pieces.
    user.press("Tab").type("1,30").press("F10 Ctrl+Enter");
    EXPECT_EQ(dialogo.tempo_totale, 6);
}

/// The demo company's order 90 of four tables, of the kind whose terminals name the employee and the machine.
class DemoPhases : public CompanyTest {
protected:
    DemoPhases() : CompanyTest({.stage = Stage::samples}) {}
    User user;
};

TEST_F(DemoPhases, TheBenchStartsAssemblyFromItsTerminalAndRecordsTheTables) {
    auto form = ui::create<TEVAFAS>();
    form->codice = 90;
    auto& ordine = user.open(std::move(form));
    EXPECT_EQ(user.control<trzdbgrid_zt>("v_griglia").dataset()->record_count(), 3);
    user.screenshot("evafas_ordine");
    user.click("v_inizio_fase").screenshot("evafas_inserimento").press("Esc");
    EXPECT_EQ(ordine.find<ui::Button>("v_ordine_fornitore")->visible(), true);
    user.press("Esc");

    const int montaggio = value("select id from opc where progressivo = 90 and fas_codice = 'MONTAGGIO'").integer();
    user.open<TEVAFAS>();
    user.fill("v_id_fase", QString::number(montaggio)).press("Enter");
    user.expect_form<TGESDIPMAC>([&](TGESDIPMAC& dialogo) {
        EXPECT_EQ(dialogo.dip_codice, "ZANIN");
        EXPECT_EQ(dialogo.mac_codice, "BANCO");
        user.screenshot("gesdipmac").press("Ctrl+Enter");
    });
    user.click("v_inizio_fase");
    EXPECT_EQ(user.control<trznumericedit_zt>("v_iniziata").number(), 4);
    user.screenshot("evafas_terminale").press("Ctrl+Enter");
    EXPECT_EQ(user.focus(), "v_id_fase");

    user.press("Enter").click("v_quantita_prodotta");
    user.expect_form<TGESDIPTEMP>([&](TGESDIPTEMP& dialogo) {
        EXPECT_EQ(dialogo.numero_pezzi, 4);
        user.screenshot("gesdiptemp").press("Ctrl+Enter");
    });
    user.expect_message("settare la fase come completata", ui::Answer::no).press("Ctrl+Enter");
    EXPECT_THAT(rows("select tipo_operazione, quantita_iniziata, quantita_prodotti, dip_codice, mac_codice,"
                     " data_ora_lavorazione is not null from movfas where id_opc = :id order by id",
                     montaggio),
                ElementsAre("setta come iniziata|4|0|ZANIN|BANCO|1", "quantità consegnata|0|4|ZANIN|BANCO|1"));
    EXPECT_EQ(value("select situazione from opc where id = :id", montaggio), "iniziata");
    EXPECT_TRUE(value("select data_ora_inizio_lavorazione from opc where id = :id", montaggio).is_null());
}

/// Terminals on the shop floor, each a process with a database account of its own, recording at once on the two
/// in-house phases of order 1 for 12 TAV, whose phases may be worked in any order, both started for 12 pieces; the
/// first phase completed unloads its one component row.
class ManyTerminals : public CompanyTest {
protected:
    ManyTerminals() {
        add_articles_for_work(ARC.arcdit, {"TAV"});
        insert("top", {{"codice", "FAS"},
                       {"descrizione", "Ordini a fasi"},
                       {"avanzamento_fasi", "si"},
                       {"scarico_prima_fase", "si"}});
        insert("fas", "codice, descrizione, specifica_tum",
               {{"TOR", "Tornitura", "secondi"}, {"VER", "Verniciatura", "secondi"}});
        add_production_order(1, "TAV", 12,
                             {{"top_codice", "FAS"}, {"avanzamento_fasi", "si"}, {"fasi_non_sequenziali", "si"}});
        insert("opc", "id, progressivo, sequenza, fas_codice, quantita, situazione, quantita_iniziata",
               {{1, 1, "10", "TOR", 600, "iniziata", 12}, {2, 1, "20", "VER", 600, "iniziata", 12}});
        insert("opr",
               {{"progressivo", 1}, {"riga", 1}, {"art_codice", "TAV"}, {"tma_codice", "SEDE"}, {"quantita", 12}});
    }
};

TEST_F(ManyTerminals, NoEntryIsLostAndATimerRunsOnceAtATime) {
    constexpr int users = 2, units = 30;
    Crowd crowd(*this, users, {.units = units, .articles = {"TAV"}, .kinds = {"phase"}, .seed = Crowd::seed_of_each});
    const WorkLog log = crowd.finish();

    sql::Connection company(settings());
    EXPECT_EQ(faults_after_work(company, log), "");
    // Every phase holds the sums of its log, and its timer runs when one more run started than stopped.
    EXPECT_THAT(texts(company.select(R"(
        select opc.id, opc.situazione, opc.quantita_prodotti, opc.quantita_consuntivo, opc.costo_consuntivo,
            opc.data_ora_inizio_lavorazione, sum(movfas.quantita_prodotti) prodotti,
            sum(movfas.quantita_consuntivo) consuntivo, sum(movfas.costo_consuntivo) costo,
            sum(movfas.tipo_operazione = 'inizio rilevazione') - sum(movfas.tipo_operazione = 'fine rilevazione') aperti,
            sum(movfas.tipo_operazione = 'setta come completata') completamenti
        from opc left join movfas on movfas.id_opc = opc.id group by opc.id
        having prodotti <> opc.quantita_prodotti or consuntivo <> opc.quantita_consuntivo
            or round(costo, 6) <> round(opc.costo_consuntivo, 6)
            or aperti <> (opc.data_ora_inizio_lavorazione is not null)
            or completamenti <> (opc.situazione = 'completata'))")),
                IsEmpty());
    // Each unit is one entry, unless both phases were completed before the units ran out.
    const int entries = company.value("select count(*) from movfas").integer();
    const int open = company.value("select count(*) from opc where situazione <> 'completata'").integer();
    if (open > 0) {
        EXPECT_EQ(entries, users * units);
    }
    EXPECT_EQ(count("mmt where documento_origine = 'ordini produzione' and doc_progressivo_origine = 1"),
              open < 2 ? 1 : 0);
    std::printf("%d terminals recorded %d entries, %zu failures told, %d phases left open\n", users, entries,
                log.failures.size(), open);
}

} // namespace
} // namespace zt::test
