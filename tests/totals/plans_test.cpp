#include "pricing/ZZTOTACQ.h"
#include "tests/totals/fixture.h"

namespace zt::test {
namespace {

using testing::IsEmpty;

constexpr int other_documents = 200;

class TotalsPlans : public TotalsTest {
protected:
    /// Statistics taken while the tables held nothing and kept while they fill, as a server may have them between
    /// two samplings.
    void empty_statistics(const QStringList& tables) const {
        for (const QString& table : tables) {
            as_administrator("alter table " + table + " stats_persistent = 1, stats_auto_recalc = 0");
            as_administrator("analyze table " + table);
        }
    }

    /// The reads among `statements` that go through all the rows of one of `tables`, with the table's name.
    QStringList scans(const QStringList& statements, const QStringList& tables) const {
        as_administrator("flush tables " + tables.join(", "));
        QStringList found;
        for (const QString& statement : statements) {
            if (!statement.startsWith("select"))
                continue;
            for (const auto& step : select("explain " + statement))
                if (tables.contains(step["table"].text()) && QStringList{"ALL", "index"}.contains(step["type"].text()))
                    found += step["table"].text() + ": " + statement;
        }
        return found;
    }

    /// What the connection sends while `work` runs.
    static QStringList sent(const std::function<void()>& work) {
        QStringList statements;
        const auto recording = ARC.arcdit.sending.subscribe([&](const QString& statement) { statements += statement; });
        work();
        return statements;
    }
};

TEST_F(TotalsPlans, ReadTheLinesAndRowsOfOneDocumentWhateverTheStatisticsSay) {
    add_supplier(ARC.arcdit, "S");
    const QStringList tables{"fvi", "fvr", "fai"};
    empty_statistics(tables);
    const int invoice = document("fattura immediata", {}, {{.importo = 100}, {.importo = 50, .tiv_codice = "10"}});
    // Other documents whose rows the triggers sum into VAT lines, and purchase invoices with their lines.
    execute(QString("insert into fvt (progressivo, numero_documento, data_documento, tipo_documento, tdo_codice, "
                    "cli_codice, tva_codice, cambio, tpa_codice) "
                    "select seq, seq, current_date, 'fattura immediata', 'FAIV', 'K', 'EURO', 1, 'RD' "
                    "from seq_2_to_%1")
                .arg(other_documents));
    execute(QString("insert into fvr (progressivo, riga, art_codice, tma_codice, tiv_codice, quantita, importo, "
                    "importo_euro) select t.seq, r.seq, 'A', 'SEDE', elt(r.seq, '22', '10', '04'), 1, 10, 10 "
                    "from seq_2_to_%1 t, seq_1_to_3 r")
                .arg(other_documents));
    execute(QString("insert into fat (progressivo, numero_documento, tipo_documento, tda_codice, frn_codice, "
                    "data_documento, tva_codice, cambio) "
                    "select seq, seq, 'fattura', 'FATA', 'S', current_date, 'EURO', 1 from seq_1_to_%1")
                .arg(other_documents));
    execute(QString("insert into fai (progressivo, tiv_codice, tipo_movimento, importo) "
                    "select t.seq, elt(r.seq, '22', '10', '04'), 'normale', 10 from seq_1_to_%1 t, seq_1_to_3 r")
                .arg(other_documents));
    ASSERT_EQ(count("fvi"), 3 * other_documents - 1);

    scrittore_analitica no_postings = [](TMyConnection_zt&, const importo_piede&) {};
    const QStringList statements = sent([&] {
        recompute("fattura immediata", invoice);
        TTOTACQ(no_postings).movacq_testata(ARC.arcdit, "fattura", 1);
    });
    EXPECT_THAT(scans(statements, tables), IsEmpty()) << "statistics of the empty tables";
    for (const QString& table : tables)
        as_administrator("analyze table " + table);
    EXPECT_THAT(scans(statements, tables), IsEmpty()) << "statistics of the full tables";
}

} // namespace
} // namespace zt::test
