#include "core/sessione.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "production/evasione_ordine.h"
#include "production/storno_evasione.h"
#include "production/trasferimento_materie.h"
#include "tests/kit/company/company.h"
#include "tests/production/set_ups.h"
#include "warehouse/writer/ZZMOVMAG.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <random>

namespace zt::test {
namespace {

TEST(FulfilmentShare, ARowUsedPastItsQuantityUnloadsNothingMore) {
    // The batch's share of the order took 24 of the row's 20; 4 of the order's 10 are left to produce.
    for (const bool saldo_materie_prime : {false, true}) {
        const quota_componente quota{.saldo_materie_prime = saldo_materie_prime,
                                     .quantita = 1,
                                     .quantita_ordine = 10,
                                     .quantita_evasa_ordine = 4,
                                     .quantita_riga = 20,
                                     .quantita_evasa_riga = 24};
        EXPECT_EQ(quantita_componente(quota), 0) << saldo_materie_prime;
        EXPECT_EQ(quantita_componente_proposta(quota), 0) << saldo_materie_prime;
    }
}

/// A seeded random mix of fulfilments, reversals, transfers of raw materials and their reversals, closings and lots
/// prepared for rows, each in its own transaction as its program runs it. After every step the balances must agree
/// with what they are made of, and a step made to fail halfway must leave everything as it was.
///
/// The company: F1 and F2 are produced from A and C (lots, by expiry), B and D (none), in SEDE and PROD. Order 1 makes
/// 10 F1 from SEDE for the customer-order row 7/1 (30 ordered, 5 delivered, 10 prepared); order 2 makes 8 F2 from
/// PROD, whose materials are moved there from SEDE; order 3 makes 6 F1 whose components went with its first phase;
/// order 4 makes 5 F2 from SEDE.
class FulfilmentMix : public CompanyTest {
protected:
    FulfilmentMix() {
        add_article(ARC.arcdit, "F1");
        add_article(ARC.arcdit, "F2");
        for (const char* articolo : {"A", "C"})
            add_article(ARC.arcdit, articolo, {{"lotti", "si"}, {"scarico_lotti_automatico", "data scadenza"}});
        add_article(ARC.arcdit, "B");
        add_article(ARC.arcdit, "D");
        add_customer(ARC.arcdit, "K");
        add_transfer_to_production();
        execute("update tmo set lotti = 'si' where codice = 'SPRO'");
        insert("top", {{"codice", "ORDF"}, {"descrizione", "Scarico con la prima fase"}, {"scarico_prima_fase", "si"}});

        int giorni = 10;
        for (const QString deposito : {"SEDE", "PROD"}) {
            carica("A", deposito, 400, "LA1", giorni);
            carica("A", deposito, 400, "LA2", giorni + 10);
            carica("C", deposito, 600, "LC1", giorni + 20);
            carica("B", deposito, 600);
            carica("D", deposito, 600);
        }

        insert("ovt", {{"progressivo", 7},
                       {"tipo_documento", "ordine"},
                       {"cli_codice", "K"},
                       {"cambio", 1},
                       {"data_documento", today()}});
        insert("ovr", {{"progressivo", 7},
                       {"riga", 1},
                       {"art_codice", "F1"},
                       {"tma_codice", "SEDE"},
                       {"quantita", 30},
                       {"tum_quantita_base", 30},
                       {"quantita_evasa", 5},
                       {"tum_quantita_evasa_base", 5},
                       {"quantita_approntata", 10},
                       {"tum_quantita_approntata_base", 10},
                       {"saldo_acconto_approntato", "acconto"},
                       {"evadere_approntato", "no"}});

        add_production_order(1, "F1", 10, {{"ovr_progressivo", 7}, {"ovr_riga", 1}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, costo_unitario",
               {{1, 1, "A", "SEDE", 20, 3.1}, {1, 2, "B", "SEDE", 10, 1.25}});
        insert("fas", {{"codice", "MONTAGGIO"}, {"descrizione", "Montaggio"}, {"tipo_operazione", "globale"}});
        insert("opc", {{"progressivo", 1}, {"sequenza", "010"}, {"fas_codice", "MONTAGGIO"}, {"costo_totale", 90}});

        add_production_order(2, "F2", 8, {{"tma_codice_materie_prime", "PROD"}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, costo_unitario",
               {{2, 1, "C", "PROD", 16, 2}, {2, 2, "D", "PROD", 8, 1}, {2, 3, "A", "PROD", 4, 3.1}});

        // The first phase has unloaded all of order 3's components.
        add_production_order(3, "F1", 6, {{"top_codice", "ORDF"}, {"avanzamento_fasi", "si"}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, quantita_evasa, costo_unitario",
               {{3, 1, "B", "SEDE", 12, 12, 1.25}});
        insert("opc", {{"progressivo", 3},
                       {"sequenza", "010"},
                       {"fas_codice", "MONTAGGIO"},
                       {"quantita", 6},
                       {"quantita_consuntivo", 6},
                       {"costo_totale", 30}});
        TMOVMAG movmag(ARC.arcdit);
        movmag.tmo_codice = "SPRO";
        movmag.tma_codice = movmag.tma_codice_mmr = "SEDE";
        movmag.data_registrazione = today();
        movmag.ese_codice = sessione.esercizio_corrente;
        movmag.tva_codice = "EURO";
        movmag.cambio = 1;
        movmag.documento_origine = "ordini produzione";
        movmag.doc_progressivo_origine = 3;
        movmag.crea_mmt();
        movmag.art_codice = "B";
        movmag.quantita = 12;
        movmag.importo = movmag.importo_euro = 15;
        movmag.opt_tipo_articolo = "componente";
        movmag.mmr_doc_riga_origine = 1;
        movmag.crea_mmr();
        execute("update opt set mmt_progressivo_scarico_fase = :m where progressivo = 3", movmag.progressivo_mmt);

        add_production_order(4, "F2", 5);
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, costo_unitario",
               {{4, 1, "B", "SEDE", 10, 1.25}, {4, 2, "C", "SEDE", 5, 2}});
    }

    /// A purchase of stock, with its lot.
    static void carica(const QString& articolo, const QString& deposito, double quantita, const QString& lotto = {},
                       int giorni = 0) {
        static int movimento = 900;
        ++movimento;
        insert("mmt", {{"progressivo", movimento},
                       {"tmo_codice", "CAR"},
                       {"tma_codice", deposito},
                       {"data_registrazione", today() - 30},
                       {"ese_codice", sessione.esercizio_corrente}});
        insert("mmr", {{"progressivo", movimento},
                       {"riga", 1},
                       {"art_codice", articolo},
                       {"tma_codice", deposito},
                       {"quantita", quantita},
                       {"prezzo", 2.5},
                       {"importo", quantita * 2.5},
                       {"importo_euro", quantita * 2.5},
                       {"quantita_entrate", quantita}});
        if (lotto.isEmpty())
            return;
        if (value("select count(*) from lot where art_codice = :articolo and lotto = :lotto", articolo, lotto) == 0)
            insert("lot", {{"art_codice", articolo}, {"lotto", lotto}, {"data_scadenza", today() + giorni}});
        scrivi_movimento_lotto({"movimenti magazzino", movimento, 1},
                               {.art_codice = articolo,
                                .tma_codice = deposito,
                                .esistenza = "incrementa",
                                .data_registrazione = today() - 30,
                                .quantita = quantita},
                               lotto);
    }

    /// Rows of `statement` that are not in `other`, and those of `other` not in it: empty when they agree.
    static QStringList difference(const QString& name, const QString& statement, const QString& other) {
        const QStringList have = rows(statement), want = rows(other);
        QStringList out;
        for (const QString& row : have)
            if (!want.contains(row))
                out << name + " has " + row;
        for (const QString& row : want)
            if (!have.contains(row))
                out << name + " should have " + row;
        return out;
    }

    /// Every disagreement between a balance and what it is made of.
    static QStringList violations() {
        QStringList out;
        // Stock by article and warehouse: each row of a movement counts as its kind's effect says.
        out << difference(
            "mag.esistenza", "select art_codice, tma_codice, round(esistenza, 4) from mag where esistenza <> 0",
            "select mmr.art_codice, mmr.tma_codice, round(sum(mmr.quantita * case tmo.esistenza"
            " when 'decrementa' then -1 when 'ignora' then 0 else 1 end), 4) q"
            " from mmr join mmt on mmt.progressivo = mmr.progressivo left join tmo on tmo.codice = mmt.tmo_codice"
            " group by mmr.art_codice, mmr.tma_codice having q <> 0");
        out << difference("mmr entrate - uscite",
                          "select art_codice, tma_codice, round(esistenza, 4) from mag where esistenza <> 0",
                          "select art_codice, tma_codice, round(sum(quantita_entrate - quantita_uscite), 4) q"
                          " from mmr group by art_codice, tma_codice having q <> 0");
        // Lots by warehouse and in all.
        const QString lotti = "select art_codice, lotto, tma_codice,"
                              " sum(case esistenza when 'incrementa' then quantita when 'decrementa' then -quantita"
                              " else 0 end) e, sum(if(esistenza = 'approntato', quantita, 0)) a from ltm"
                              " group by art_codice, lotto, tma_codice";
        out << difference("ltp",
                          "select art_codice, lot_codice, tma_codice, round(esistenza, 4), round(approntato, 4),"
                          " round(disponibilita, 4) from ltp where esistenza <> 0 or approntato <> 0"
                          " or disponibilita <> 0",
                          "select art_codice, lotto, tma_codice, round(e, 4), round(a, 4), round(e - a, 4) from (" +
                              lotti + ") l where e <> 0 or a <> 0");
        out << difference("lot",
                          "select art_codice, lotto, round(esistenza, 4), round(approntato, 4) from lot"
                          " where esistenza <> 0 or approntato <> 0",
                          "select art_codice, lotto, round(sum(e), 4), round(sum(a), 4) from (" + lotti +
                              ") l group by art_codice, lotto having sum(e) <> 0 or sum(a) <> 0");

        // Prepared, committed and ordered stock: what the open rows of the orders leave, in the warehouse that
        // holds the commitments of theirs.
        const QString impegno = "coalesce(nullif(tma.tma_codice_impegnato_ordinato, ''), %1.%2)";
        const QString articolo = "coalesce(nullif(art.art_codice_magazzino, ''), %1.art_codice)";
        const QString produzione = "select " + articolo.arg("opr") + " art_codice, " +
                                   impegno.arg("opr", "tma_codice") +
                                   " tma_codice, %1 q from opr join art on art.codice = opr.art_codice"
                                   " left join tma on tma.codice = opr.tma_codice"
                                   " where opr.situazione in ('inserito', 'evaso parziale') and opr.no_impegnato = 'no'"
                                   " and opr.tma_codice <> ''";
        const QString clienti =
            "select " + articolo.arg("ovr") + " art_codice, " + impegno.arg("ovr", "tma_codice") +
            " tma_codice, %1 * if(tmo.esistenza = 'incrementa', -1, 1) q from ovr join ovt on ovt.progressivo ="
            " ovr.progressivo join art on art.codice = ovr.art_codice left join tma on tma.codice = ovr.tma_codice"
            " left join tmo on tmo.codice = ovt.tmo_codice where ovr.situazione in ('inserito', 'evaso parziale')"
            " and ovr.no_impegnato = 'no' and ovr.tma_codice <> '' and coalesce(tmo.esistenza, '') <> 'ignora'";
        const auto somma = [](const QString& parti) {
            return "select art_codice, tma_codice, round(sum(q), 4) s from (" + parti +
                   ") p group by art_codice, tma_codice having s <> 0";
        };
        out << difference("mag.approntato",
                          "select art_codice, tma_codice, round(approntato, 4) from mag where approntato <> 0",
                          somma(produzione.arg("opr.quantita_approntata") + " union all " +
                                clienti.arg("ovr.tum_quantita_approntata_base")));
        out << difference("mag.impegnato",
                          "select art_codice, tma_codice, round(impegnato, 4) from mag where impegnato <> 0",
                          somma(produzione.arg("opr.quantita - opr.quantita_evasa") + " union all " +
                                clienti.arg("ovr.tum_quantita_base - ovr.tum_quantita_evasa_base")));
        out << difference("mag.ordinato",
                          "select art_codice, tma_codice, round(ordinato, 4) from mag where ordinato <> 0",
                          somma("select opt.art_codice, " + impegno.arg("opt", "tma_codice_finiti") +
                                " tma_codice, opt.quantita - opt.quantita_evasa q from opt"
                                " left join tma on tma.codice = opt.tma_codice_finiti"
                                " where opt.situazione in ('inserito', 'evaso parziale') and opt.no_ordinato = 'no'"));

        // What the orders record against the movements and lots that stand for it.
        out << difference("opt.quantita_evasa", "select progressivo, round(quantita_evasa, 4) from opt",
                          "select opt.progressivo, round(coalesce(sum(mmr.quantita), 0), 4) from opt"
                          " left join mmt on mmt.documento_origine = 'ordini produzione'"
                          " and mmt.doc_progressivo_origine = opt.progressivo"
                          " left join mmr on mmr.progressivo = mmt.progressivo and mmr.opt_tipo_articolo = 'finito'"
                          " group by opt.progressivo");
        out << difference("opr.quantita_evasa", "select progressivo, riga, round(quantita_evasa, 4) from opr",
                          "select opr.progressivo, opr.riga, round(coalesce(sum(mmr.quantita), 0), 4) from opr"
                          " left join mmt on mmt.documento_origine = 'ordini produzione'"
                          " and mmt.doc_progressivo_origine = opr.progressivo"
                          " left join mmr on mmr.progressivo = mmt.progressivo and mmr.doc_riga_origine = opr.riga"
                          " and mmr.opt_tipo_articolo = 'componente' group by opr.progressivo, opr.riga");
        out << difference("opr.quantita_approntata of an open row with lots",
                          "select opr.progressivo, opr.riga, round(opr.quantita_approntata, 4) from opr"
                          " join art on art.codice = opr.art_codice and art.lotti = 'si'"
                          " where opr.situazione <> 'evaso'",
                          "select opr.progressivo, opr.riga, round(coalesce(sum(ltm.quantita), 0), 4) from opr"
                          " join art on art.codice = opr.art_codice and art.lotti = 'si'"
                          " left join ltm on ltm.documento_origine = 'ordine produzione'"
                          " and ltm.doc_progressivo_origine = opr.progressivo and ltm.doc_riga_origine = opr.riga"
                          " and ltm.esistenza = 'approntato' where opr.situazione <> 'evaso'"
                          " group by opr.progressivo, opr.riga");
        out << difference("ovr.quantita_approntata", "select round(quantita_approntata, 4) from ovr",
                          "select round(10 + coalesce(sum(mmr.quantita_approntata), 0), 4) from mmt"
                          " join mmr on mmr.progressivo = mmt.progressivo and mmr.opt_tipo_articolo = 'finito'"
                          " where mmt.documento_origine = 'ordini produzione' and mmt.doc_progressivo_origine = 1");
        return out;
    }

    /// Everything a step may write: the same before and after a step that failed.
    static QStringList snapshot() {
        QStringList out;
        for (const char* table : {"mmt", "mmr", "ltm", "cmm", "ubm", "opt", "opr", "opc", "ovr", "mag", "ltp", "lot"})
            out << rows(QString("select '%1', t.* from %1 t").arg(table));
        out.sort();
        return out;
    }

    static std::vector<int> keys(const QString& statement) {
        std::vector<int> out;
        for (const sql::Record& row : select(statement))
            out.push_back(row["k"].integer());
        return out;
    }

    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }
    bool chance(int percent) { return pick(1, 100) <= percent; }
    template <class T>
    const T& one_of(const std::vector<T>& choices) {
        return choices[static_cast<size_t>(pick(0, static_cast<int>(choices.size()) - 1))];
    }

    /// One step: what it does, for the failure message, and the work, which runs in its own transaction.
    struct step {
        QString kind;
        QString description;
        std::function<void()> work;
        /// A trigger that makes one of the step's writes fail, to make it fail halfway; empty for none.
        QString refusal;
    };

    std::optional<step> fulfilment() {
        const std::vector<int> open = keys("select progressivo k from opt where situazione <> 'evaso'");
        if (open.empty())
            return {};
        const int progressivo = one_of(open);
        const auto opt =
            select("select art_codice, quantita - quantita_evasa r from opt where progressivo = :p", progressivo);
        const int residuo = static_cast<int>(opt["r"].number());
        if (residuo <= 0)
            return {};
        richiesta_evasione richiesta{.modo = chance(50) ? modo_evasione::ordine : modo_evasione::batch,
                                     .progressivo = progressivo,
                                     .saldo_acconto = chance(35) || residuo == 1 ? "saldo" : "acconto",
                                     .saldo_materie_prime = chance(30),
                                     .data_registrazione = today()};
        richiesta.quantita = richiesta.saldo_acconto == "saldo" ? pick(1, residuo) : pick(1, residuo - 1);
        richiesta.scarti = richiesta.saldo_acconto == "saldo" && chance(50);
        richiesta.quantita_offerta = residuo;
        prepara_evasione(richiesta);
        // The user shares out the prepared lots: the oldest first, now and then leaving some.
        QString scelte;
        for (const lotti_da_scegliere& scelta : lotti_da_ripartire(richiesta)) {
            double resta = scelta.quantita;
            for (const sql::Record& ltm :
                 select("select progressivo, lotto, quantita from ltm where documento_origine = 'ordine produzione'"
                        " and doc_progressivo_origine = :p and doc_riga_origine = :r and esistenza = 'approntato'"
                        " order by progressivo",
                        progressivo, scelta.riga)) {
                const double presa = chance(20) ? 0 : std::min(resta, ltm["quantita"].number());
                resta -= presa;
                scelte += QString(", row %1 takes %2 of the %3 of lot movement %4 for %5")
                              .arg(scelta.riga)
                              .arg(presa)
                              .arg(ltm["quantita"].number())
                              .arg(ltm["progressivo"].integer())
                              .arg(scelta.quantita);
                richiesta.lotti_scelti[scelta.riga].push_back({.progressivo = ltm["progressivo"].integer(),
                                                               .lotto = ltm["lotto"].text(),
                                                               .approntato = ltm["quantita"].number(),
                                                               .quantita = presa});
            }
        }
        const QString finito = opt["art_codice"].text();
        return step{{},
                    QString("%1 of %2 on order %3 (%4%5%6%7)")
                        .arg(richiesta.saldo_acconto)
                        .arg(richiesta.quantita)
                        .arg(progressivo)
                        .arg(richiesta.modo == modo_evasione::batch ? "batch" : "form")
                        .arg(richiesta.saldo_materie_prime ? ", saldo materie prime" : "")
                        .arg(richiesta.scarti ? ", scarti" : "")
                        .arg(scelte),
                    [richiesta] { evadi_ordine(richiesta); },
                    chance(50) ? "before insert on arc_demo.mmr for each row if new.art_codice = '" + finito + "'"
                               : "before update on arc_demo.opt for each row if new.progressivo = " +
                                     QString::number(progressivo)};
    }

    std::optional<step> reversal() {
        const std::vector<int> fulfilled =
            keys("select distinct doc_progressivo_origine k from mmt where documento_origine = 'ordini produzione'"
                 " and exists (select 1 from mmr join opt on opt.art_codice = mmr.art_codice"
                 " where mmr.progressivo = mmt.progressivo and opt.progressivo = mmt.doc_progressivo_origine)");
        if (fulfilled.empty())
            return {};
        const int progressivo = one_of(fulfilled);
        const std::vector<evasione_registrata> evasioni = evasioni_ordine(progressivo);
        if (evasioni.empty())
            return {};
        const bool evaso = value("select situazione from opt where progressivo = :p", progressivo) == "evaso";
        int carico = 0;
        if (!chance(25))
            carico = evaso ? evasioni.back().mmt_carico : one_of(evasioni).mmt_carico;
        return step{
            {},
            QString("reversal of %1 of order %2").arg(carico == 0 ? "all" : QString::number(carico)).arg(progressivo),
            [progressivo, carico] { storna_evasione(progressivo, carico); },
            chance(50)
                ? "before delete on arc_demo.mmr for each row if old.opt_tipo_articolo = 'finito'"
                : "before update on arc_demo.opr for each row if new.progressivo = " + QString::number(progressivo)};
    }

    std::optional<step> transfer() {
        if (value("select situazione from opt where progressivo = 2") == "evaso")
            return {};
        dati_trasferimento dati{.progressivo = 2, .tmo_codice = "XTRA", .tma_codice = "SEDE"};
        for (const sql::Record& riga : select("select riga, art_codice from opr where progressivo = 2 order by riga"))
            if (chance(70))
                dati.righe.push_back({.riga = riga["riga"].integer(),
                                      .art_codice = riga["art_codice"].text(),
                                      .quantita = static_cast<double>(pick(1, 6))});
        if (dati.righe.empty())
            return {};
        prezzi_trasferimento(ARC.arcdit, leggi_causali_trasferimento(ARC.arcdit, dati.tmo_codice), dati);
        return step{{},
                    QString("transfer of %1 rows to order 2").arg(dati.righe.size()),
                    [dati] { scrivi_trasferimento(ARC.arcdit, dati); },
                    chance(50) ? "before insert on arc_demo.mmr for each row if new.tma_codice = 'PROD'"
                               : "before update on arc_demo.opr for each row if new.progressivo = 2"};
    }

    std::optional<step> transfer_reversal() {
        const std::vector<int> transfers = keys("select progressivo k from mmt where tmo_codice = 'XTRA'");
        if (transfers.empty())
            return {};
        const int movimento = one_of(transfers);
        return step{{},
                    QString("reversal of transfer %1").arg(movimento),
                    [movimento] { storna_trasferimento(ARC.arcdit, movimento); },
                    chance(50) ? "before delete on arc_demo.ltm for each row if old.tma_codice = 'PROD'"
                               : "before update on arc_demo.opr for each row if new.progressivo = 2"};
    }

    std::optional<step> closing() {
        const std::vector<int> partly = keys("select progressivo k from opt where situazione = 'evaso parziale'");
        if (partly.empty())
            return {};
        const int progressivo = one_of(partly);
        return step{{},
                    QString("closing of order %1").arg(progressivo),
                    [progressivo] { chiudi_ordine(progressivo); },
                    chance(50) ? "before delete on arc_demo.ltm for each row if old.esistenza = 'approntato'"
                               : "before update on arc_demo.opr for each row if new.progressivo = " +
                                     QString::number(progressivo)};
    }

    /// A lot prepared for an open row of an order, as the preparation of the materials leaves it.
    std::optional<step> preparation() {
        struct riga_aperta {
            int progressivo = 0, riga = 0;
            QString art_codice, tma_codice;
            double resto = 0;
        };
        std::vector<riga_aperta> righe;
        for (const sql::Record& riga :
             select("select opr.progressivo, opr.riga, opr.art_codice, opr.tma_codice,"
                    " opr.quantita - opr.quantita_evasa - opr.quantita_approntata resto from opr"
                    " join opt on opt.progressivo = opr.progressivo join art on art.codice = opr.art_codice"
                    " where art.lotti = 'si' and opt.situazione <> 'evaso' and opt.top_codice <> 'ORDF'"
                    " and opr.quantita - opr.quantita_evasa - opr.quantita_approntata >= 1"))
            righe.push_back({riga["progressivo"].integer(), riga["riga"].integer(), riga["art_codice"].text(),
                             riga["tma_codice"].text(), riga["resto"].number()});
        if (righe.empty())
            return {};
        const riga_aperta riga = one_of(righe);
        const QString articolo = riga.art_codice, deposito = riga.tma_codice;
        const QString lotto = articolo == "C" ? "LC1" : chance(50) ? "LA1" : "LA2";
        const double quantita = pick(1, std::min(4, static_cast<int>(riga.resto)));
        const int progressivo = riga.progressivo, numero = riga.riga;
        return step{{},
                    QString("%1 of lot %2 prepared for row %3 of order %4")
                        .arg(quantita)
                        .arg(lotto)
                        .arg(numero)
                        .arg(progressivo),
                    [=] {
                        scrivi_movimento_lotto({"ordine produzione", progressivo, numero},
                                               {.art_codice = articolo,
                                                .tma_codice = deposito,
                                                .esistenza = "approntato",
                                                .descrizione = "APPRONTATO",
                                                .data_registrazione = today(),
                                                .quantita = quantita},
                                               lotto);
                        execute("update opr set quantita_approntata = quantita_approntata + :q"
                                " where progressivo = :p and riga = :r",
                                quantita, progressivo, numero);
                    },
                    {}};
    }

    std::optional<step> next() {
        const int roll = pick(1, 100);
        const auto kind = [](const char* name, std::optional<step> passo) {
            if (passo)
                passo->kind = name;
            return passo;
        };
        if (roll <= 35)
            return kind("fulfilment", fulfilment());
        if (roll <= 55)
            return kind("reversal", reversal());
        if (roll <= 67)
            return kind("transfer", transfer());
        if (roll <= 75)
            return kind("transfer reversal", transfer_reversal());
        if (roll <= 82)
            return kind("closing", closing());
        return kind("preparation", preparation());
    }

    static void run(const step& passo) {
        sql::Transaction transazione(ARC.arcdit);
        passo.work();
        transazione.commit();
    }

    /// The stock bought 30 days before stays in the year.
    const WorkingDay day{6, 15};
    std::mt19937 random;
};

TEST_F(FulfilmentMix, BalancesAgreeWithTheirMovementsAfterEveryStepAndAFailedStepLeavesNothing) {
    const unsigned seed =
        qEnvironmentVariableIsSet("ZT_MIX_SEED") ? qEnvironmentVariableIntValue("ZT_MIX_SEED") : 20261229U;
    const int steps = qEnvironmentVariableIsSet("ZT_MIX_STEPS") ? qEnvironmentVariableIntValue("ZT_MIX_STEPS") : 300;
    random.seed(seed);
    ASSERT_THAT(violations(), testing::IsEmpty());
    int refused = 0, failed = 0;
    std::map<QString, int> done;
    // What ran before, to retrace a failure.
    QStringList history;
    for (int numero = 1; numero <= steps; ++numero) {
        std::optional<step> passo;
        try {
            passo = next();
        } catch (const Error& errore) {
            FAIL() << "seed " << seed << ", step " << numero << ": preparing it raised " << errore.what();
        }
        if (!passo)
            continue;
        const QString where = QString("seed %1, step %2: %3").arg(seed).arg(numero).arg(passo->description);
        const QStringList before = snapshot();
        history << where;
        const auto retrace = [&] { return "\nafter:\n" + history.join("\n").toStdString(); };
        if (!passo->refusal.isEmpty() && chance(12)) {
            // A trigger's body holds a semicolon, which a batch would split on.
            TMyConnection_zt(settings())
                .send("create trigger mix_rifiuta " + passo->refusal +
                      " then signal sqlstate '45000' set message_text ="
                      " 'scrittura rifiutata'; end if");
            bool raised = false;
            try {
                run(*passo);
            } catch (const Error&) {
                raised = true;
            }
            as_administrator("drop trigger arc_demo.mix_rifiuta");
            // A step whose refused write was not reached has simply run.
            if (raised) {
                ++failed;
                history.last() += ", made to fail";
                ASSERT_EQ(snapshot(), before) << where << ", made to fail" << retrace();
                continue;
            }
        } else {
            try {
                run(*passo);
            } catch (const Error& errore) {
                // A refusal of the routine itself, such as a share of lots that no longer fits, writes nothing.
                ++refused;
                std::cerr << where.toStdString() << ": refused: " << errore.what() << "\n";
                history.last() += QString(", refused: ") + errore.what();
                ASSERT_EQ(snapshot(), before) << where << ", refused" << retrace();
                continue;
            }
        }
        ++done[passo->kind];
        const QStringList wrong = violations();
        ASSERT_THAT(wrong, testing::IsEmpty()) << where << retrace();
    }
    std::cerr << "seed " << seed << ":";
    for (const auto& [kind, times] : done)
        std::cerr << " " << times << " " << kind.toStdString() << ",";
    std::cerr << " " << refused << " refused, " << failed << " made to fail halfway\n";
    // Every kind of step ran, and some were made to fail.
    EXPECT_EQ(done.size(), 6U);
    EXPECT_GT(failed, 0);
}

} // namespace
} // namespace zt::test
