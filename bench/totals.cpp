#include "bench/kit/bare.h"
#include "bench/kit/benchmark.h"
#include "documents/postings/analitica_piede.h"
#include "pricing/ZZTOTVEN.h"
#include "tests/kit/company/company.h"

using namespace zt;

namespace {

constexpr int invoices = 500;

void require(bool condition) {
    if (!condition)
        throw Error("the benchmark's data did not give the expected result");
}

/// The row writer of the sales documents, as far as the totals use it.
void write_row(TMyConnection_zt& connection, const riga_agevolata& row) {
    connection.insert("fvr", {{"progressivo", row.progressivo},
                              {"riga", row.riga},
                              {"id_origine", row.id_origine},
                              {"art_codice", row.art_codice},
                              {"tma_codice", row.tma_codice},
                              {"tiv_codice", row.tiv_codice},
                              {"importo", row.importo},
                              {"importo_euro", row.importo}});
}

} // namespace

ZT_BENCHMARK(totals, 4) {
    const test::Company company;
    test::add_article(ARC.arcdit, "A");
    test::add_customer(ARC.arcdit, "K", {{"tpa_codice", "RB3"}});
    // Invoices with rows at three VAT rates, a percentage and an amount discount, typed transport, stamp duty on the
    // exempt line and collection charges for each of three instalments.
    ARC.arcdit.send_batch(QString(R"(
        update tiv set applica_sconto_testata_vendite = 'si';
        update tiv set bollo = 'si' where codice = 'E10';
        insert into tsm (codice, descrizione, percentuale_01, percentuale_totale) values ('S10', '10', 10, 90);
        update tpa set addebito_spese = 'si', tipo_rate = 'costanti' where codice = 'RB3';
        insert into tsi (tts_codice, tva_codice, data_inizio, data_fine, importo_assoluto)
            values ('ricevuta bancaria', 'EURO', '2000-01-01', '2999-12-31', 2);
        insert into tbo (tva_codice, data_inizio, data_fine, importo_minimo, importo_addebito)
            values ('EURO', '2000-01-01', '2999-12-31', 77.47, 2);
        insert into fvt (progressivo, numero_documento, data_documento, tipo_documento, tdo_codice, cli_codice,
                         tva_codice, cambio, tpa_codice, tsm_codice_sconto, importo_sconto, addebito_spese_fattura,
                         spese_manuali_trasporto, importo_spese_trasporto, tiv_codice_spese_bollo,
                         tiv_codice_spese_incasso)
            select seq, seq, current_date, 'fattura immediata', 'FAIV', 'K', 'EURO', 1, 'RB3', 'S10', 5, 'si', 'si',
                   12.5, 'FC', '22'
            from seq_1_to_%1;
        insert into fvr (progressivo, riga, art_codice, tma_codice, tiv_codice, quantita, importo, importo_euro)
            select t.seq, r.seq, 'A', 'SEDE', elt(r.seq, '22', '10', 'E10'), 1, 100 + t.seq + r.seq / 3,
                   100 + t.seq + r.seq / 3
            from seq_1_to_%1 t, seq_1_to_3 r)")
                              .arg(invoices));
    require(ARC.arcdit.value("select count(*) from fvi").integer() == 3 * invoices);

    std::vector<std::pair<qint64, std::vector<qint64>>> documents;
    for (const auto& header : ARC.arcdit.select("select id, progressivo from fvt order by progressivo")) {
        std::vector<qint64> lines;
        for (const auto& line :
             ARC.arcdit.select("select id from fvi where progressivo = :p order by id", header["progressivo"].value()))
            lines.push_back(line["id"].value().integer64());
        documents.emplace_back(header["id"].value().integer64(), std::move(lines));
    }

    TTOTVEN totals{write_row, scrivi_analitica_piede};
    bench::Bare bare(ARC.arcdit);
    const auto timing = bench::compare(
        [&] {
            // Every round starts from stale totals, so that each recompute writes.
            ARC.arcdit.execute("update fvi set importo_iva = 0, importo_imponibile = 0, importo_sconto = 0");
            ARC.arcdit.execute("update fvt set importo_totale = 0");
            for (int progressivo = 1; progressivo <= invoices; ++progressivo)
                totals.movven_testata(ARC.arcdit, "fattura immediata", progressivo);
        },
        [&] {
            int progressivo = 0;
            for (const auto& [header, lines] : documents) {
                const std::string number = std::to_string(++progressivo);
                require(bare.run("select * from fvt where progressivo = " + number) == 1);
                require(bare.run("select * from fvi where progressivo = " + number + " order by id") >= 3);
                for (const qint64 line : lines)
                    bare.run("update fvi set importo_iva = importo_iva + 1 where id = " + std::to_string(line));
                bare.run("update fvt set importo_totale = importo_totale + 1 where id = " + std::to_string(header));
            }
        });
    // Stamp duty on the exempt line, on a line of its own, and collection for three instalments.
    require(ARC.arcdit.value("select count(*) from fvi where progressivo = 1").integer() == 4);
    require(ARC.arcdit.value("select importo_spese_incasso from fvt where progressivo = 1").number() == 6);
    require(ARC.arcdit.value("select importo_bollo from fvt where progressivo = 1").number() == 2);
    return timing;
}
