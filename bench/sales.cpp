#include "bench/kit/bare.h"
#include "bench/kit/benchmark.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "platform/base/number.h"
#include "tests/kit/company/company.h"

using namespace zt;

namespace {

/// Articles A1 to A1000, each with its price in the customer's list.
void articles_with_prices(int articles) {
    ARC.arcdit.send_batch(QString(R"(
        insert into art (codice, descrizione1, tum_codice, tiv_codice_vendite, tiv_codice_acquisti, tub_codice, tcm_codice, tgm_codice,
                         tca_codice, taq_codice, ts3_codice, tp2_codice, tsa_codice, tin_codice, tni_codice,
                         taa_codice)
            select concat('A', seq), concat('Articolo ', seq), 'PZ', '22', '22', '0', '0', '0', '0', '0', '0', '0', '0',
                   '0', '0', '0' from seq_1_to_%1;
        insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo)
            select concat('A', seq), 'BASE', '2000-01-01', '2999-12-31', 1 + seq / 100 from seq_1_to_%1)")
                              .arg(articles));
}

/// An order of K with one row of each of the first `rows` articles, priced from the list, and its totals.
void write_order(tdocven& writer, int rows) {
    writer.tdo_codice = "ORDV";
    writer.cli_codice = "K";
    writer.data_documento = today();
    writer.crea_testata();
    for (int article = 1; article <= rows; ++article) {
        writer.art_codice = QString("A%1").arg(article);
        writer.quantita = 3;
        writer.crea_riga();
    }
    writer.crea_piede();
}

} // namespace

ZT_BENCHMARK(sale_1000, 3) {
    const test::Company company;
    test::add_customer(ARC.arcdit, "K");
    articles_with_prices(1000);
    tdocven writer{ARC.arcdit};
    write_order(writer, 1000);
    // The same finished rows, inserted bare into a header of their own, under new numbers each round.
    const int order = writer.progressivo;
    writer.crea_testata();
    const int bare_order = writer.progressivo;
    const QString insert = QString("insert into ovr (progressivo, riga, art_codice, descrizione1, tma_codice, "
                                   "tum_codice, tiv_codice, quantita, tum_quantita_base, prezzo, prezzo_netto, "
                                   "importo, importo_euro, importo_iva, importo_iva_euro) values (%1, ")
                               .arg(bare_order);
    std::vector<std::pair<int, QString>> inserts;
    for (const auto& row : ARC.arcdit.select("select riga, art_codice, descrizione1, prezzo, importo, importo_iva "
                                             "from ovr where progressivo = :p order by riga",
                                             order))
        inserts.emplace_back(
            row["riga"].integer(),
            QString(", '%1', '%2', 'SEDE', 'PZ', '22', 3, 3, %3, %3, %4, %4, %5, %5)")
                .arg(row["art_codice"].text(), row["descrizione1"].text(), plain_number_text(row["prezzo"].number()),
                     plain_number_text(row["importo"].number()), plain_number_text(row["importo_iva"].number())));
    if (inserts.size() != 1000)
        throw Error("the order does not have its 1000 rows");
    bench::Bare bare(ARC.arcdit);
    int round = 0;
    return bench::compare([&] { write_order(writer, 1000); },
                          [&] {
                              ++round;
                              for (const auto& [riga, values] : inserts)
                                  bare.run((insert + QString::number(round * 100'000 + riga) + values).toStdString());
                          });
}

ZT_BENCHMARK(sale_growth, 13) {
    const test::Company company;
    test::add_customer(ARC.arcdit, "K");
    articles_with_prices(1000);
    tdocven writer{ARC.arcdit};
    return bench::compare([&] { write_order(writer, 1000); }, [&] { write_order(writer, 100); });
}
