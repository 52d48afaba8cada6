#include "documents/postings/ZZLIBRERIE.h"
#include "production/GGGESORDP.h"
#include "production/GGGESORDPEV.h"
#include "production/evasione_ordine.h"
#include "production/fasi_ordine.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/kit/users/users.h"
#include "tests/production/set_ups.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Order 30 makes 10 F with phase progress, by the type ORDF that unloads the components at the first internal phase:
/// 20 A (by lots, taken by expiry; lots L1 and L2 of 6 and 4 are prepared for it), 10 B and 5 of the service N, which
/// no movement carries. Its cycle: TAGLIO and MONTAGGIO in house, VERNICE at a subcontractor, COLLAUDO in house,
/// which closes the phases before it.
class PhaseUnload : public CompanyTest {
protected:
    PhaseUnload() {
        add_article(ARC.arcdit, "F");
        add_article(ARC.arcdit, "A", {{"lotti", "si"}, {"scarico_lotti_automatico", "data scadenza"}});
        add_article(ARC.arcdit, "B");
        add_article(ARC.arcdit, "N", {{"tipo_articolo", "non fiscale"}});
        add_supplier(ARC.arcdit, "S1");
        insert("cms", {{"codice", "C1"}});
        insert("cmt", {{"cms_codice", "C1"}, {"tipologia", "T1"}});
        execute("update tmo set commesse = 'si' where codice = 'SPRO'");
        insert("top", {{"codice", "ORDF"}, {"descrizione", "Scarico con la prima fase"}, {"scarico_prima_fase", "si"}});

        int giorni = 10;
        for (const auto& [lotto, quantita] : {std::pair{"L1", 6}, {"L2", 4}, {"L3", 30}}) {
            add_lot("A", lotto, quantita, giorni);
            giorni += 10;
        }
        add_stock("B", 50);

        add_production_order(30, "F", 10,
                             {{"top_codice", "ORDF"},
                              {"avanzamento_fasi", "si"},
                              {"serie_documento", "P"},
                              {"cms_codice", "C1"},
                              {"tipologia", "T1"}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, quantita_approntata, costo_unitario",
               {{30, 1, "A", "SEDE", 20, 10, 3}, {30, 2, "B", "SEDE", 10, 0, 1.5}, {30, 3, "N", "SEDE", 5, 0, 2}});
        add_prepared_lot(30, 1, "A", "L1", 6);
        add_prepared_lot(30, 1, "A", "L2", 4);

        insert("fas", "codice, descrizione, tipo_operazione, chiudi_fasi_precedenti",
               {{"TAGLIO", "Taglio", "globale", "no"},
                {"MONTAGGIO", "Montaggio", "globale", "no"},
                {"VERNICE", "Verniciatura", "globale", "no"},
                {"COLLAUDO", "Collaudo", "globale", "si"}});
        insert("opc", "progressivo, sequenza, fas_codice, frn_codice, quantita",
               {{30, "010", "TAGLIO", "", 60},
                {30, "020", "MONTAGGIO", "", 90},
                {30, "030", "VERNICE", "S1", 1},
                {30, "040", "COLLAUDO", "", 20}});
    }

    static int phase(const QString& sequenza) {
        return value("select id from opc where progressivo = 30 and sequenza = :sequenza", sequenza).integer();
    }

    /// Completes the phase as the recording saves it: in one transaction with the unload.
    static int complete(const QString& sequenza) {
        sql::Transaction transazione(ARC.arcdit);
        execute("update opc set situazione = 'completata' where id = :id", phase(sequenza));
        const int movimento = scarico_componenti_fase(30);
        transazione.commit();
        return movimento;
    }

    /// "storna situazione" of the phase: the unload's reversal, then the phase reset, in one transaction.
    static bool reverse(const QString& sequenza) {
        sql::Transaction transazione(ARC.arcdit);
        const bool stornato = storno_scarico_componenti_fase(30, phase(sequenza));
        execute("update opc set situazione = 'inserita' where id = :id", phase(sequenza));
        transazione.commit();
        return stornato;
    }

    static QStringList component_rows() {
        return rows("select riga, art_codice, quantita_evasa, quantita_approntata, situazione from opr order by riga");
    }

    /// What the unload changes and its reversal must give back.
    static QStringList state() {
        QStringList stato;
        stato << rows("select art_codice, esistenza, approntato from mag where tma_codice = 'SEDE' order by 1");
        stato << rows("select art_codice, lot_codice, esistenza, approntato from ltp order by 1, 2");
        stato << rows("select lotto, esistenza, quantita, documento_origine, doc_progressivo_origine, doc_riga_origine"
                      " from ltm order by lotto, documento_origine, quantita");
        stato << component_rows();
        stato << rows("select quantita_evasa, situazione from opt");
        for (const char* tabella : {"mmt", "mmr", "cmm", "ubm", "oer"})
            stato << QString("%1 %2").arg(tabella).arg(count(tabella));
        return stato;
    }
};

TEST_F(PhaseUnload, TheFirstInternalPhaseCompletedUnloadsEveryComponentOnceAtItsCost) {
    EXPECT_EQ(movimento_scarico_fase(30), 0);
    const int movimento = complete("010");
    ASSERT_NE(movimento, 0);
    EXPECT_EQ(movimento_scarico_fase(30), movimento);
    EXPECT_THAT(rows("select tmo_codice, tipo_documento, documento_origine, doc_progressivo_origine, opt_progressivo,"
                     " numero_documento, serie_documento, cms_codice, data_registrazione = :oggi from mmt"
                     " where progressivo = :p",
                     today(), movimento),
                ElementsAre("SPRO|produzione|ordini produzione|30|30|30|P|C1|1"));
    // The service N moves nothing but counts as used like the others.
    EXPECT_THAT(rows("select riga, art_codice, quantita, prezzo, importo, doc_riga_origine, quantita_uscite from mmr"
                     " where progressivo = :p order by riga",
                     movimento),
                ElementsAre("1|A|20|3|60|1|20", "2|B|10|1,5|15|2|10"));
    EXPECT_THAT(component_rows(), ElementsAre("1|A|20|0|evaso", "2|B|10|0|evaso", "3|N|5|0|evaso"));
    EXPECT_THAT(rows("select cms_codice, quantita, importo from cmm order by id"), ElementsAre("C1|20|60", "C1|10|15"));

    // The lots prepared for A pass to its unload row; the other 10 come from the free lot L3 by expiry.
    EXPECT_THAT(rows("select lotto, quantita, esistenza, documento_origine, doc_riga_origine_approntato from ltm"
                     " where doc_progressivo_origine <> 900 order by lotto"),
                ElementsAre("L1|6|decrementa|movimenti magazzino|1", "L2|4|decrementa|movimenti magazzino|1",
                            "L3|10|decrementa|movimenti magazzino|0"));
    EXPECT_THAT(rows("select lot_codice, esistenza, approntato from ltp where art_codice = 'A' order by 1"),
                ElementsAre("L1|0|0", "L2|0|0", "L3|20|0"));

    // Any later internal phase completed, or the same again, writes nothing more.
    EXPECT_EQ(complete("020"), 0);
    EXPECT_EQ(complete("040"), 0);
    EXPECT_EQ(count("mmt where documento_origine = 'ordini produzione'"), 1);
}

TEST_F(PhaseUnload, AnOrderThatDoesNotUnloadAtThePhaseWritesNothing) {
    EXPECT_TRUE(scarico_alla_prima_fase(30));
    execute("update top set scarico_prima_fase = 'no' where codice = 'ORDF'");
    EXPECT_FALSE(scarico_alla_prima_fase(30));
    const QStringList prima = state();
    EXPECT_EQ(complete("010"), 0);
    EXPECT_EQ(state(), prima);
    // The company's setting is enough.
    set_company("scarico_prima_fase", "si");
    EXPECT_TRUE(scarico_alla_prima_fase(30));
    EXPECT_NE(complete("020"), 0);
}

TEST_F(PhaseUnload, ReversingTheLastInternalPhaseCompletedGivesEverythingBack) {
    const QStringList prima = state();
    complete("010");
    complete("020");
    const int movimento = movimento_scarico_fase(30);

    // Another internal phase stays completed: the unload stays.
    EXPECT_FALSE(reverse("020"));
    EXPECT_EQ(movimento_scarico_fase(30), movimento);
    // Completing the reversed phase again does not unload twice.
    EXPECT_EQ(complete("020"), 0);
    EXPECT_FALSE(reverse("020"));

    EXPECT_TRUE(reverse("010"));
    EXPECT_EQ(movimento_scarico_fase(30), 0);
    // The movement goes with its postings; L1 and L2 are prepared for row 1 again, 10 of it, and the rows are open.
    EXPECT_EQ(state(), prima);
    EXPECT_THAT(rows("select lotto, quantita from ltm where esistenza = 'approntato' order by lotto"),
                ElementsAre("L1|6", "L2|4"));

    // Completed again, the phase unloads again.
    EXPECT_NE(complete("020"), 0);
    EXPECT_THAT(component_rows(), ElementsAre("1|A|20|0|evaso", "2|B|10|0|evaso", "3|N|5|0|evaso"));
}

TEST_F(PhaseUnload, ASubcontractedPhaseNeitherUnloadsNorReversesTheUnload) {
    complete("010");
    const int movimento = movimento_scarico_fase(30);
    execute("update opc set situazione = 'completata' where sequenza = '030'");
    EXPECT_FALSE(reverse("030"));
    EXPECT_EQ(movimento_scarico_fase(30), movimento);
}

TEST_F(PhaseUnload, AFailureHalfwayOrAClosedYearLeavesNothingWritten) {
    const QStringList prima = state();
    // The first component row refuses its update, once its movement row and postings are written.
    as_administrator("create trigger opr_rifiuta before update on arc_demo.opr for each row"
                     " signal sqlstate '45000' set message_text = 'riga bloccata'");
    EXPECT_THROW(complete("010"), Error);
    as_administrator("drop trigger arc_demo.opr_rifiuta");
    execute("update opc set situazione = 'inserita'");
    EXPECT_EQ(state(), prima);

    set_year("esercizio_chiuso_magazzino", "si");
    try {
        complete("010");
        ADD_FAILURE() << "a closed year took the unload";
    } catch (const Error& errore) {
        EXPECT_EQ(errore.message(), "l'esercizio di magazzino è chiuso");
    }
    execute("update opc set situazione = 'inserita'");
    EXPECT_EQ(state(), prima);
}

TEST_F(PhaseUnload, ClosingEarlierPhasesAppendsItsNoteLogsNothingWorkedAndLetsTheUnloadRun) {
    execute("update opc set note_consuntivo = 'lama da cambiare', situazione = 'iniziata', quantita_prodotti = 4"
            " where sequenza = '010'");
    execute("update opc set situazione = 'completata', quantita_prodotti = 10, note_consuntivo = 'fatto'"
            " where sequenza = '030'");
    // A phase whose code does not ask for it closes nothing.
    EXPECT_EQ(chiusura_fasi_precedenti(phase("020")), 0);

    // COLLAUDO started: the two open phases before it close, the completed one and itself stay as they are.
    sql::Transaction transazione(ARC.arcdit);
    execute("update opc set situazione = 'iniziata', quantita_iniziata = 10 where sequenza = '040'");
    EXPECT_EQ(chiusura_fasi_precedenti(phase("040")), 2);
    transazione.commit();
    EXPECT_THAT(rows("select sequenza, situazione, quantita_prodotti, quantita_consuntivo, note_consuntivo from opc"
                     " order by sequenza"),
                ElementsAre("010|completata|10|60|lama da cambiare\rchiusura automatica della fase:\rCOLLAUDO Collaudo",
                            "020|completata|10|90|chiusura automatica della fase:\rCOLLAUDO Collaudo",
                            "030|completata|10|0|fatto", "040|iniziata|0|0|"));
    EXPECT_THAT(rows("select opc.sequenza, movfas.tipo_operazione, movfas.descrizione, movfas.quantita_iniziata,"
                     " movfas.quantita_prodotti, movfas.quantita_scarti, movfas.quantita_consuntivo from movfas"
                     " join opc on opc.id = movfas.id_opc order by movfas.id"),
                ElementsAre("010|||0|0|0|0", "020|||0|0|0|0"));
    // Nothing closed twice.
    EXPECT_EQ(chiusura_fasi_precedenti(phase("040")), 0);

    // Two internal phases are now completed, closed automatically: the completion of COLLAUDO still unloads.
    EXPECT_NE(complete("040"), 0);
}

TEST_F(PhaseUnload, TheFulfilmentSkipsItsUnloadOnlyWhenThePhaseWroteIt) {
    execute("update opr set quantita_approntata = 0");
    execute("delete from ltm where esistenza = 'approntato'");
    const auto fulfil = [](double quantita, const QString& saldo_acconto) {
        richiesta_evasione richiesta{
            .progressivo = 30, .quantita = quantita, .saldo_acconto = saldo_acconto, .data_registrazione = today()};
        prepara_evasione(richiesta);
        return evadi_ordine(richiesta);
    };

    // Completed phases but no unload at a phase (written before it ran, or by another type): the fulfilment unloads.
    execute("update opc set situazione = 'completata' where sequenza in ('010', '020')");
    const esito_evasione propria = fulfil(4, "acconto");
    EXPECT_NE(propria.mmt_scarico, 0);
    EXPECT_EQ(movimento_scarico_fase(30), 0);
    // Then no phase unloads what the fulfilment unloads itself.
    EXPECT_EQ(complete("040"), 0);
    EXPECT_NE(fulfil(6, "saldo").mmt_scarico, 0);
}

TEST_F(PhaseUnload, AfterTheUnloadAtThePhaseTheFulfilmentLoadsWhatItCost) {
    const int movimento = complete("010");
    const auto fulfil = [](double quantita, const QString& saldo_acconto) {
        richiesta_evasione richiesta{
            .progressivo = 30, .quantita = quantita, .saldo_acconto = saldo_acconto, .data_registrazione = today()};
        prepara_evasione(richiesta);
        return evadi_ordine(richiesta);
    };
    const esito_evasione acconto = fulfil(4, "acconto");
    EXPECT_EQ(acconto.mmt_scarico, 0);
    // Its loads took the unload's components: the phase's reversal may not give them back.
    EXPECT_THROW(reverse("010"), Error);
    EXPECT_EQ(movimento_scarico_fase(30), movimento);
    // 75 of components: 4 of 10 take 30, the rest the other 45.
    EXPECT_THAT(rows("select quantita, importo from mmr where progressivo = :p", acconto.mmt_carico),
                ElementsAre("4|30"));
    const esito_evasione saldo = fulfil(6, "saldo");
    EXPECT_EQ(saldo.mmt_scarico, 0);
    EXPECT_THAT(rows("select quantita, importo from mmr where progressivo = :p", saldo.mmt_carico),
                ElementsAre("6|45"));
    EXPECT_EQ(movimento_scarico_fase(30), movimento);
    EXPECT_THAT(component_rows(), ElementsAre("1|A|20|0|evaso", "2|B|10|0|evaso", "3|N|5|0|evaso"));
}

class PhaseUnloadForm : public PhaseUnload {
protected:
    User user;
};

TEST_F(PhaseUnloadForm, TheOrderFormFulfilsAnOrderUnloadedAtAPhaseWithoutAskingForItsComponents) {
    // The type asks for the component quantities, which the unload at the phase has settled.
    execute("update top set scarico_componenti_interattivo = 'si' where codice = 'ORDF'");
    for (const char* sequenza : {"010", "020", "040"})
        complete(sequenza);
    execute("update opc set situazione = 'completata' where sequenza = '030'");
    user.open<TGESORDP>();
    user.fill("v_progressivo", "30").press("Ctrl+Enter").press("Esc");
    user.expect_form<TGESORDPEV>([&](TGESORDPEV&) { user.click("v_conferma"); });
    user.click("v_evasione");

    EXPECT_THAT(rows("select quantita_evasa, situazione from opt"), ElementsAre("10|evaso"));
    // The load alone, at the 75 that the components cost.
    EXPECT_EQ(count("mmt where documento_origine = 'ordini produzione'"), 2);
    EXPECT_THAT(rows("select mmr.art_codice, mmr.quantita, mmr.prezzo, mmr.importo from mmr"
                     " join mmt on mmt.progressivo = mmr.progressivo where mmt.tmo_codice = 'CPRO'"),
                ElementsAre("F|10|7,5|75"));
}

TEST_F(PhaseUnload, UsersCompletingPhasesOfOneOrderAtOnceUnloadItOnce) {
    // Three terminals, each completing one of the order's internal phases, drawn: two may meet on one.
    Crowd crowd(*this, 3, {.units = 1, .kinds = {"phase_unload"}, .seed = Crowd::seed_of_each});
    const WorkLog log = crowd.finish();
    sql::Connection company(settings());
    EXPECT_EQ(faults_after_work(company, log), "");
    EXPECT_EQ(log.written.size(), 1U);
    EXPECT_EQ(count("mmt where documento_origine = 'ordini produzione' and doc_progressivo_origine = 30"), 1);
    EXPECT_EQ(movimento_scarico_fase(30), log.written.front().progressivo);
    EXPECT_THAT(component_rows(), ElementsAre("1|A|20|0|evaso", "2|B|10|0|evaso", "3|N|5|0|evaso"));
}

} // namespace
} // namespace zt::test
