#include "bench/kit/benchmark.h"
#include "bench/kit/movements.h"
#include "core/contatori.h"
#include "core/sessione.h"
#include "platform/sql/text.h"
#include "production/evasione_ordine.h"
#include "tests/kit/company/company.h"

#include <algorithm>

using namespace zt;

namespace {

constexpr int orders_per_run = 100, rows_per_order = 50, runs = 3;
/// Every fifth order had its components unloaded with its first phase.
constexpr int first_phase_every = 5;

/// The finished article FIN, components COMP1 to COMP50 (every tenth with lots taken by expiry, from two lots each)
/// in stock, valued by their movements; job orders and a single location per article posted on both movements.
void add_master() {
    ARC.arcdit.send_batch(R"(
        insert into tub (codice, ubicazione_unica) values ('UEVA', 'si');
        insert into cms (codice) values ('CEVA');
        insert into cmt (cms_codice, tipologia) values ('CEVA', 'TEVA');
        update tmo set commesse = 'si' where codice in ('SPRO', 'CPRO');
        update top set scarico_prima_fase = 'si' where codice = 'ORDP';
        insert into fas (codice, descrizione, tipo_operazione) values ('FEVA', 'Montaggio', 'globale'))");
    test::Company::set_company("ubicazione_multipla", "si");
    test::add_article(ARC.arcdit, "FIN", {{"tub_codice", "UEVA"}});
    for (int component = 1; component <= rows_per_order; ++component) {
        const bool lotti = component % 10 == 0;
        test::add_article(ARC.arcdit, QString("COMP%1").arg(component),
                          {{"tub_codice", "UEVA"},
                           {"lotti", lotti ? "si" : "no"},
                           {"scarico_lotti_automatico", lotti ? "data scadenza" : "nessuno"}});
    }

    ARC.arcdit.send("insert into lot (art_codice, lotto, data_scadenza)"
                    " select concat('COMP', seq), concat('L', seq, '-', n.i), curdate() + interval n.i day"
                    " from seq_1_to_50 join (select 1 i union all select 2) n where seq % 10 = 0");

    // The stock: one load of every component, at 2.
    const int carico = setta_valore_generatore(ARC.arcdit, "MMT_PROGRESSIVO");
    ARC.arcdit.execute("insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, ese_codice,"
                       " tva_codice, cambio) values (:p, 'ACQ', 'SEDE', curdate(), :ese, 'EURO', 1)",
                       carico, sessione.esercizio_corrente);
    ARC.arcdit.execute("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_entrate, prezzo,"
                       " importo, importo_euro, tipo_movimento) select :p, seq, concat('COMP', seq), 'SEDE', 100000,"
                       " 100000, 2, 200000, 200000, 'normale' from seq_1_to_50",
                       carico);
    for (const auto& lotto : ARC.arcdit.select("select art_codice, lotto from lot order by art_codice, lotto"))
        ARC.arcdit.execute(
            "insert into ltm (progressivo, art_codice, tma_codice, lotto, quantita, esistenza, data_registrazione,"
            " documento_origine, doc_progressivo_origine, doc_riga_origine) values (:p, :a, 'SEDE', :l, 50000,"
            " 'incrementa', curdate(), 'movimenti magazzino', :m, 0)",
            setta_valore_generatore(ARC.arcdit, "LTM_PROGRESSIVO"), lotto["art_codice"].value(), lotto["lotto"].value(),
            carico);
    ARC.arcdit.send("analyze table art, lot, mmr, ltm");
}

/// The orders of one run, of 10 FIN each with 50 component rows of 2 each and a cycle line done in house; those
/// unloaded with the first phase have that movement already. Gives the first key.
int add_orders() {
    const int first = setta_valore_generatore(ARC.arcdit, "OPT_PROGRESSIVO");
    for (int order = 1; order < orders_per_run; ++order)
        setta_valore_generatore(ARC.arcdit, "OPT_PROGRESSIVO");
    sql::Transaction transazione(ARC.arcdit);
    for (int order = 0; order < orders_per_run; ++order) {
        const int progressivo = first + order;
        const bool prima_fase = order % first_phase_every == 0;
        ARC.arcdit.execute(
            "insert into opt (progressivo, numero_documento, data_documento, art_codice, quantita, top_codice,"
            " tmo_codice_finiti, tma_codice_finiti, tmo_codice_materie_prime, tma_codice_materie_prime, cms_codice,"
            " tipologia, avanzamento_fasi) values (:p, :p, curdate(), 'FIN', 10, 'ORDP', 'CPRO', 'SEDE', 'SPRO',"
            " 'SEDE', 'CEVA', 'TEVA', :fasi)",
            progressivo, prima_fase ? "si" : "no");
        ARC.arcdit.execute("insert into opr (progressivo, riga, art_codice, tma_codice, quantita)"
                           " select :p, seq, concat('COMP', seq), 'SEDE', 2 from seq_1_to_50",
                           progressivo);
        ARC.arcdit.execute("insert into opc (progressivo, sequenza, fas_codice, quantita, quantita_consuntivo,"
                           " costo_totale) values (:p, '010', 'FEVA', 10, 10, 30)",
                           progressivo);
        if (!prima_fase)
            continue;
        const int scarico = setta_valore_generatore(ARC.arcdit, "MMT_PROGRESSIVO");
        ARC.arcdit.execute("insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, ese_codice,"
                           " tva_codice, cambio, documento_origine, doc_progressivo_origine, opt_progressivo)"
                           " values (:m, 'SPRO', 'SEDE', curdate(), :ese, 'EURO', 1, 'ordini produzione', :p, :p)",
                           scarico, sessione.esercizio_corrente, progressivo);
        ARC.arcdit.execute("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_uscite,"
                           " prezzo, importo, importo_euro, tipo_movimento, opt_tipo_articolo)"
                           " select :m, seq, concat('COMP', seq), 'SEDE', 20, 20, 2, 40, 40, 'normale', 'componente'"
                           " from seq_1_to_50 where seq % 10 <> 0",
                           scarico);
    }
    transazione.commit();
    ARC.arcdit.send("analyze table opt, opr, opc");
    return first;
}

/// The batch's writing of the orders from `first`, one transaction each.
void fulfil(int first) {
    for (int progressivo = first; progressivo < first + orders_per_run; ++progressivo) {
        richiesta_evasione richiesta{.modo = modo_evasione::batch,
                                     .progressivo = progressivo,
                                     .quantita = 10,
                                     .saldo_acconto = "saldo",
                                     .data_registrazione = today(),
                                     .quantita_offerta = 10};
        prepara_evasione(richiesta);
        sql::Transaction transazione(ARC.arcdit);
        evadi_ordine(richiesta);
        transazione.commit();
    }
}

/// The best of the runs, each over orders of its own.
double fulfil_runs() {
    std::vector<int> firsts(runs);
    std::ranges::generate(firsts, add_orders);
    double best = 1e9;
    for (const int first : firsts)
        best = std::min(best, bench::seconds([&] { fulfil(first); }));
    return best;
}

/// `count` rows of another article in movements of 100 rows each, headed as fulfilments of orders.
void add_movements(const test::Company& company, int count) {
    test::add_article(ARC.arcdit, "ALTRO");
    bench::add_movements(company, count, "ALTRO", "ordini produzione");
    ARC.arcdit.send("analyze table mmt, mmr");
}

/// How the rows of a run are written again for other orders.
struct copia {
    /// Moved by the offset: the keys of the movements.
    QStringList spostate;
    /// The key of the order.
    QStringList ordine;
    /// Drawn from its counter when sent: the posting's own key.
    QString chiave;
};

/// The rows of `table` that `condition` finds, as one insert statement each for order `progressivo`, a posting's
/// own key left as "{chiave}".
void capture(const QString& table, const QString& condition, const copia& regole, int offset, int progressivo,
             std::vector<QString>& statements) {
    const auto rows = ARC.arcdit.select("select * from " + table + " where " + condition);
    QStringList columns;
    for (const sql::Column& column : rows.columns())
        if (column.name != "id")
            columns << column.name;
    for (const auto& row : rows) {
        QStringList values;
        for (const QString& column : columns) {
            const Variant value = row[column].value();
            if (column == regole.chiave)
                values << "{chiave}";
            else if (regole.ordine.contains(column))
                values << QString::number(progressivo);
            else if (regole.spostate.contains(column) && value.integer() != 0)
                values << QString::number(value.integer() + offset);
            else
                values << sql::quote(value);
        }
        statements.push_back("insert into " + table + " (" + columns.join(", ") + ") values (" + values.join(", ") +
                             ")");
    }
}

/// Sends a run's statements, one transaction for each order, drawing the keys from their counters as the writers do.
void send_bare(const std::vector<std::vector<QString>>& per_order) {
    for (const auto& statements : per_order) {
        sql::Transaction transazione(ARC.arcdit);
        for (const QString& statement : statements) {
            const QString table = statement.mid(QString("insert into ").size(), 3);
            if (statement.contains("{chiave}")) {
                const int key = setta_valore_generatore(ARC.arcdit, table.toUpper() + "_PROGRESSIVO");
                ARC.arcdit.send(QString(statement).replace("{chiave}", QString::number(key)));
                continue;
            }
            if (statement.startsWith("insert into mmt"))
                setta_valore_generatore(ARC.arcdit, "MMT_PROGRESSIVO");
            ARC.arcdit.send(statement);
        }
        transazione.commit();
    }
}

ZT_BENCHMARK(fulfil_growth, 1.5) {
    double demo = 0;
    {
        const test::Company company({.stage = test::Stage::samples});
        add_master();
        demo = fulfil_runs();
    }
    const test::Company company;
    add_master();
    add_movements(company, 1'000'000);
    if (test::Company::count("mmr") < 1'000'000)
        throw Error("the movement rows were not all written");
    return {.seconds = fulfil_runs(), .reference_seconds = demo};
}

ZT_BENCHMARK(fulfil_batch, 4) {
    const test::Company company;
    add_master();
    std::vector<int> ours, bare;
    for (int run = 0; run < runs; ++run) {
        ours.push_back(add_orders());
        bare.push_back(add_orders());
    }
    double best = 1e9, best_bare = 1e9;
    for (int run = 0; run < runs; ++run) {
        const int first = ours[run];
        best = std::min(best, bench::seconds([&] { fulfil(first); }));

        // The same rows and updates, sent bare for the orders of the other set.
        const int offset = 10'000'000 * (run + 1);
        std::vector<std::vector<QString>> per_order(orders_per_run);
        for (int order = 0; order < orders_per_run; ++order) {
            auto& statements = per_order[order];
            const int progressivo = bare[run] + order;
            const QString movements =
                QString("select progressivo from mmt where opt_progressivo = %1 and tipo_documento = 'produzione'")
                    .arg(first + order);
            const QString of_movements = "progressivo in (" + movements + ")";
            const QString postings =
                "documento_origine = 'movimenti magazzino' and doc_progressivo_origine in (" + movements + ")";
            capture("mmt", of_movements,
                    {.spostate = {"progressivo", "progressivo_componenti"},
                     .ordine = {"doc_progressivo_origine", "opt_progressivo", "numero_documento"}},
                    offset, progressivo, statements);
            capture("mmr", of_movements, {.spostate = {"progressivo"}}, offset, progressivo, statements);
            for (const QString table : {"ltm", "cmm", "ubm"})
                capture(table, postings, {.spostate = {"doc_progressivo_origine"}, .chiave = "progressivo"}, offset,
                        progressivo, statements);
            for (const auto& riga : ARC.arcdit.select("select riga, quantita_evasa, quantita_approntata, situazione"
                                                      " from opr where progressivo = :p",
                                                      first + order))
                statements.push_back(QString("update opr set quantita_evasa = %1, quantita_approntata = %2,"
                                             " situazione = %3, quantita_prelevata = 0 where progressivo = %4"
                                             " and riga = %5")
                                         .arg(riga["quantita_evasa"].number())
                                         .arg(riga["quantita_approntata"].number())
                                         .arg(sql::quote(riga["situazione"].value()))
                                         .arg(progressivo)
                                         .arg(riga["riga"].integer()));
            statements.push_back(
                QString("update opt set quantita_evasa = 10, situazione = 'evaso' where progressivo = %1")
                    .arg(progressivo));
            statements.push_back(
                QString("update opc set situazione = 'completata' where progressivo = %1").arg(progressivo));
        }
        best_bare = std::min(best_bare, bench::seconds([&] { send_bare(per_order); }));
    }
    return {.seconds = best, .reference_seconds = best_bare};
}

} // namespace
