#include "bench/kit/benchmark.h"
#include "core/contatori.h"
#include "core/sessione.h"
#include "production/esplosione_distinta.h"
#include "tests/kit/company/company.h"

using namespace zt;

namespace {

/// A bill of that many lines on five equal levels, each under one of the level above, the first level scaled by a
/// formula over the order's measures. The master rows go in with their triggers set aside; the order rows keep theirs.
void add_bill(const QString& product, int lines) {
    TMyConnection_zt administrator(test::Company::administrator());
    for (const auto& trigger :
         administrator.select("show triggers where event = 'INSERT' and `table` regexp '^(art|dsb)$'"))
        administrator.send("drop trigger " + trigger["Trigger"].text());
    ARC.arcdit.send_batch(QString(R"(
        insert into art (codice, tum_codice) values ('%1', 'PZ');
        insert into art (codice, tum_codice) select concat('%1', seq), 'KG' from seq_1_to_%2;
        insert into dsb (art_codice_padre, sequenza, art_codice_figlio, quantita, formula, prezzo, data_fine)
        select if(seq <= %3, '%1', concat('%1', cast(seq as signed) - %3)), seq, concat('%1', seq), 1.5,
            if(seq <= %3, 'L*H', 'L*2'), 2, '2999-12-31'
        from seq_1_to_%2;
        analyze table art, dsb)")
                              .arg(product)
                              .arg(lines)
                              .arg(lines / 5));
}

/// Saves an order of the product and explodes it down to the raw materials, as the order form does.
void save_and_explode(const QString& product, int rows) {
    const richiesta_esplosione ordine{.progressivo = setta_valore_generatore(ARC.arcdit, "OPT_PROGRESSIVO"),
                                      .art_codice = product,
                                      .quantita = 3,
                                      .data_documento = today(),
                                      .tipo_esplosione = "tutti i livelli fino alle materie prime",
                                      .formula = "L=1,2;H=0,8;",
                                      .tma_codice_materie_prime = "SEDE"};
    sql::Transaction transazione(ARC.arcdit);
    ARC.arcdit.insert("opt", {{"progressivo", ordine.progressivo},
                              {"art_codice", ordine.art_codice},
                              {"quantita", ordine.quantita},
                              {"data_documento", ordine.data_documento},
                              {"tipo_esplosione", ordine.tipo_esplosione},
                              {"formula", ordine.formula},
                              {"tma_codice_materie_prime", ordine.tma_codice_materie_prime}});
    transazione.commit();
    if (esplodi_distinta(ARC.arcdit, ordine).righe != rows)
        throw Error("the explosion did not give the expected rows");
}

} // namespace

ZT_BENCHMARK(explosion_growth, 15) {
    const test::Company company;
    add_bill("BIG", 2000);
    add_bill("SMALL", 200);
    return bench::compare([] { save_and_explode("BIG", 400); }, [] { save_and_explode("SMALL", 40); });
}
