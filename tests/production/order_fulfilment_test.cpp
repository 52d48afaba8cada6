#include "core/sessione.h"
#include "core/transazioni.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "production/GGCARLTMEVAPP.h"
#include "production/GGEVAFAS.h"
#include "production/GGEVAORDP.h"
#include "production/GGGESORDP.h"
#include "production/GGGESORDPEV.h"
#include "production/GGSTOORDP.h"
#include "production/GGSTOORDP01.h"
#include "production/evasione_ordine.h"
#include "production/storno_evasione.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/production/set_ups.h"

#include <gmock/gmock.h>

#include <functional>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Order 1 of 10 tables TAV for customer-order row 7/1 (30 ordered, 5 delivered, 10 prepared), with row 1 of A (lots)
/// for 20, all of it prepared from lot L1, and row 2 of B for 10; one phase. Everything in SEDE, with stock enough.
class EvasioneOrdine : public CompanyTest {
protected:
    EvasioneOrdine() {
        add_article(ARC.arcdit, "TAV");
        add_article(ARC.arcdit, "A", {{"lotti", "si"}, {"scarico_lotti_automatico", "data scadenza"}});
        add_article(ARC.arcdit, "B");
        execute("update tmo set lotti = 'si' where codice in ('CPRO', 'SPRO')");
        insert("ovt", {{"progressivo", 7}, {"tipo_documento", "ordine"}, {"cambio", 1}, {"data_documento", today()}});
        insert("ovr", {{"progressivo", 7},
                       {"riga", 1},
                       {"saldo_acconto_approntato", "acconto"},
                       {"evadere_approntato", "no"},
                       {"art_codice", "TAV"},
                       {"tma_codice", "SEDE"},
                       {"quantita", 30},
                       {"tum_quantita_base", 30},
                       {"quantita_evasa", 5},
                       {"tum_quantita_evasa_base", 5},
                       {"quantita_approntata", 10},
                       {"tum_quantita_approntata_base", 10}});
        add_production_order(1, "TAV", 10, {{"ovr_progressivo", 7}, {"ovr_riga", 1}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, costo_unitario",
               {{1, 1, "A", "SEDE", 20, 2}, {1, 2, "B", "SEDE", 10, 1}});
        insert("fas", "codice, descrizione, tipo_operazione, costo_unitario", {{"TAGLIO", "Taglio", "singola", 0.5}});
        insert("opc", "progressivo, sequenza, fas_codice, quantita, situazione",
               {{1, "010", "TAGLIO", 10, "inserita"}});
        carica("A", 50, "L1");
        carica("B", 50);
        add_prepared_lot(1, 1, "A", "L1", 20);
        execute("update opr set quantita_approntata = 20 where progressivo = 1 and riga = 1");
    }

    /// A load of stock into SEDE, with its lot.
    static void carica(const QString& articolo, double quantita, const QString& lotto = {}) {
        static int movimento = 900;
        ++movimento;
        insert("mmt", {{"progressivo", movimento},
                       {"tmo_codice", "CAR"},
                       {"tma_codice", "SEDE"},
                       {"data_registrazione", today()},
                       {"ese_codice", sessione.esercizio_corrente}});
        insert("mmr", {{"progressivo", movimento},
                       {"riga", 1},
                       {"art_codice", articolo},
                       {"tma_codice", "SEDE"},
                       {"quantita", quantita},
                       {"quantita_entrate", quantita}});
        if (lotto.isEmpty())
            return;
        insert("lot", {{"art_codice", articolo}, {"lotto", lotto}});
        scrivi_movimento_lotto({"movimenti magazzino", movimento, 1},
                               {.art_codice = articolo,
                                .tma_codice = "SEDE",
                                .esistenza = "incrementa",
                                .data_registrazione = today(),
                                .quantita = quantita},
                               lotto);
    }

    /// What a fulfilment changes and its reversal must give back.
    static QStringList stato() {
        QStringList righe;
        righe << rows("select art_codice, esistenza, impegnato, ordinato, approntato from mag"
                      " where tma_codice = 'SEDE' and art_codice in ('TAV', 'A', 'B') order by art_codice");
        righe << rows("select art_codice, lot_codice, esistenza, approntato from ltp order by art_codice, lot_codice");
        righe << rows("select progressivo, quantita_evasa, situazione, quantita_scarto, mmt_progressivo_scarto from opt"
                      " order by progressivo");
        righe << rows("select progressivo, riga, quantita_evasa, quantita_approntata, situazione from opr"
                      " order by progressivo, riga");
        righe << rows("select progressivo, situazione from opc order by progressivo, sequenza");
        righe << rows("select quantita_approntata, tum_quantita_approntata_base, saldo_acconto_approntato,"
                      " evadere_approntato from ovr");
        righe << rows("select lotto, esistenza, quantita, documento_origine, doc_progressivo_origine, doc_riga_origine"
                      " from ltm order by lotto, documento_origine, quantita");
        for (const char* tabella : {"mmt", "mmr", "cmm", "ubm"})
            righe << QString("%1 %2").arg(tabella).arg(count(tabella));
        return righe;
    }

    /// The order in the form, back on its key panel.
    TGESORDP& apri_ordine(int progressivo = 1) {
        auto& form = user.open<TGESORDP>();
        user.fill("v_progressivo", QString::number(progressivo)).press("Ctrl+Enter").press("Esc");
        return form;
    }

    /// Presses "evadi" and confirms the dialog with `quantita` ("" keeps the proposal) and, when asked, the linked
    /// orders; `poi` expects what opens after the dialog.
    void evadi(const QString& quantita, bool collegati = false, const std::function<void()>& poi = {}) {
        user.expect_form<TGESORDPEV>([&](TGESORDPEV&) {
            if (!quantita.isEmpty())
                user.fill("v_quantita", quantita).press("Tab");
            if (collegati)
                user.click("v_evasione_collegati");
            user.click("v_conferma");
        });
        if (poi)
            poi();
        user.click("v_evasione");
    }

    static evasione_registrata fulfil(int progressivo, double quantita, const QString& saldo_acconto) {
        richiesta_evasione richiesta{.progressivo = progressivo,
                                     .quantita = quantita,
                                     .saldo_acconto = saldo_acconto,
                                     .data_registrazione = today()};
        prepara_evasione(richiesta);
        // Each row takes its prepared lots in turn, as far as they go.
        for (const lotti_da_scegliere& riga : lotti_da_ripartire(richiesta)) {
            double resto = riga.quantita;
            for (const auto& ltm : ARC.arcdit.select("select progressivo, lotto, quantita from ltm"
                                                     " where documento_origine = 'ordine produzione'"
                                                     " and doc_progressivo_origine = :progressivo"
                                                     " and doc_riga_origine = :riga and esistenza = 'approntato'"
                                                     " order by lotto, progressivo",
                                                     progressivo, riga.riga)) {
                const double presa = std::min(resto, ltm["quantita"].number());
                resto -= presa;
                richiesta.lotti_scelti[riga.riga].push_back({.progressivo = ltm["progressivo"].integer(),
                                                             .lotto = ltm["lotto"].text(),
                                                             .approntato = ltm["quantita"].number(),
                                                             .quantita = presa});
            }
        }
        esito_evasione esito;
        EXPECT_TRUE(esegui_in_transazione([&] { esito = evadi_ordine(richiesta); }));
        return {.mmt_carico = esito.mmt_carico, .mmt_scarico = esito.mmt_scarico};
    }

    /// Every fulfilment of every order reversed.
    static void storna_tutto() {
        for (const auto& opt : ARC.arcdit.select("select progressivo from opt order by progressivo"))
            EXPECT_TRUE(esegui_in_transazione([&] { storna_evasione(opt["progressivo"].integer(), 0); }));
    }

    User user;
};

TEST_F(EvasioneOrdine, RefusalsBeforeTheDialogWriteNothing) {
    const QStringList prima = stato();
    apri_ordine();

    execute("update top set conferma_evasione = 'si' where codice = 'ORDP'");
    user.expect_message("l'ordine non è abilitato all'evasione").click("v_evasione");
    execute("update top set conferma_evasione = 'no' where codice = 'ORDP'");

    sessione.esercizio_chiuso_magazzino = true;
    user.expect_message("l'esercizio di magazzino è chiuso").click("v_evasione");
    sessione.esercizio_chiuso_magazzino = false;

    execute("update opt set avanzamento_fasi = 'si'");
    user.fill("v_progressivo", "1").press("Ctrl+Enter").press("Esc");
    user.expect_message("non sono state completate tutte le fasi di lavorazione").click("v_evasione");
    EXPECT_EQ(stato(), prima);
}

TEST_F(EvasioneOrdine, AFulfilmentThroughTheDialogLoadsUnloadsAndShowsTheOrderAgain) {
    TGESORDP& form = apri_ordine();
    evadi("4", false, [&] { user.expect_form<TCARLTMEVAPP>([&](TCARLTMEVAPP&) { user.click("v_conferma"); }); });
    EXPECT_THAT(rows("select quantita_evasa, situazione from opt where progressivo = 1"),
                ElementsAre("4|evaso parziale"));
    EXPECT_THAT(rows("select riga, quantita_evasa from opr where progressivo = 1 order by riga"),
                ElementsAre("1|8", "2|4"));
    EXPECT_EQ(count("mmt where documento_origine = 'ordini produzione'"), 2);
    // The unload took 8 of the lot prepared for row 1; the other 12 stay prepared for it.
    EXPECT_THAT(rows("select esistenza, quantita from ltm where esistenza <> 'incrementa' order by esistenza"),
                ElementsAre("approntato|12", "decrementa|8"));
    EXPECT_EQ(value("select approntato from mag where art_codice = 'A' and tma_codice = 'SEDE'"), 12);
    EXPECT_EQ(form.tabella["situazione"].text(), "evaso parziale");
    EXPECT_EQ(form.tabella["quantita_evasa"].number(), 4);
}

TEST_F(EvasioneOrdine, EachActionLeavesTheButtonsThatTheOrdersNewStateEnables) {
    const auto enabled = [&](const char* bottone) { return user.control<ui::ToolButton>(bottone).enabled(); };
    apri_ordine();
    EXPECT_FALSE(enabled("v_storno_evasione"));
    EXPECT_FALSE(enabled("v_evasione_saldo"));
    evadi("4", false, [&] { user.expect_form<TCARLTMEVAPP>([&](TCARLTMEVAPP&) { user.click("v_conferma"); }); });
    EXPECT_TRUE(enabled("v_storno_evasione"));
    EXPECT_TRUE(enabled("v_evasione_saldo"));

    // Opened by its number, the order shows its header at rest with the cursor in it.
    user.fill("v_progressivo", "1").press("Tab");
    EXPECT_NE(user.focus(), "v_progressivo");
    EXPECT_TRUE(enabled("v_evasione_saldo"));
    EXPECT_TRUE(enabled("v_storno_evasione"));
    user.press("Esc");

    user.click("v_evasione_saldo");
    EXPECT_EQ(value("select situazione from opt where progressivo = 1"), "evaso");
    EXPECT_FALSE(enabled("v_evasione_saldo"));
    EXPECT_FALSE(enabled("v_evasione"));
    EXPECT_TRUE(enabled("v_storno_evasione"));
}

TEST_F(EvasioneOrdine, AnOrderWhosePhasesAreAllCompletedGoesOnToTheBatchWithWhatItsLastPhaseMade) {
    execute("update opt set avanzamento_fasi = 'si'");
    insert("opc", "progressivo, sequenza, fas_codice, quantita, situazione, quantita_prodotti",
           {{1, "020", "TAGLIO", 10, "completata", 7}});
    execute("update opc set situazione = 'completata', quantita_prodotti = 9 where sequenza = '010'");
    apri_ordine();
    user.expect_form<TEVAFAS>([&](TEVAFAS& fasi) {
            EXPECT_EQ(fasi.progressivo, 1);
            user.press("Esc");
        })
        .expect_message("le fasi sono completate\rconferma per evadere l'ordine", ui::Answer::yes)
        .expect_form<TEVAORDP>([&](TEVAORDP& batch) {
            EXPECT_EQ(batch.progressivo, 1);
            EXPECT_EQ(batch.quantita_evadere, 7);
            user.allow_messages().close_window();
        });
    user.click("v_evasione_fasi");
}

/// Order 2 of 5 PAN serves row 1 of order 1; it has an open purchase request of its own.
class EvasioneCollegati : public EvasioneOrdine {
protected:
    EvasioneCollegati() {
        add_article(ARC.arcdit, "PAN");
        add_production_order(
            2, "PAN", 5,
            {{"documento_origine", "ordine produzione"}, {"doc_progressivo_origine", 1}, {"doc_riga_origine", 1}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita", {{2, 1, "B", "SEDE", 5}});
        insert("rda", "progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, art_codice_richiesta, situazione",
               {{31, "ordini produzione", 2, 1, "B", "inserito"}});
    }
};

TEST_F(EvasioneCollegati, TheLinkedOrdersAreFulfilledTogetherAndNoOnAnOrdersReferencesSkipsOnlyThatOrder) {
    const std::pair<ui::Answer, QStringList> cases[] = {
        {ui::Answer::yes, {"1|10|evaso", "2|5|evaso"}},
        {ui::Answer::no, {"1|10|evaso", "2|0|inserito"}},
    };
    for (const auto& [attesa, ordini] : cases) {
        const ui::Answer risposta = attesa;
        storna_tutto();
        apri_ordine();
        evadi("10", true, [&] {
            user.expect_message("sono presenti i seguenti riferimenti aperti all'ordine di produzione\n\n"
                                "progressivo rda: 31 [articolo: B]",
                                risposta);
        });
        EXPECT_EQ(rows("select progressivo, quantita_evasa, situazione from opt order by progressivo"), ordini);
    }
}

/// While the user shares out the prepared lots, another user fulfils part of the order: the run is refused and
/// nothing is written.
TEST_F(EvasioneOrdine, AnOrderFulfilledByAnotherUserMeanwhileRollsTheRunBack) {
    apri_ordine();
    const QStringList prima = stato();
    user.expect_form<TGESORDPEV>([&](TGESORDPEV&) { user.fill("v_quantita", "4").press("Tab").click("v_conferma"); });
    user.expect_form<TCARLTMEVAPP>([&](TCARLTMEVAPP&) {
        execute("update opt set quantita_evasa = 3, situazione = 'evaso parziale' where progressivo = 1");
        user.click("v_conferma");
    });
    user.allow_messages();
    user.click("v_evasione");
    execute("update opt set quantita_evasa = 0, situazione = 'inserito' where progressivo = 1");
    EXPECT_EQ(stato(), prima);
}

/// The reversal gives back exactly what each fulfilment took: stock, prepared lots and quantities, states.
TEST_F(EvasioneOrdine, ReversingAFulfilmentGivesBackWhatItTook) {
    const QStringList prima = stato();
    const evasione_registrata acconto = fulfil(1, 4, "acconto");
    const QStringList dopo_acconto = stato();
    const evasione_registrata saldo = fulfil(1, 6, "saldo");
    ASSERT_NE(stato(), dopo_acconto);

    // On an order "evaso" the first alone is refused, writing nothing; a movement of another order too.
    const QStringList evaso = stato();
    for (const int movimento : {acconto.mmt_carico, 901}) {
        try {
            sql::Transaction transazione(ARC.arcdit);
            storna_evasione(1, movimento);
            ADD_FAILURE() << "no refusal of " << movimento;
        } catch (const Error& errore) {
            EXPECT_THAT(errore.message().toStdString(),
                        movimento == 901 ? HasSubstr("non è un carico di produzione dell'ordine 1")
                                         : HasSubstr("va stornata prima l'ultima produzione effettuata"));
        }
        EXPECT_EQ(stato(), evaso);
    }

    ASSERT_TRUE(esegui_in_transazione([&] { EXPECT_EQ(storna_evasione(1, saldo.mmt_carico), 1); }));
    EXPECT_EQ(stato(), dopo_acconto);
    ASSERT_TRUE(esegui_in_transazione([&] { EXPECT_EQ(storna_evasione(1, 0), 1); }));
    EXPECT_EQ(stato(), prima);
}

TEST_F(EvasioneOrdine, STOORDPReversesEveryFulfilmentInOneTransactionOrNothing) {
    const QStringList prima = stato();
    fulfil(1, 2, "acconto");
    fulfil(1, 3, "acconto");
    fulfil(1, 5, "saldo");
    const QStringList evaso = stato();

    // A failure halfway (the first order row refuses its update) leaves everything as it was.
    as_administrator("create trigger opr_rifiuta before update on arc_demo.opr for each row"
                     " signal sqlstate '45000' set message_text = 'riga bloccata'");
    apri_ordine();
    user.expect_form<TSTOORDP01>([&](TSTOORDP01&) { user.click("v_storna_tutto"); });
    user.expect_form<TSTOORDP>([&](TSTOORDP&) {
        user.expect_message("riga bloccata").expect_message("la transazione non è stata completata correttamente");
        user.click("v_conferma").press("Esc");
    });
    user.click("v_storno_evasione");
    EXPECT_EQ(stato(), evaso);

    as_administrator("drop trigger arc_demo.opr_rifiuta");
    user.expect_form<TSTOORDP01>([&](TSTOORDP01&) { user.click("v_storna_tutto"); });
    user.expect_form<TSTOORDP>(
        [&](TSTOORDP&) { user.expect_message("sono state stornate 3 evasioni dell'ordine").click("v_conferma"); });
    user.click("v_storno_evasione");
    EXPECT_EQ(stato(), prima);
}

TEST_F(EvasioneOrdine, STOORDPReversesNoFulfilmentThatAnotherUserAddedAfterItWasShown) {
    fulfil(1, 2, "acconto");
    apri_ordine();
    QStringList letto;
    user.expect_form<TSTOORDP>([&](TSTOORDP&) {
        fulfil(1, 3, "acconto");
        letto = stato();
        user.expect_message("l'ordine è stato evaso o stornato da un altro utente dopo la lettura: le evasioni sono"
                            " ora 2")
            .expect_message("la transazione non è stata completata correttamente");
        user.click("v_conferma").press("Esc");
    });
    user.click("v_storno_evasione");
    EXPECT_EQ(stato(), letto);
}

TEST_F(EvasioneOrdine, AFulfilmentOfAClosedYearIsNotReversed) {
    const evasione_registrata evasione = fulfil(1, 4, "acconto");
    const QStringList evaso = stato();
    set_year("esercizio_chiuso_magazzino", "si");
    try {
        sql::Transaction transazione(ARC.arcdit);
        storna_evasione(1, evasione.mmt_carico);
        ADD_FAILURE() << "no refusal";
    } catch (const Error& errore) {
        EXPECT_THAT(errore.message().toStdString(), HasSubstr("l'esercizio di magazzino è chiuso"));
    }
    EXPECT_EQ(stato(), evaso);
}

/// A fulfilment, or two, and the reversal of all of them, from an order changed first by `modifiche`.
struct giro_evasione {
    const char* nome;
    std::vector<const char*> modifiche;
    std::vector<std::pair<double, QString>> evasioni;
    /// Lot L2 of A, 5 of it prepared for row 1 too.
    bool secondo_lotto = false;
    /// The fulfilment's record of its rows is lost, as for one written before there was any.
    bool senza_registro = false;
};

void PrintTo(const giro_evasione& giro, std::ostream* uscita) {
    *uscita << giro.nome;
}

class GiroEvasione : public EvasioneOrdine, public testing::WithParamInterface<giro_evasione> {
protected:
    /// Every column of the order, its rows, its cycle and the customer-order row (but the image of the prepared
    /// quantity that a fulfilment keeps for the documents), what is prepared for the rows by lot, and every balance.
    static QStringList stato_completo() {
        QStringList righe;
        for (const auto& [tabella, chiave] : {std::pair{"opt", "progressivo"},
                                              {"opr", "progressivo, riga"},
                                              {"opc", "progressivo, sequenza"},
                                              {"ovr", "progressivo, riga"},
                                              {"mag", "art_codice, tma_codice"},
                                              {"ltp", "art_codice, lot_codice, tma_codice"}}) {
            const QStringList colonne =
                rows(QString("select column_name from information_schema.columns"
                             " where table_schema = database() and table_name = :tabella"
                             " and column_name not in ('id', 'utente_creazione', 'data_ora_creazione', 'utente',"
                             " 'data_ora', 'id_origine')%1 order by ordinal_position")
                         .arg(QString(tabella) == "ovr" ? " and column_name not like 'doc\\_%'" : ""),
                     QString(tabella));
            righe << QString(tabella) + ": " + colonne.join(", ");
            righe << rows(
                QString("select concat_ws('|', %1) from %2 order by %3").arg(colonne.join(", "), tabella, chiave));
        }
        righe << rows("select doc_riga_origine, art_codice, lotto, tma_codice, cfg_tipo, cfg_codice, sum(quantita)"
                      " from ltm where documento_origine = 'ordine produzione' and esistenza = 'approntato'"
                      " group by 1, 2, 3, 4, 5, 6 order by 1, 2, 3, 4, 5, 6");
        for (const char* tabella : {"mmt", "mmr", "cmm", "ubm", "oer"})
            righe << QString("%1 %2").arg(tabella).arg(count(tabella));
        return righe;
    }

    /// What the rows keep prepared of A is what its lots hold prepared.
    static void approntato_concorde() {
        EXPECT_EQ(value("select approntato from mag where art_codice = 'A' and tma_codice = 'SEDE'").number(),
                  value("select coalesce(sum(approntato), 0) from ltp where art_codice = 'A' and tma_codice = 'SEDE'")
                      .number());
    }
};

TEST_P(GiroEvasione, TheReversalGivesBackEveryColumnAndBalanceThatTheFulfilmentChanged) {
    const giro_evasione& giro = GetParam();
    add_article(ARC.arcdit, "B2");
    add_article(ARC.arcdit, "C", {{"tipo_articolo", "non fiscale"}});
    carica("B2", 50);
    insert("tma", {{"codice", "TERZ"}, {"ignora_articoli_produzione", "si"}});
    // Row 3 is not moved (its article is not "fiscale"), row 4 neither (its warehouse keeps production items);
    // both have something prepared.
    insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, quantita_approntata",
           {{1, 3, "C", "SEDE", 5, 2}, {1, 4, "B", "TERZ", 5, 1}});
    if (giro.secondo_lotto) {
        carica("A", 10, "L2");
        add_prepared_lot(1, 1, "A", "L2", 5);
        execute("update opr set quantita_approntata = 25 where progressivo = 1 and riga = 1");
    }
    for (const char* modifica : giro.modifiche)
        execute(modifica);
    const QStringList prima = stato_completo();
    approntato_concorde();

    for (const auto& [quantita, saldo_acconto] : giro.evasioni) {
        fulfil(1, quantita, saldo_acconto);
        approntato_concorde();
    }
    // A "saldo" leaves no row anything prepared.
    if (giro.evasioni.back().second == "saldo") {
        EXPECT_THAT(rows("select distinct quantita_approntata, situazione from opr"), ElementsAre("0|evaso"));
        EXPECT_EQ(value("select count(*) from ltm where documento_origine = 'ordine produzione'"), 0);
    }
    if (giro.senza_registro)
        execute("delete from oer");
    ASSERT_TRUE(esegui_in_transazione([&] { storna_evasione(1, 0); }));
    EXPECT_EQ(stato_completo(), prima);
    approntato_concorde();
}

TEST_F(EvasioneOrdine, DeletingAnOrderDeletesTheRecordOfItsFulfilments) {
    fulfil(1, 4, "acconto");
    ASSERT_EQ(count("oer"), 2);
    execute("delete from opr where progressivo = 1");
    execute("delete from opt where progressivo = 1");
    EXPECT_EQ(count("oer"), 0);
}

constexpr const char* sostituto = "update opr set art_codice_prelevato = 'B2', quantita_prelevata = 3"
                                  " where progressivo = 1 and riga = 2";

INSTANTIATE_TEST_SUITE_P(
    Casi, GiroEvasione,
    testing::Values(
        giro_evasione{.nome = "AccontoConIlSostitutoPrelevato", .modifiche = {sostituto}, .evasioni = {{4, "acconto"}}},
        // 10 of A unloaded, where L1 holds 20 prepared for the row: the lot is cut, the rest freed.
        giro_evasione{.nome = "SaldoCheTagliaIlLottoApprontato",
                      .modifiche = {"update opr set quantita_approntata = 4 where riga = 2"},
                      .evasioni = {{5, "saldo"}}},
        // Two prepared lots for 10 unloaded: L1 gives 10 and frees 10, L2 is not taken and goes.
        giro_evasione{.nome = "SaldoConLaRipartizioneDeiLotti", .evasioni = {{5, "saldo"}}, .secondo_lotto = true},
        // A is no longer "fiscale": nothing of it is unloaded, and the "saldo" frees its prepared lot.
        giro_evasione{.nome = "SaldoSuUnaRigaNonMovimentata",
                      .modifiche = {"update art set tipo_articolo = 'non fiscale' where codice = 'A'"},
                      .evasioni = {{6, "saldo"}}},
        giro_evasione{.nome = "AccontoESaldoStornatiInsieme",
                      .modifiche = {sostituto},
                      .evasioni = {{4, "acconto"}, {6, "saldo"}}},
        // The movement rows tell only what the unload moved.
        giro_evasione{.nome = "SenzaRegistroDalleRigheDeiMovimenti",
                      .modifiche = {"delete from opr where riga > 2"},
                      .evasioni = {{4, "acconto"}},
                      .senza_registro = true}),
    [](const testing::TestParamInfo<giro_evasione>& caso) { return std::string(caso.param.nome); });

} // namespace
} // namespace zt::test
