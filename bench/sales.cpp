#include "bench/kit/bare.h"
#include "bench/kit/benchmark.h"
#include "core/contatori.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "platform/base/number.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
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

/// An order of K with one row of each of the first `rows` articles, priced from the list, and its totals, in one
/// transaction as every program writes a document.
void write_order(tdocven& writer, int rows) {
    sql::Transaction transaction(ARC.arcdit);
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
    transaction.commit();
}

/// DOCVEN.TXT with `documents` orders of K, each of `rows` rows priced from the list and a reference of its own.
void write_import_file(const QString& batch, int documents, int rows) {
    QStringList lines;
    const QString date = today().text();
    for (int document = 1; document <= documents; ++document) {
        lines << QString(R"("T";"ORDV";"";"";"";"";"%1";"";"K";"%2-%3")").arg(date, batch).arg(document);
        for (int row = 1; row <= rows; ++row)
            lines << QString(R"("R";"A%1";"";"";"2")").arg((document * rows + row) % 1000 + 1);
        lines << R"("P")";
    }
    io::make_folder(sessione.cartella_documenti_ditta);
    io::write_lines(io::join_path(sessione.cartella_documenti_ditta, "DOCVEN.TXT"), lines);
}

double import_seconds() {
    importazione_docven importazione{ARC.arcsor, ARC.arcdit};
    const double seconds = bench::seconds([&] { importazione.importa(); });
    if (importazione.errore || importazione.numero_documenti != 500)
        throw Error("the import did not write its 500 documents");
    return seconds;
}

/// Orders of K of the current year, as years of use leave them: numbered after those that the counter gave so far,
/// with references, two rows each and their VAT line. The rows go in bulk with their own VAT lines, past the triggers
/// that would post them one by one, under keys that the key counter will not reach.
void stored_orders(const test::Company& company, int orders) {
    const QString serie = ARC.arcdit.value("select numerazione from tdo where codice = 'ORDV'").text();
    const int first = static_cast<int>(
        ARC.arcdit
            .value("select coalesce(max(numero_documento), 0) from ovt where year(data_documento) = :anno",
                   today().year())
            .number());
    ARC.arcdit.send_batch(QString(R"(
        insert into ovt (progressivo, tdo_codice, tipo_documento, cli_codice, data_documento, numero_documento,
                         serie_documento, riferimento, tma_codice, cambio, importo_totale_imponibile,
                         importo_totale_iva, importo_totale)
            select 10000000 + seq, 'ORDV', 'ordine', 'K', makedate(%1, 1 + seq mod 365), %2 + seq, %3,
                   concat('STORICO-', seq), 'SEDE', 1, 6, 1.32, 7.32 from seq_1_to_%4;
        insert into ovi (progressivo, tiv_codice, tipo_movimento, importo, importo_imponibile, importo_iva)
            select 10000000 + seq, '22', 'normale', 6, 6, 1.32 from seq_1_to_%4)")
                              .arg(today().year())
                              .arg(first)
                              .arg(sql::quote(serie))
                              .arg(orders));
    company.without_triggers("ovr", [&] {
        ARC.arcdit.send(QString(R"(
            insert into ovr (progressivo, riga, art_codice, descrizione1, tma_codice, tum_codice, tiv_codice, quantita,
                             tum_quantita_base, prezzo, prezzo_netto, importo, importo_euro, importo_iva, importo_iva_euro)
                select 10000000 + seq div 2, 10 * (1 + seq mod 2), concat('A', 1 + seq mod 1000), 'Articolo', 'SEDE',
                       'PZ', '22', 2, 2, 1.5, 1.5, 3, 3, 0.66, 0.66 from seq_2_to_%1)")
                            .arg(2 * orders + 1));
    });
    (void)assegna_numerazione(ARC.arcdit, {.tipo = "ORDINI CLIENTI", .serie = serie, .data = today()}, first + orders,
                              {.avvisi = false});
}

} // namespace

ZT_BENCHMARK(sale_1000, 3) {
    const test::Company company;
    test::add_customer(ARC.arcdit, "K");
    articles_with_prices(1000);
    tdocven writer{ARC.arcdit};
    write_order(writer, 1000);
    // The same finished rows, inserted bare into a header of their own in one transaction, under new numbers each
    // round.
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
                              bare.run("start transaction");
                              for (const auto& [riga, values] : inserts)
                                  bare.run((insert + QString::number(round * 100'000 + riga) + values).toStdString());
                              bare.run("commit");
                          });
}

ZT_BENCHMARK(sale_growth, 13) {
    const test::Company company;
    test::add_customer(ARC.arcdit, "K");
    articles_with_prices(1000);
    tdocven writer{ARC.arcdit};
    return bench::compare([&] { write_order(writer, 1000); }, [&] { write_order(writer, 100); });
}

ZT_BENCHMARK(import_growth, 1.5) {
    const test::Company company;
    sessione.schedulato = true;
    test::add_customer(ARC.arcdit, "K");
    articles_with_prices(1000);
    // A first import, forgotten, so that the server and the writer's reads are as warm for the empty company as for
    // the full one.
    write_import_file("PROVA", 500, 20);
    (void)import_seconds();
    ARC.arcdit.send_batch("set foreign_key_checks = 0; delete from ovi; delete from ovr; delete from ovt; "
                          "set foreign_key_checks = 1");
    write_import_file("VUOTA", 500, 20);
    const double empty = import_seconds();
    const double build = bench::seconds([&] { stored_orders(company, 100'000); });
    fprintf(stderr, "100000 orders stored in %.1f s\n", build);
    write_import_file("PIENA", 500, 20);
    return {.seconds = import_seconds(), .reference_seconds = empty};
}
