#include "bench/kit/benchmark.h"
#include "core/contatori.h"
#include "core/sessione.h"
#include "platform/sql/text.h"
#include "production/ZZCREA_ORDA_CL.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"

#include <algorithm>

using namespace zt;

namespace {

constexpr int orders_per_run = 200, phases_per_order = 10, suppliers = 5, runs = 3;

QString supplier(int phase) {
    return QString("S%1").arg((phase - 1) % suppliers + 1);
}

QString phase_code(int phase) {
    return QString("P%1").arg(phase, 2, 10, QChar('0'));
}

/// The article FIN, ten external phases P01 to P10 and five subcontractors S1 to S5, each with its price for the
/// phases that it works, and the subcontracting reason ORCL.
void add_master() {
    test::add_article(ARC.arcdit, "FIN", {{"tiv_codice_acquisti", "22"}});
    ARC.arcdit.send("insert into tda (codice, descrizione, tipo_documento) values ('ORCL', 'Conto lavoro', 'ordine')");
    for (int numero = 1; numero <= suppliers; ++numero) {
        const QString codice = QString("S%1").arg(numero);
        test::add_supplier(ARC.arcdit, codice);
        ARC.arcdit.execute("insert into fls (progressivo, frn_codice, art_codice, data_inizio, data_fine, prezzo)"
                           " values (:p, :f, 'FIN', '2020-01-01', '2999-12-31', 1)",
                           numero, codice);
    }
    for (int phase = 1; phase <= phases_per_order; ++phase) {
        ARC.arcdit.execute("insert into fas (codice, descrizione, tipo_operazione) values (:c, :c, 'singola')",
                           phase_code(phase));
        ARC.arcdit.execute("insert into flsfas (id_fls, fas_codice, prezzo) select id, :c, :prezzo from fls"
                           " where frn_codice = :f",
                           phase_code(phase), 1.5 + phase / 10.0, supplier(phase));
    }
    ARC.arcdit.send("analyze table fls, flsfas, fas, frn");
}

/// The phase-tracked orders of one run, of 50 FIN each with its ten external phases; gives the first key.
int add_orders() {
    const int first = setta_valore_generatore(ARC.arcdit, "OPT_PROGRESSIVO");
    for (int order = 1; order < orders_per_run; ++order)
        setta_valore_generatore(ARC.arcdit, "OPT_PROGRESSIVO");
    sql::Transaction transazione(ARC.arcdit);
    for (int order = 0; order < orders_per_run; ++order) {
        const int progressivo = first + order;
        ARC.arcdit.execute("insert into opt (progressivo, numero_documento, data_documento, art_codice,"
                           " art_codice_finito, quantita, top_codice, avanzamento_fasi) values (:p, :p, curdate(),"
                           " 'FIN', 'FIN', 50, 'ORDP', 'si')",
                           progressivo);
        for (int phase = 1; phase <= phases_per_order; ++phase)
            ARC.arcdit.execute("insert into opc (progressivo, sequenza, fas_codice, frn_codice, quantita,"
                               " data_consegna) values (:p, :s, :c, :f, 50, curdate() + interval 10 day)",
                               progressivo, QString("%1").arg(phase * 10, 4, 10, QChar('0')), phase_code(phase),
                               supplier(phase));
    }
    transazione.commit();
    ARC.arcdit.send("analyze table opt, opc");
    return first;
}

/// The phases of the run's orders ordered in one transaction, by supplier, as one confirmation of the phase program
/// that lists them all writes them.
void order_phases(int first) {
    const auto fasi = ARC.arcdit.select("select id, progressivo, fas_codice, frn_codice, data_consegna from opc"
                                        " where progressivo between :da and :a order by frn_codice, progressivo, id",
                                        first, first + orders_per_run - 1);
    TCREA_ORDA_CL crea;
    crea.totali_alla_fine = true;
    sql::Transaction transazione(ARC.arcdit);
    QStringList fornitori;
    for (int numero = 1; numero <= suppliers; ++numero)
        fornitori << QString("S%1").arg(numero);
    crea.blocca_ordini_aperti("ORCL", fornitori);
    for (const auto& fase : fasi) {
        // The phase under lock and its supplier-order row read again, as the program does.
        ARC.arcdit.exists("select id from opc where id = :id for update", fase["id"]);
        ARC.arcdit.exists("select id from oar where documento_origine = 'produzione' and doc_progressivo_origine = :p"
                          " and doc_riga_origine = :id for update",
                          fase["progressivo"], fase["id"]);
        crea.crea_ordine({.frn_codice = fase["frn_codice"].text(),
                          .tda_codice = "ORCL",
                          .art_codice = "FIN",
                          .art_codice_finito = "FIN",
                          .fas_codice = fase["fas_codice"].text(),
                          .fas_descrizione = fase["fas_codice"].text(),
                          .numero_documento = fase["progressivo"].number(),
                          .data_documento = today(),
                          .quantita_finito = 50,
                          .progressivo = fase["progressivo"].integer(),
                          .id = fase["id"].integer(),
                          .data_consegna = fase["data_consegna"].date()});
    }
    crea.totalizza();
    transazione.commit();
}

/// The rows that `order_phases` wrote for the orders from `first`, as one insert statement each, onto the headers
/// `offset` above theirs, for orders as far above.
std::vector<std::vector<QString>> captured_rows(int first, int offset) {
    std::vector<std::vector<QString>> per_order(orders_per_run);
    for (int order = 0; order < orders_per_run; ++order) {
        const auto rows = ARC.arcdit.select("select * from oar where documento_origine = 'produzione'"
                                            " and doc_progressivo_origine = :p order by progressivo, riga",
                                            first + order);
        QStringList columns;
        for (const sql::Column& column : rows.columns())
            if (column.name != "id")
                columns << column.name;
        for (const auto& row : rows) {
            QStringList values;
            for (const QString& column : columns) {
                const Variant value = row[column].value();
                if (column == "progressivo" || column == "doc_progressivo_origine")
                    values << QString::number(value.integer() + offset);
                else
                    values << sql::quote(value);
            }
            per_order[order].push_back("insert into oar (" + columns.join(", ") + ") values (" + values.join(", ") +
                                       ")");
        }
    }
    return per_order;
}

ZT_BENCHMARK(subcontract_orders, 4) {
    const test::Company company;
    add_master();
    double best = 1e9, best_bare = 1e9;
    for (int run = 0; run < runs; ++run) {
        const int first = add_orders();
        // A run of its own: the open orders of the earlier runs are closed.
        ARC.arcdit.send("update oat set situazione = 'evaso'");
        best = std::min(best, bench::seconds([&] { order_phases(first); }));

        // The same rows inserted bare, with their triggers, onto copies of the headers.
        const int offset = 10'000'000 * (run + 1);
        const auto per_order = captured_rows(first, offset);
        ARC.arcdit.execute("insert into oat (progressivo, ese_codice, tipo_documento, situazione, tda_codice,"
                           " frn_codice, tla_codice, tva_codice, cambio, data_documento, data_registrazione)"
                           " select progressivo + :o, ese_codice, tipo_documento, 'inserito', tda_codice, frn_codice,"
                           " tla_codice, tva_codice, cambio, data_documento, data_registrazione from oat"
                           " where progressivo in (select progressivo from oar where doc_progressivo_origine"
                           " between :da and :a)",
                           offset, first, first + orders_per_run - 1);
        best_bare = std::min(best_bare, bench::seconds([&] {
                                 sql::Transaction transazione(ARC.arcdit);
                                 for (const auto& statements : per_order)
                                     for (const QString& statement : statements)
                                         ARC.arcdit.send(statement);
                                 transazione.commit();
                             }));
        if (test::Company::count("oar where doc_riga_origine <> 0") !=
            2 * orders_per_run * phases_per_order * (run + 1))
            throw Error("the supplier-order rows were not all written");
    }
    return {.seconds = best, .reference_seconds = best_bare};
}

} // namespace
