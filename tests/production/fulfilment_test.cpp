#include "core/messaggi.h"
#include "core/sessione.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "forms/details/GGCARLTM.h"
#include "production/evasione_ordine.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/kit/users/users.h"
#include "warehouse/writer/ZZMOVMAG.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(FulfilmentArithmetic, EachModeUnloadsItsShareOfAComponent) {
    struct caso {
        modo_evasione modo;
        bool saldo_materie_prime;
        double quantita, quantita_offerta, prelevata;
        double attesa;
    };
    // An order of 20 with 4 produced; the row needs 50, 10 of them used.
    const auto quota = [](const caso& c) {
        return quota_componente{.modo = c.modo,
                                .saldo_materie_prime = c.saldo_materie_prime,
                                .decimali = 2,
                                .quantita = c.quantita,
                                .quantita_ordine = 20,
                                .quantita_evasa_ordine = 4,
                                .quantita_riga = 50,
                                .quantita_evasa_riga = 10,
                                .quantita_prelevata = c.prelevata,
                                .quantita_offerta = c.quantita_offerta};
    };
    const auto ordine = modo_evasione::ordine;
    const auto batch = modo_evasione::batch;
    for (const caso& c :
         {// The form: Q / R of what the row still needs, all of it from R on or with "saldo materie prime",
          // and the picked quantity whatever the rest.
          caso{ordine, false, 6, 0, 0, 15}, caso{ordine, false, 3, 0, 0, 7.5}, caso{ordine, false, 16, 0, 0, 40},
          caso{ordine, false, 30, 0, 0, 40}, caso{ordine, true, 6, 0, 0, 40}, caso{ordine, false, 6, 0, 5, 5},
          caso{ordine, true, 6, 0, 5, 5},
          // The batch: the row's share of the order's quantity when the work row offered more than Q, the picked
          // quantity only then, and "saldo materie prime" whatever is picked.
          caso{batch, false, 6, 16, 0, 15}, caso{batch, false, 6, 6, 0, 40}, caso{batch, false, 6, 16, 5, 5},
          caso{batch, true, 6, 16, 5, 40}}) {
        EXPECT_EQ(quantita_componente(quota(c)), c.attesa)
            << (c.modo == batch ? "batch " : "ordine ") << c.saldo_materie_prime << " " << c.quantita << " "
            << c.prelevata;
    }
    // The interactive unload proposes r × Q / R below R, else r.
    EXPECT_EQ(quantita_componente_proposta(quota({ordine, false, 4, 0, 0, 0})), 10);
    EXPECT_EQ(quantita_componente_proposta(quota({batch, false, 16, 0, 5, 0})), 40);
    EXPECT_EQ(quantita_componente_proposta(quota({ordine, true, 4, 0, 0, 0})), 40);
}

TEST(FulfilmentArithmetic, CostsAndPricesDivideOnlyByWhatIsThere) {
    // Components unloaded with the first phase: 100 cost, 40 loaded before; an "acconto" of 3 of the 6 left.
    EXPECT_EQ(costo_componenti_prima_fase(100, 40, true, 3, 6, 2), 30);
    EXPECT_EQ(costo_componenti_prima_fase(100, 40, false, 3, 6, 2), 60);
    EXPECT_EQ(costo_componenti_prima_fase(100, 40, true, 9, 6, 2), 60);
    EXPECT_THROW(costo_componenti_prima_fase(100, 0, true, 3, 0, 2), Error);

    EXPECT_EQ(prezzo_finito(108, 11, 12, true, 4), 9);
    EXPECT_EQ(prezzo_finito(100, 3, 12, false, 4), 33.3333);
    EXPECT_THROW(prezzo_finito(108, 11, 0, true, 4), Error);
    EXPECT_THROW(prezzo_finito(108, 0, 12, false, 4), Error);

    EXPECT_EQ(quantita_evasa_ordine(modo_evasione::ordine, 1, 1.23456, 2), 2.23);
    EXPECT_EQ(quantita_evasa_ordine(modo_evasione::batch, 1, 1.23456, 2), 2.2346);
    EXPECT_EQ(quota_ordine_collegato(5, 20, 10), 10);
    EXPECT_THROW(quota_ordine_collegato(5, 20, 0), Error);
    EXPECT_THROW(controlla_quantita_evasione(0), Error);
    EXPECT_THROW(controlla_quantita_evasione(-1), Error);
}

TEST(FulfilmentArithmetic, TheCustomerRowGrowsByTheRealIncreaseUpToWhatIsOpen) {
    struct caso {
        approntato_cliente riga;
        double quantita;
        double approntata, base, incremento, incremento_base;
        bool saldo;
    };
    for (const caso& c : {// 100 ordered, 20 delivered, 70 prepared: 30 more make 80, and the base grows by 10, not 30.
                          caso{{100, 20, 70, 100, 70}, 30, 80, 80, 10, 10, true},
                          caso{{100, 20, 10, 100, 10}, 30, 40, 40, 30, 30, false},
                          // In boxes of 6 pieces: 12 pieces are 2 boxes.
                          caso{{10, 0, 1, 60, 6}, 12, 3, 18, 2, 12, false},
                          // A row without a base quantity counts in pieces.
                          caso{{30, 5, 10, 0, 0}, 8, 18, 8, 8, 8, false}}) {
        const approntamento_cliente esito = approntamento_riga_cliente(c.riga, c.quantita, 0);
        EXPECT_EQ(esito.quantita_approntata, c.approntata) << c.riga.quantita_approntata;
        EXPECT_EQ(esito.tum_quantita_approntata_base, c.base) << c.riga.quantita_approntata;
        EXPECT_EQ(esito.incremento, c.incremento);
        EXPECT_EQ(esito.incremento_base, c.incremento_base);
        EXPECT_EQ(esito.saldo, c.saldo);
    }
}

TEST(FulfilmentArithmetic, TheOpenReferencesQuestionListsEachOne) {
    EXPECT_EQ(domanda_riferimenti_aperti({}), "");
    EXPECT_EQ(domanda_riferimenti_aperti({{"progressivo rda:", 4, "A"}, {"progressivo ordine fornitore:", 9, "B"}}),
              "sono presenti i seguenti riferimenti aperti all'ordine di produzione\n"
              "\nprogressivo rda: 4 [articolo: A]\nprogressivo ordine fornitore: 9 [articolo: B]"
              "\n\neseguire comunque l'evasione dell'ordine");
}

/// Order 20 of 20 F, for customer-order row 7/1: row 1 of 50 A at 3.10, row 2 of 20 B at 1.25, a cycle of 90. The
/// customer row wants 30, has 5 delivered and 10 prepared. A and B are in stock in SEDE.
class OrderFulfilment : public CompanyTest {
protected:
    OrderFulfilment() {
        add_article(ARC.arcdit, "F");
        add_article(ARC.arcdit, "A");
        add_article(ARC.arcdit, "B");
        add_customer(ARC.arcdit, "K");
        insert("cms", {{"codice", "C1"}});
        insert("cmt", {{"cms_codice", "C1"}, {"tipologia", "T1"}});
        order(20, "F", 20);
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, costo_unitario",
               {{20, 1, "A", "SEDE", 50, 3.10}, {20, 2, "B", "SEDE", 20, 1.25}});
        insert("fas", {{"codice", "MONTAGGIO"}, {"descrizione", "Montaggio"}, {"tipo_operazione", "globale"}});
        insert("opc", {{"progressivo", 20}, {"sequenza", "010"}, {"fas_codice", "MONTAGGIO"}, {"costo_totale", 90}});
        execute("update opt set ovr_progressivo = 7, ovr_riga = 1, cms_codice = 'C1', tipologia = 'T1'"
                " where progressivo = 20");
        insert("ovt", {{"progressivo", 7}, {"cli_codice", "K"}, {"data_documento", today()}, {"cambio", 1}});
        insert("ovr", {{"progressivo", 7},
                       {"riga", 1},
                       {"art_codice", "F"},
                       {"tma_codice", "SEDE"},
                       {"quantita", 30},
                       {"quantita_evasa", 5},
                       {"quantita_approntata", 10},
                       {"tum_quantita_base", 30},
                       {"tum_quantita_approntata_base", 10}});
        load({{"A", 100}, {"B", 100}});
    }

    static void order(int progressivo, const QString& articolo, double quantita) {
        insert("opt", {{"progressivo", progressivo},
                       {"numero_documento", progressivo},
                       {"data_documento", today()},
                       {"art_codice", articolo},
                       {"quantita", quantita},
                       {"top_codice", "ORDP"},
                       {"tmo_codice_finiti", "CPRO"},
                       {"tma_codice_finiti", "SEDE"},
                       {"tmo_codice_materie_prime", "SPRO"},
                       {"tma_codice_materie_prime", "SEDE"}});
    }

    static void header(TMOVMAG& movmag) {
        movmag.tma_codice = movmag.tma_codice_mmr = "SEDE";
        movmag.data_registrazione = today();
        movmag.ese_codice = sessione.esercizio_corrente;
        movmag.tva_codice = "EURO";
        movmag.cambio = 1;
        movmag.crea_mmt();
    }

    static void load(const std::vector<std::pair<QString, double>>& articoli) {
        TMOVMAG movmag(ARC.arcdit);
        movmag.tmo_codice = "ACQ";
        header(movmag);
        for (const auto& [articolo, quantita] : articoli) {
            movmag.art_codice = articolo;
            movmag.quantita = quantita;
            movmag.crea_mmr(true);
        }
    }

    /// Asks and writes as the form does, each in its own transaction.
    static esito_evasione fulfil(richiesta_evasione richiesta) {
        prepara_evasione(richiesta);
        return evadi_ordine(richiesta);
    }

    static richiesta_evasione request(double quantita, const QString& saldo_acconto, int progressivo = 20) {
        return {.progressivo = progressivo,
                .quantita = quantita,
                .saldo_acconto = saldo_acconto,
                .data_registrazione = today()};
    }

    static QStringList movement_rows(int progressivo) {
        return rows("select art_codice, quantita, prezzo, importo, importo_spese, opt_tipo_articolo,"
                    " quantita_approntata from mmr where progressivo = :progressivo order by riga",
                    progressivo);
    }

    static QStringList customer_row() {
        return rows("select quantita_approntata, tum_quantita_approntata_base, saldo_acconto_approntato,"
                    " evadere_approntato, doc_quantita_approntata from ovr");
    }

    /// Everything a fulfilment writes or changes, to show that a refused one wrote nothing.
    static QStringList state() {
        return rows("select 'mmt', count(*) from mmt union all select 'mmr', count(*) from mmr"
                    " union all select 'ltm', count(*) from ltm union all select 'cmm', count(*) from cmm"
                    " union all select 'opt', concat(quantita_evasa, situazione) from opt"
                    " union all select 'opr', concat(riga, ':', quantita_evasa, ':', quantita_approntata) from opr"
                    " union all select 'ovr', quantita_approntata from ovr"
                    " union all select 'mag', concat(art_codice, ':', esistenza) from mag");
    }

    User user;
};

TEST_F(OrderFulfilment, TwoFulfilmentsLoadAtTheCostOfWhatEachUnloadedAndPrepareTheCustomerRow) {
    const esito_evasione acconto = fulfil(request(8, "acconto"));
    EXPECT_THAT(movement_rows(acconto.mmt_scarico),
                ElementsAre("A|20|3,1|62|0|componente|0", "B|8|1,25|10|0|componente|0"));
    EXPECT_THAT(movement_rows(acconto.mmt_carico), ElementsAre("F|8|9|72|36|finito|8"));
    EXPECT_EQ(value("select progressivo_componenti from mmt where progressivo = :p", acconto.mmt_carico),
              acconto.mmt_scarico);
    EXPECT_THAT(rows("select quantita_evasa, situazione, quantita_scarto from opt"), ElementsAre("8|evaso parziale|0"));
    EXPECT_THAT(rows("select situazione from opc"), ElementsAre("iniziata"));
    EXPECT_THAT(customer_row(), ElementsAre("18|18|acconto|no|10"));

    richiesta_evasione saldo = request(11, "saldo");
    saldo.saldo_materie_prime = saldo.scarti = true;
    const esito_evasione finale = fulfil(saldo);
    EXPECT_THAT(movement_rows(finale.mmt_scarico),
                ElementsAre("A|30|3,1|93|0|componente|0", "B|12|1,25|15|0|componente|0"));
    EXPECT_THAT(movement_rows(finale.mmt_carico), ElementsAre("F|11|9|99|49,5|finito|7"));
    EXPECT_THAT(rows("select quantita_evasa, situazione, quantita_scarto, mmt_progressivo_scarto = :carico from opt",
                     finale.mmt_carico),
                ElementsAre("19|evaso|1|1"));
    EXPECT_THAT(rows("select riga, quantita_evasa, situazione from opr order by riga"),
                ElementsAre("1|50|evaso", "2|20|evaso"));
    EXPECT_THAT(rows("select situazione from opc"), ElementsAre("completata"));
    EXPECT_THAT(customer_row(), ElementsAre("25|25|saldo|si|18"));
    EXPECT_THAT(rows("select art_codice, esistenza from mag where tma_codice = 'SEDE' order by 1"),
                ElementsAre("A|50", "B|80", "F|19"));
    // The form's movements carry the order's job order, and so do their postings; no party.
    EXPECT_THAT(rows("select distinct cms_codice, tipologia, cfg_tipo from mmt where documento_origine <> ''"),
                ElementsAre("C1|T1|"));
}

TEST_F(OrderFulfilment, TheBatchNamesTheCustomerAndValuesAtTheOrdersDate) {
    execute("update tmo set commesse = 'si' where codice in ('SPRO', 'CPRO')");
    richiesta_evasione richiesta = request(8, "acconto");
    richiesta.modo = modo_evasione::batch;
    richiesta.quantita_offerta = 20;
    execute("update opr set quantita_prelevata = 9 where riga = 2");
    const esito_evasione esito = fulfil(richiesta);
    EXPECT_THAT(rows("select cfg_tipo, cfg_codice, cms_codice from mmt where progressivo in (:s, :c)",
                     esito.mmt_scarico, esito.mmt_carico),
                ElementsAre("C|K|", "C|K|"));
    // 50 / 20 of 8; the picked quantity of B instead of its share.
    EXPECT_THAT(movement_rows(esito.mmt_scarico),
                ElementsAre("A|20|3,1|62|0|componente|0", "B|9|1,25|11,25|0|componente|0"));
    EXPECT_THAT(rows("select cms_codice, cfg_tipo, cfg_codice, costo_ricavo from cmm order by id"),
                ElementsAre("C1|C|K|ricavo", "C1|C|K|ricavo", "C1|C|K|costo"));
    EXPECT_EQ(value("select quantita_prelevata from opr where riga = 2"), 0);
}

TEST_F(OrderFulfilment, ComponentsUnloadedWithTheFirstPhaseAreLoadedOnceOverTheFulfilments) {
    set_company("scarico_prima_fase", "si");
    execute("update opt set avanzamento_fasi = 'si'");
    execute("update opc set quantita = 20, quantita_consuntivo = 20");
    // What the first phase unloaded: 100 of materials and expenses.
    TMOVMAG movmag(ARC.arcdit);
    movmag.tmo_codice = "SPRO";
    movmag.documento_origine = "ordini produzione";
    movmag.doc_progressivo_origine = 20;
    header(movmag);
    movmag.art_codice = "A";
    movmag.quantita = 10;
    movmag.importo = 80;
    movmag.importo_spese = 20;
    movmag.opt_tipo_articolo = "componente";
    movmag.crea_mmr();
    execute("update opt set mmt_progressivo_scarico_fase = :m where progressivo = 20", movmag.progressivo_mmt);

    const esito_evasione prima = fulfil(request(8, "acconto"));
    EXPECT_EQ(prima.mmt_scarico, 0);
    EXPECT_EQ(value("select progressivo_componenti from mmt where progressivo = :p", prima.mmt_carico), 0);
    // 100 × 8 / 20, and 4.5 of cycle for each piece.
    EXPECT_THAT(movement_rows(prima.mmt_carico), ElementsAre("F|8|5|40|36|finito|8"));
    const esito_evasione seconda = fulfil(request(12, "saldo"));
    EXPECT_THAT(movement_rows(seconda.mmt_carico), ElementsAre("F|12|5|60|54|finito|7"));
    EXPECT_THAT(rows("select riga, quantita_evasa from opr order by riga"), ElementsAre("1|0", "2|0"));
}

TEST_F(OrderFulfilment, ARowThatMovesNothingStillCountsAndWhatWasProducedIsLoadedWhateverItsArticle) {
    // B is kept out of production by its warehouse; the finished article is not "fiscale".
    insert("tma", {{"codice", "EST"}, {"descrizione", "Esterno"}, {"ignora_articoli_produzione", "si"}});
    execute("update opr set tma_codice = 'EST' where riga = 2");
    execute("update art set tipo_articolo = 'non fiscale' where codice = 'F'");
    const esito_evasione esito = fulfil(request(8, "acconto"));
    EXPECT_THAT(movement_rows(esito.mmt_scarico), ElementsAre("A|20|3,1|62|0|componente|0"));
    // B's 10 still count in the cost: 72 over 8.
    EXPECT_THAT(movement_rows(esito.mmt_carico), ElementsAre("F|8|9|72|36|finito|8"));
    EXPECT_THAT(rows("select riga, quantita_evasa, situazione from opr order by riga"),
                ElementsAre("1|20|evaso parziale", "2|8|evaso parziale"));
}

TEST_F(OrderFulfilment, TheInteractiveUnloadOffersAndUnloadsThePlannedArticleNotTheSubstitutePicked) {
    add_article(ARC.arcdit, "A2");
    execute("update top set scarico_componenti_interattivo = 'si' where codice = 'ORDP'");
    execute("update opr set art_codice_prelevato = 'A2' where riga = 1");
    richiesta_evasione richiesta = request(8, "acconto");
    const domande_evasione domande = prepara_evasione(richiesta);
    ASSERT_EQ(domande.materie_prime.size(), 2U);
    EXPECT_EQ(domande.materie_prime[0].art_codice, "A");
    for (const materia_prima& riga : domande.materie_prime)
        richiesta.quantita_interattive[riga.riga] = riga.quantita;
    const esito_evasione esito = evadi_ordine(richiesta);
    EXPECT_THAT(movement_rows(esito.mmt_scarico),
                ElementsAre("A|20|3,1|62|0|componente|0", "B|8|1,25|10|0|componente|0"));
    EXPECT_THAT(rows("select art_codice, art_codice_prelevato from opr where riga = 1"), ElementsAre("A|A2"));
}

TEST_F(OrderFulfilment, AStandardCostValuesTheLoadWhateverTheComponentsAndTheScrapCost) {
    execute("update top set valorizzazione_finito_costo_standard = 'si' where codice = 'ORDP'");
    execute("update tma set tla_codice_costo_standard = 'STD' where codice = 'SEDE'");
    insert("lsa", {{"art_codice", "F"},
                   {"tla_codice", "STD"},
                   {"data_inizio", today() - 1},
                   {"data_fine", today() + 1},
                   {"prezzo", 3}});
    richiesta_evasione richiesta = request(8, "saldo");
    richiesta.scarti = richiesta.saldo_materie_prime = true;
    const esito_evasione esito = fulfil(richiesta);
    EXPECT_THAT(movement_rows(esito.mmt_carico), ElementsAre("F|8|3|24|36|finito|8"));
    EXPECT_THAT(rows("select quantita_evasa, situazione, quantita_scarto from opt"), ElementsAre("8|evaso|12"));
}

TEST_F(OrderFulfilment, TheLoadTakesTheOrdersLotAndPostsItsJobOrderAsItsKindSays) {
    execute("update art set lotti = 'si' where codice = 'F'");
    execute("update tmo set lotti = 'si', commesse = 'si', tipo_movimento_commesse = 'ricavo' where codice = 'CPRO'");
    execute("update opt set lot_codice = 'LF'");
    set_company("solo_spese_mov_commesse", "si");
    const esito_evasione esito = fulfil(request(8, "acconto"));
    EXPECT_THAT(rows("select lotto, quantita, esistenza, doc_progressivo_origine = :carico, doc_riga_origine from ltm",
                     esito.mmt_carico),
                ElementsAre("LF|8|incrementa|1|1"));
    // A load posts a cost: the kind's "ricavo" turns its sign; only the expenses with the company's setting.
    EXPECT_THAT(rows("select cms_codice, tipologia, costo_ricavo, quantita, importo, cfg_tipo from cmm"),
                ElementsAre("C1|T1|ricavo|-8|-36|"));
}

TEST_F(OrderFulfilment, AnOrderFulfilledOrChangedSinceItWasReadIsRefusedAndNothingIsWritten) {
    richiesta_evasione tardi = request(8, "acconto");
    prepara_evasione(tardi);
    fulfil(request(5, "acconto"));
    const QStringList prima = state();
    try {
        evadi_ordine(tardi);
        ADD_FAILURE() << "not refused";
    } catch (const Error& errore) {
        EXPECT_THAT(errore.what(), HasSubstr("l'ordine di produzione 20 è stato evaso o modificato"));
    }
    EXPECT_EQ(state(), prima);

    richiesta_evasione zero = request(0, "saldo");
    EXPECT_THROW(prepara_evasione(zero), Error);
    zero.situazione_letta = "evaso parziale";
    zero.quantita_evasa_letta = 5;
    EXPECT_THROW(evadi_ordine(zero), Error);
    EXPECT_EQ(state(), prima);

    fulfil(request(15, "saldo"));
    richiesta_evasione evaso = request(1, "saldo");
    EXPECT_THROW(prepara_evasione(evaso), Error);
}

TEST_F(OrderFulfilment, AFailureHalfwayLeavesNoMovementAndNoChangedRow) {
    const QStringList prima = state();
    as_administrator("create trigger opt_rifiuta before update on arc_demo.opt for each row"
                     " signal sqlstate '45000' set message_text = 'ordine bloccato'");
    richiesta_evasione richiesta = request(8, "acconto");
    prepara_evasione(richiesta);
    {
        sql::Transaction transazione(ARC.arcdit);
        EXPECT_THROW(evadi_ordine(richiesta), Error);
    }
    EXPECT_EQ(state(), prima);
}

TEST_F(OrderFulfilment, ALinkedTreeSharesTheQuantityAndFulfilsSubOrdersFirst) {
    // P 10 open; its row has S, 20 open, whose row has T, 4 open; U is already fulfilled.
    execute("update opt set quantita = 12, quantita_evasa = 2 where progressivo = 20");
    order(21, "A", 20);
    order(22, "B", 4);
    order(23, "B", 3);
    execute("update opt set documento_origine = 'ordine produzione', doc_progressivo_origine = 20, doc_riga_origine = 1"
            " where progressivo in (21, 23)");
    execute(
        "update opt set documento_origine = 'ordine produzione', doc_progressivo_origine = 21 where progressivo = 22");
    execute("update opt set situazione = 'evaso' where progressivo = 23");
    std::vector<QString> ordini;
    for (const ordine_collegato& ordine : raccogli_ordini_collegati(20, 5))
        ordini.push_back(QString("%1:%2").arg(ordine.progressivo).arg(ordine.quantita));
    EXPECT_THAT(ordini, ElementsAre("22:2", "21:10", "20:5"));

    execute("update opt set quantita_evasa = quantita where progressivo = 20");
    EXPECT_THROW(raccogli_ordini_collegati(20, 5), Error);
}

/// Component A of row 1 has lots taken by expiry: L1 6, L2 4 and L3 10 in stock.
class OrderFulfilmentLots : public OrderFulfilment {
protected:
    OrderFulfilmentLots() {
        execute("update art set lotti = 'si', scarico_lotti_automatico = 'data scadenza' where codice = 'A'");
        execute("update opr set quantita = 10 where riga = 1");
        int giorni = 10;
        for (const auto& [lotto, quantita] : {std::pair{"L1", 6}, {"L2", 4}, {"L3", 10}}) {
            insert("lot", {{"art_codice", "A"}, {"lotto", lotto}, {"data_scadenza", today() + giorni}});
            crea_movimenti_lotti({"movimenti magazzino", 900, giorni}, lots("incrementa", quantita), {.lotto = lotto});
            giorni += 10;
        }
    }

    static dati_lotti lots(const QString& esistenza, double quantita) {
        return {.art_codice = "A",
                .tma_codice = "SEDE",
                .esistenza = esistenza,
                .data_registrazione = today(),
                .quantita = quantita};
    }

    static int prepare(const QString& lotto, double quantita) {
        scrivi_movimento_lotto({"ordine produzione", 20, 1}, lots("approntato", quantita), lotto);
        execute("update opr set quantita_approntata = quantita_approntata + :q where riga = 1", quantita);
        return value("select max(progressivo) from ltm").integer();
    }

    /// The lots of the order's row 1, and those of the unload's row 1, with where they were prepared.
    static QStringList lots_of_row() {
        return rows("select documento_origine, lotto, quantita, esistenza, doc_riga_origine_approntato from ltm"
                    " where documento_origine = 'ordine produzione' or (documento_origine = 'movimenti magazzino'"
                    " and doc_progressivo_origine <> 900) order by documento_origine, lotto, id");
    }

    static QStringList balances() {
        return rows("select lot_codice, esistenza, approntato from ltp where art_codice = 'A' order by 1");
    }
};

TEST_F(OrderFulfilmentLots, APreparedLotLargerThanTheUnloadIsCutToItAndTheRestFreed) {
    prepare("L3", 10);
    execute("update opr set quantita = 12 where riga = 1");
    // A "saldo" of 10 of the 20: 6 of A, where L3 holds 10 for the row.
    const esito_evasione esito = fulfil(request(10, "saldo"));
    EXPECT_THAT(lots_of_row(), ElementsAre("movimenti magazzino|L3|6|decrementa|1"));
    EXPECT_THAT(balances(), ElementsAre("L1|6|0", "L2|4|0", "L3|4|0"));
    EXPECT_THAT(
        rows("select quantita, quantita_approntata from mmr where progressivo = :p and riga = 1", esito.mmt_scarico),
        ElementsAre("6|6"));
    // The freed rest leaves the row nothing prepared, and the unload row what its reversal prepares again.
    EXPECT_EQ(value("select quantita_approntata from opr where riga = 1"), 0);
}

TEST_F(OrderFulfilmentLots, WithoutPreparedLotsTheUnloadTakesThemByExpiry) {
    fulfil(request(20, "saldo"));
    EXPECT_THAT(lots_of_row(),
                ElementsAre("movimenti magazzino|L1|6|decrementa|0", "movimenti magazzino|L2|4|decrementa|0"));
}

TEST_F(OrderFulfilmentLots, TheUsersShareOfAnAccontoLeavesTheRestPrepared) {
    const int l1 = prepare("L1", 6);
    const int l2 = prepare("L2", 4);
    richiesta_evasione richiesta = request(10, "acconto");
    prepara_evasione(richiesta);
    const std::vector<lotti_da_scegliere> scelte = lotti_da_ripartire(richiesta);
    ASSERT_EQ(scelte.size(), 1U);
    EXPECT_EQ(scelte[0].riga, 1);
    EXPECT_EQ(scelte[0].quantita, 5);

    richiesta.lotti_scelti[1] = {{.progressivo = l1, .lotto = "L1", .approntato = 6, .quantita = 3},
                                 {.progressivo = l2, .lotto = "L2", .approntato = 4, .quantita = 2}};
    evadi_ordine(richiesta);
    EXPECT_THAT(lots_of_row(),
                ElementsAre("movimenti magazzino|L1|3|decrementa|1", "movimenti magazzino|L2|2|decrementa|1",
                            "ordine produzione|L1|3|approntato|1", "ordine produzione|L2|2|approntato|1"));
    EXPECT_THAT(balances(), ElementsAre("L1|3|3", "L2|2|2", "L3|10|0"));
}

TEST_F(OrderFulfilmentLots, TheUsersShareOfASaldoFreesWhatItLeavesAndALotChangedMeanwhileIsRefused) {
    const int l1 = prepare("L1", 6);
    const int l2 = prepare("L2", 4);
    richiesta_evasione richiesta = request(10, "saldo");
    prepara_evasione(richiesta);
    ASSERT_EQ(lotti_da_ripartire(richiesta).size(), 1U);
    richiesta.lotti_scelti[1] = {{.progressivo = l1, .lotto = "L1", .approntato = 6, .quantita = 5},
                                 {.progressivo = l2, .lotto = "L2", .approntato = 4, .quantita = 0}};

    // Without the user's share, or with a lot that another user changed, nothing is written.
    const QStringList prima = state();
    richiesta_evasione senza = richiesta;
    senza.lotti_scelti.clear();
    EXPECT_THROW(evadi_ordine(senza), Error);
    execute("update ltm set quantita = 5 where progressivo = :p", l2);
    try {
        evadi_ordine(richiesta);
        ADD_FAILURE() << "not refused";
    } catch (const Error& errore) {
        EXPECT_THAT(errore.what(), HasSubstr("il lotto L2 approntato per la riga 1 è cambiato"));
    }
    EXPECT_EQ(state(), prima);

    execute("update ltm set quantita = 4 where progressivo = :p", l2);
    evadi_ordine(richiesta);
    EXPECT_THAT(lots_of_row(), ElementsAre("movimenti magazzino|L1|5|decrementa|1"));
    EXPECT_THAT(balances(), ElementsAre("L1|1|0", "L2|4|0", "L3|10|0"));
}

TEST_F(OrderFulfilmentLots, WhatNoLotCoversOpensTheLotsFormOnceTheTransactionHasEnded) {
    execute("update art set scarico_lotti_automatico = 'nessuno' where codice = 'A'");
    richiesta_evasione richiesta = request(20, "saldo");
    prepara_evasione(richiesta);
    bool aperto = false;
    user.expect_form<TCARLTM>([&](TCARLTM& form) {
        EXPECT_FALSE(ARC.arcdit.in_transaction());
        EXPECT_EQ(form.dati.quantita, 10);
        aperto = true;
        user.allow_messages().close_window();
    });
    {
        sql::Transaction transazione(ARC.arcdit);
        evadi_ordine(richiesta);
        EXPECT_FALSE(aperto);
        transazione.commit();
    }
    user.wait_until([&] { return aperto; });
}

/// Users who fulfil at once, each on a connection and in a process of their own: orders 1 and 2 of 2 F, each with a
/// row of 6 LA, against 5 in each of its two lots. Order 1 has 3 of LOTTO1 prepared, order 2 the rest of it and 1 of
/// LOTTO2.
class ManyUsersFulfilling : public CompanyTest {
protected:
    ManyUsersFulfilling() {
        add_articles_for_work(ARC.arcdit, {"LA"});
        add_article(ARC.arcdit, "F");
        for (const int order : {1, 2}) {
            insert("opt", {{"progressivo", order},
                           {"numero_documento", order},
                           {"data_documento", today()},
                           {"art_codice", "F"},
                           {"quantita", 2},
                           {"top_codice", "ORDP"},
                           {"tmo_codice_finiti", "CPRO"},
                           {"tma_codice_finiti", "SEDE"},
                           {"tmo_codice_materie_prime", "SPRO"},
                           {"tma_codice_materie_prime", "SEDE"}});
            insert("opr", {{"progressivo", order},
                           {"riga", 1},
                           {"art_codice", "LA"},
                           {"tma_codice", "SEDE"},
                           {"quantita", 6},
                           {"costo_unitario", 1}});
        }
        for (int lot = 1; lot <= 2; ++lot) {
            const QString lotto = QString("LOTTO%1").arg(lot);
            insert("lot", {{"art_codice", "LA"}, {"lotto", lotto}});
            scrivi_movimento_lotto({"movimenti magazzino", 900, lot}, lots("incrementa", 5), lotto);
        }
        for (const auto& [order, lotto, quantita] : {std::tuple{1, "LOTTO1", 3}, {2, "LOTTO1", 2}, {2, "LOTTO2", 1}}) {
            scrivi_movimento_lotto({"ordine produzione", order, 1}, lots("approntato", quantita), lotto);
            execute("update opr set quantita_approntata = quantita_approntata + :q where progressivo = :p", quantita,
                    order);
        }
    }

    static dati_lotti lots(const QString& esistenza, double quantita) {
        return {.art_codice = "LA",
                .tma_codice = "SEDE",
                .esistenza = esistenza,
                .data_registrazione = today(),
                .quantita = quantita};
    }

    WorkLog run(int users, int units) {
        const unsigned first_seed = GTEST_FLAG_GET(random_seed) * 100;
        std::vector<std::unique_ptr<QProcess>> workers;
        QStringList logs;
        for (int number = 1; number <= users; ++number) {
            const QString code = QString("U%1").arg(number, 2, 10, QChar('0'));
            add_user(code);
            logs << folder.filePath(code + ".log");
            workers.push_back(start_worker({.user = code,
                                            .password = password_of(code),
                                            .units = units,
                                            .articles = {"LA"},
                                            .kinds = {"fulfil"},
                                            .seed = first_seed + number,
                                            .log = logs.back(),
                                            .wait = true}));
        }
        go(workers);
        WorkLog log;
        for (int number = 0; number < users; ++number) {
            std::string error;
            EXPECT_TRUE(finished_well(*workers[number], error)) << error;
            log.read(logs[number]);
        }
        return log;
    }

    static QStringList loads(sql::Connection& company) {
        return texts(company.select("select opt_progressivo, count(*) from mmt where documento_origine = "
                                    "'ordini produzione' and tmo_codice = 'CPRO' group by 1 order by 1"));
    }

    QTemporaryDir folder;
};

TEST_F(ManyUsersFulfilling, OfTwoUsersFulfillingTheSameOrderOneIsRefusedAndTheStockMovesOnce) {
    execute("update opt set situazione = 'evaso' where progressivo = 2");
    const WorkLog log = run(2, 1);
    sql::Connection company(settings());
    EXPECT_EQ(faults_after_work(company, log), "");
    EXPECT_EQ(log.written.size(), 1U);
    EXPECT_EQ(log.failures_saying("l'ordine di produzione 1 "), 1);
    EXPECT_THAT(loads(company), ElementsAre("1|1"));
    EXPECT_THAT(texts(company.select("select lot_codice, esistenza, approntato from ltp order by 1")),
                ElementsAre("LOTTO1|2|2", "LOTTO2|2|1"));
}

TEST_F(ManyUsersFulfilling, OrdersSharingPreparedLotsAndStockAreEachFulfilledOnceAndNothingGoesBelowZero) {
    const WorkLog log = run(4, 2);
    sql::Connection company(settings());
    EXPECT_EQ(faults_after_work(company, log), "");
    EXPECT_EQ(log.written.size(), 2U);
    EXPECT_THAT(loads(company), ElementsAre("1|1", "2|1"));
    // The 10 in stock cover 10 of the 12 needed; nothing stays prepared for the closed orders.
    EXPECT_THAT(texts(company.select("select sum(esistenza), sum(approntato) from ltp")), ElementsAre("0|0"));
    std::printf("%zu failures told\n", log.failures.size());
}

} // namespace
} // namespace zt::test
