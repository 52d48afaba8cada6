#include "bench/kit/benchmark.h"
#include "tests/kit/rules/books.h"

using namespace zt;

namespace {

/// Writes a year of movements: 100,000 headers of 10 rows over 5,000 articles, with their balances. They bypass the
/// triggers, which would take many minutes over them.
void add_history(test::Books& books) {
    QStringList triggers;
    for (const QString name : {"T_MMR_BI", "T_MMR_AI"}) {
        triggers += books.db.select("show create trigger " + name)["SQL Original Statement"].text();
        books.run("drop trigger " + name);
    }
    books.run(R"(
        insert into mmt (progressivo, tmo_codice, data_registrazione, ese_codice, cambio)
        select seq, 'CAR', '2024-01-01' + interval seq mod 365 day, '2024', 1 from seq_1_to_100000;
        insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_entrate, prezzo, importo, importo_euro)
        select 1 + seq div 10, 1 + seq mod 10, seq mod 5000, 'M1', 1, 1, 5, 5, 5 from seq_0_to_999999;
        insert into mag (art_codice, tma_codice, esistenza) select seq, 'M1', 200 from seq_0_to_4999;
        insert into magese (art_codice, tma_codice, ese_codice, esistenza) select seq, 'M1', '2024', 200 from seq_0_to_4999)");
    for (const QString& trigger : triggers)
        books.db.send(trigger);
}

void insert_movement(test::Books& books, int progressivo) {
    books.add_movement(progressivo, "CAR", "2024-12-31");
    for (int riga = 1; riga <= 2000; ++riga)
        books.db.execute(
            "insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_entrate, prezzo, "
            "importo, importo_euro) values (:progressivo, :riga, :articolo, 'M1', 2, 2, 5, 10, 10)",
            progressivo, riga, riga * 7 % 5000);
}

/// The order is entered row by row, and delivered in one transaction as the issuing program does.
void enter_and_fulfil_order(test::Books& books, int progressivo, int rows) {
    const sql::Values goods{{"art_codice", "A"}, {"quantita", 2}, {"importo", 10}};
    books.add_header("ovt", progressivo);
    for (int riga = 1; riga <= rows; ++riga)
        books.add_row("ovr", progressivo, riga, goods);

    sql::Transaction transaction(books.db);
    books.add_header("dvt", progressivo);
    for (int riga = 1; riga <= rows; ++riga)
        books.add_row("dvr", progressivo, riga,
                      test::joined(goods, test::taken_from("ordine ven", progressivo, riga, "saldo")));
    transaction.commit();
}

} // namespace

ZT_BENCHMARK(movement_insert, 1.5) {
    test::Books full;
    test::Books empty;
    add_history(full);
    int progressivo = 1'000'000;
    return bench::compare([&] { insert_movement(full, ++progressivo); },
                          [&] { insert_movement(empty, ++progressivo); });
}

ZT_BENCHMARK(order_growth, 15) {
    test::Books books;
    int progressivo = 0;
    return bench::compare([&] { enter_and_fulfil_order(books, ++progressivo, 1000); },
                          [&] { enter_and_fulfil_order(books, ++progressivo, 100); });
}
