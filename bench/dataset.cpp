#include "bench/kit/bare.h"
#include "bench/kit/benchmark.h"
#include "tests/kit/database/server.h"

#include <charconv>

using namespace zt;

namespace {

// Ten texts, seven amounts, a date and two integers.
const char* const texts[] = {"codice",     "descrizione1", "descrizione2", "tum_codice", "tiv_codice",
                             "tcm_codice", "tgm_codice",   "situazione",   "obsoleto",   "utente"};
const char* const amounts[] = {"quantita",    "prezzo",     "importo",   "importo_euro",
                               "importo_iva", "peso_netto", "peso_lordo"};

struct Stock {
    explicit Stock(int rows) {
        QString columns;
        QString values;
        for (const char* name : texts) {
            columns += QString("%1 varchar(40) default '', ").arg(name);
            values += "concat('testo ', seq * 7), ";
        }
        for (const char* name : amounts) {
            columns += QString("%1 decimal(18,4) default 0, ").arg(name);
            values += "seq / 8, ";
        }
        sql::Connection(server.settings()).send("create database stock");
        db.send("create table item (" + columns + "data date, riga int, id int auto_increment primary key)");
        db.execute("insert into item select " + values +
                       "date '2026-01-01' + interval seq % 365 day, seq, seq "
                       "from seq_1_to_200000 where seq <= :rows",
                   rows);
    }

    test::Server server;
    sql::Connection db{server.settings("stock")};
    bench::Bare bare() { return bench::Bare(db); }
};

double checksum = 0;

/// Makes of each value what the dataset's reader gets: a text, a number or a day.
void convert(int column, const char* bytes, unsigned long size) {
    double number = 0;
    if (column < std::ssize(texts))
        number = static_cast<double>(QString::fromUtf8(bytes, static_cast<qsizetype>(size)).size());
    else if (column == std::size(texts) + std::size(amounts))
        number = Date(atoi(bytes), atoi(bytes + 5), atoi(bytes + 8)).serial();
    else
        std::from_chars(bytes, bytes + size, number);
    checksum += number;
}

void read_by_name(const sql::Dataset& items) {
    for (const auto& item : items) {
        for (const char* name : texts)
            checksum += static_cast<double>(item[name].text().size());
        for (const char* name : amounts)
            checksum += item[name].number();
        checksum += item["data"].date().serial() + item["riga"].integer() + item["id"].integer();
    }
}

} // namespace

ZT_BENCHMARK(dataset_read, 2) {
    Stock stock(200'000);
    auto bare = stock.bare();
    const char* const all = "select * from item";
    {
        const double before = bench::heap_bytes();
        const auto items = stock.db.select(all);
        const double bytes = bench::heap_bytes() - before;
        bench::check("memory_ratio", bytes / bare.result_bytes(all), 2);
    }
    return bench::compare([&] { read_by_name(stock.db.select(all)); }, [&] { bare.run(all, convert); });
}

ZT_BENCHMARK(dataset_post, 2) {
    constexpr int rows = 5'000;
    Stock stock(0);
    auto bare = stock.bare();
    const auto post = [&] {
        auto items = stock.db.select("select * from item where false");
        for (int row = 0; row < rows; ++row) {
            items.append();
            items["codice"] = "A" + QString::number(row);
            items["descrizione1"] = "vite a testa esagonale";
            items["quantita"] = 2.5;
            items["riga"] = row;
            items.post();
        }
    };
    const auto insert = [&] {
        for (int row = 0; row < rows; ++row)
            bare.run("insert into item (codice, descrizione1, quantita, riga) values ('A" + std::to_string(row) +
                     "', 'vite a testa esagonale', 2.5, " + std::to_string(row) + ")");
    };
    return bench::compare(post, insert);
}
