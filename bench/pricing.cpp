#include "bench/kit/bare.h"
#include "bench/kit/benchmark.h"
#include "pricing/GGULTPRZ.h"
#include "pricing/ZZCERCA_PREZZO.h"
#include "pricing/ZZESPDIS.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

using namespace zt;

namespace {

/// Fills a company in bulk: the triggers, which nothing measured here needs, would take many minutes over it.
void fill(const QString& statements) {
    TMyConnection_zt administrator(test::Company::administrator());
    for (const auto& trigger : administrator.select("show triggers where event = 'INSERT' and `table` regexp "
                                                    "'^(art|nom|cli|frn|lsv|cls|pca|dsb|[odf]v[tr]|fa[tr])$'"))
        administrator.send("drop trigger " + trigger["Trigger"].text());
    ARC.arcdit.send_batch("set foreign_key_checks = 0;" + statements);
}

void require(bool condition) {
    if (!condition)
        throw Error("the benchmark's data did not give the expected result");
}

/// A bill of that many components on five equal levels, each under one of the level above.
QString bill_of_materials(const QString& product, int components) {
    return QString(R"(
        insert into art (codice, tum_codice) select concat('%1', seq), 'KG' from seq_1_to_%2;
        insert into dsb (art_codice_padre, sequenza, art_codice_figlio, quantita, prezzo, data_fine)
        select if(seq <= %3, '%1', concat('%1', cast(seq as signed) - %3)), seq, concat('%1', seq), 1.5, 2, '2999-12-31'
        from seq_1_to_%2;)")
        .arg(product)
        .arg(components)
        .arg(components / 5);
}

} // namespace

ZT_BENCHMARK(price_search, 15) {
    const test::Company company;
    // 20,000 articles in 5 lists and 50 categories, 1,000 customers in 10. A tenth of the conditions name no article,
    // and some of them no customer either.
    fill(R"(
        insert into tlv (codice, descrizione, tva_codice) select seq, seq, 'EURO' from seq_0_to_4;
        insert into art (codice, ts3_codice) select seq, seq mod 50 from seq_0_to_19999;
        insert into nom (codice, tva_codice) select seq, 'EURO' from seq_0_to_999;
        insert into cli (codice, tlv_codice, ts1_codice) select seq, seq mod 5, seq mod 10 from seq_0_to_999;
        insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo)
        select seq div 5, seq mod 5, '2020-01-01', '2999-12-31', 10 from seq_0_to_99999;
        insert into cls (progressivo, cli_codice, ts1_codice, art_codice, ts3_codice, data_inizio, data_fine, prezzo)
        select seq, if(seq < 19800, seq mod 1000, ''), if(seq between 19800 and 19998, seq mod 10, ''),
            if(seq < 18000, seq, ''), if(seq between 18000 and 19998, seq div 10 mod 50, ''), '2020-01-01', '2999-12-31', 9
        from seq_0_to_19999;
        insert into pca (ts1_codice, art_codice, ts3_codice, data_inizio, data_fine, prezzo, operazione)
        select if(seq between 1800 and 1998, seq mod 10, ''), if(seq < 1800, seq * 11, ''),
            if(seq between 1800 and 1998, seq div 10 mod 50, ''), '2020-01-01', '2999-12-31', 1, 'somma'
        from seq_0_to_1999;
        analyze table art, nom, cli, lsv, cls, pca)");

    TCERCA_PREZZO engine;
    bench::Bare bare(ARC.arcdit);
    return bench::compare(
        [&] {
            for (int row = 0; row < 1000; ++row)
                require(engine
                            .cerca_prezzo({.cfg_tipo = "C",
                                           .cfg_codice = QString::number(row),
                                           .tipo_prezzo = "listino vendita",
                                           .art_codice = QString::number(row * 19),
                                           .quantita = 1,
                                           .data_prezzo = today()})
                            .prezzo == 8);
        },
        [&] {
            for (int row = 0; row < 1000; ++row)
                require(bare.run("select * from lsv where art_codice = '" + std::to_string(row * 19) +
                                 "' and tlv_codice = '" + std::to_string(row % 5) +
                                 "' and data_inizio = '2020-01-01'") == 1);
        });
}

ZT_BENCHMARK(price_last, 3) {
    const test::Company company;
    fill(R"(
        insert into fvt (progressivo, numero_documento, tipo_documento, data_documento, cli_codice, tva_codice, cambio)
        select seq, seq, 'fattura immediata', '2020-01-01' + interval seq div 50 day, seq mod 1000, 'EURO', 1
        from seq_1_to_50000;
        insert into fvr (progressivo, riga, art_codice, quantita, prezzo)
        select 1 + seq div 10, 1 + seq mod 10, if(seq mod 10 = 0, 'A', seq mod 5000), 1, 1 + seq div 10
        from seq_0_to_499999;
        analyze table fvt, fvr)");

    // The latest sale may be in any of five kinds of document.
    QStringList kinds;
    for (const char* kind : {"ov", "bv", "cv", "dv", "fv"})
        kinds << QString("(select t.data_documento, t.tva_codice, t.cambio, r.prezzo, r.tsm_codice, r.tsm_codice_art"
                         " from %1r r join %1t t on t.progressivo = r.progressivo where r.art_codice = 'A'"
                         " and r.prezzo <> 0 order by t.data_documento desc limit 1)")
                     .arg(kind);
    const std::string latest_sale = kinds.join(" union all ").toStdString() + " order by 1 desc limit 1";

    TCERCA_PREZZO engine;
    bench::Bare bare(ARC.arcdit);
    return bench::compare(
        [&] {
            require(engine
                        .cerca_prezzo({.cfg_tipo = "C",
                                       .cfg_codice = "1",
                                       .tipo_prezzo = "ultimo prezzo vendita",
                                       .art_codice = "A",
                                       .data_prezzo = today()})
                        .prezzo == 50000);
        },
        [&] { require(bare.run(latest_sale) == 1); }, 20);
}

ZT_BENCHMARK(last_prices, 3) {
    const test::Company company;
    // 500,000 invoice rows of each side, of which 25,000 of BIG and 250 of SMALL, among 1,000 customers and suppliers.
    // Customer and supplier 1 have 50 rows of each article.
    fill(R"(
        insert into cli (codice) select seq from seq_0_to_999;
        insert into frn (codice, descrizione1) select seq, concat('Fornitore ', seq) from seq_0_to_999;
        insert into fvt (progressivo, numero_documento, tipo_documento, data_documento, cli_codice, tva_codice, cambio)
        select seq, seq, 'fattura immediata', '2020-01-01' + interval seq div 50 day, seq mod 1000, 'EURO', 1
        from seq_1_to_50000;
        insert into fat (progressivo, numero_documento, tipo_documento, data_documento, data_registrazione, frn_codice,
            tva_codice, cambio, importo_totale_imponibile)
        select seq, seq, 'fattura', '2020-01-01' + interval seq div 50 day, '2020-01-02' + interval seq div 50 day,
            seq mod 1000, 'EURO', 1, 100
        from seq_1_to_50000;
        insert into fvr (progressivo, riga, art_codice, quantita, prezzo, importo, importo_euro)
        select 1 + seq div 10, 1 + seq mod 10, if(seq mod 20 = 0, 'BIG', if(seq mod 2000 = 1, 'SMALL', seq mod 5000)),
            2, 1 + seq div 10, 2 + seq div 5, 2 + seq div 5
        from seq_0_to_499999;
        insert into far (progressivo, riga, art_codice, quantita, prezzo, importo, importo_euro)
        select 1 + seq div 10, 1 + seq mod 10, if(seq mod 20 = 0, 'BIG', if(seq mod 2000 = 1, 'SMALL', seq mod 5000)),
            2, 1 + seq div 10, 2 + seq div 5, 2 + seq div 5
        from seq_0_to_499999;
        analyze table cli, frn, fvt, fvr, fat, far)");

    // The whole history of the article with one customer and with one supplier, 50 rows each, on screen.
    test::User user;
    const auto open = [&](const QString& mode, const QString& article) -> TULTPRZ& {
        auto form = ui::create<TULTPRZ>();
        form->tipo_modulo = mode;
        form->cfg_codice = "1";
        form->art_codice = article;
        TULTPRZ& view = user.open(std::move(form));
        user.click("v_numero_record").fill("v_tipo_documento", "tutti");
        return view;
    };
    TULTPRZ& sales_big = open("vendite", "BIG");
    TULTPRZ& purchases_big = open("acquisti", "BIG");
    TULTPRZ& sales_small = open("vendite", "SMALL");
    TULTPRZ& purchases_small = open("acquisti", "SMALL");
    const auto both = [&](TULTPRZ& sales, TULTPRZ& purchases) {
        for (TULTPRZ* view : {&sales, &purchases}) {
            view->carica_prezzi();
            require(view->query.record_count() == 50);
            view->window().grab();
        }
    };
    return bench::compare([&] { both(sales_big, purchases_big); }, [&] { both(sales_small, purchases_small); });
}

ZT_BENCHMARK(bom_growth, 15) {
    const test::Company company;
    fill(bill_of_materials("BIG", 2000) + bill_of_materials("SMALL", 200) + "analyze table art, dsb");

    TESPLOSIONE_DISTINTA bill(ARC.arcdit);
    const auto explode = [&](const QString& product, int leaves) {
        bill.esplosione(product, 1, false);
        require(bill.tabella_esplosione().record_count() == leaves);
    };
    return bench::compare([&] { explode("BIG", 400); }, [&] { explode("SMALL", 40); }, 10);
}
