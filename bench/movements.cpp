#include "bench/kit/benchmark.h"
#include "tests/kit/company/company.h"
#include "warehouse/writer/ZZMOVMAG.h"

using namespace zt;

namespace {

constexpr int rows = 1000;

void write_movement() {
    TMOVMAG movmag(ARC.arcdit);
    movmag.tmo_codice = "ACQ";
    movmag.tma_codice = movmag.tma_codice_mmr = "SEDE";
    movmag.data_registrazione = today();
    movmag.ese_codice = sessione.esercizio_corrente;
    movmag.tva_codice = "EURO";
    movmag.cambio = 1;
    movmag.crea_mmt();

    movmag.tipo_movimento = "normale";
    movmag.quantita = 2;
    movmag.prezzo = 5;
    movmag.importo = movmag.importo_euro = 10;
    for (int row = 1; row <= rows; ++row) {
        movmag.art_codice = QString::number(row);
        movmag.crea_mmr();
    }
}

void insert_movement(int progressivo) {
    ARC.arcdit.send(QString("insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, ese_codice, "
                            "tva_codice, cambio) values (%1, 'ACQ', 'SEDE', curdate(), @ese_codice, 'EURO', 1)")
                        .arg(progressivo));
    const QString insert = QString("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, "
                                   "quantita_entrate, prezzo, importo, importo_euro) "
                                   "values (%1, %2, '%2', 'SEDE', 2, 2, 5, 10, 10)")
                               .arg(progressivo);
    for (int row = 1; row <= rows; ++row)
        ARC.arcdit.send(insert.arg(row));
}

/// The articles 1 to 1000.
void add_articles() {
    sql::Transaction articles(ARC.arcdit);
    for (int row = 1; row <= rows; ++row)
        test::add_article(ARC.arcdit, QString::number(row));
    articles.commit();
}

/// Runs `work` in a transaction of its own.
void in_transaction(const std::function<void()>& work) {
    sql::Transaction transaction(ARC.arcdit);
    work();
    transaction.commit();
}

} // namespace

// A movement as the programs write it, in one transaction.
ZT_BENCHMARK(moves_1000, 2) {
    const test::Company company;
    add_articles();
    int progressivo = 1'000'000;
    return bench::compare([] { in_transaction(write_movement); },
                          [&] { in_transaction([&] { insert_movement(++progressivo); }); });
}
