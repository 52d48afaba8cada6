#include "tests/rules/fixture.h"

namespace zt::test {
namespace {

using Stock = RulesTest;

const QString last_load = "select prezzo_carico, prezzo_carico_lordo, tva_codice_carico, data_carico from mag";
const QString year_totals = "select quantita_apertura, valore_apertura, quantita_entrate_val, valore_entrate_val, "
                            "quantita_uscite_val, valore_uscite_val from magese";

TEST_F(Stock, MovementsKeepBalancesAndValuation) {
    add_movement(1, "APE", "2024-01-01");
    add_movement_row(1, 1, 20, 0, 80);
    add_movement(2, "CAR", "2024-02-10");
    add_movement_row(2, 1, 100, 5, 500, {{"importo_spese", 20}, {"importo_spese_euro", 20}});
    add_movement_row(2, 2, 10, 5, 50, {{"tipo_movimento", "omaggio"}});
    add_movement(3, "CAR", "2024-03-05", {{"tva_codice", "USD"}, {"cambio", 1.25}});
    add_movement_row(3, 1, 40, 7.5, 300, {{"importo_euro", 240}});
    add_movement(4, "VEN", "2024-03-01");
    add_movement_row(4, 1, 30, 9, 270);

    EXPECT_EQ(read("select esistenza, prezzo_scarico from mag"), "140|9");
    EXPECT_EQ(read(last_load), "6|7.5|USD|2024-03-05");
    EXPECT_EQ(read(year_totals), "20|80|150|760|30|270");
    EXPECT_EQ(read("select totale_quantita, importo_totale_documento, importo_totale_spese from mmt "
                   "where progressivo = 2"),
              "110|520|20");
    EXPECT_EQ(read("select F_ESISTENZA('A', '', '2024', '2024-01-01', '2024-12-31'), "
                   "F_VALORE_ENTRATE_VAL('A', '2024', '2024-01-01', '2024-12-31')"),
              "140|760");

    add_movement(5, "CAR", "2024-04-01");
    add_movement_row(5, 1, 10, 6.5, 65);
    run("delete from mmr where progressivo = 5");
    EXPECT_EQ(read(last_load), "6|7.5|USD|2024-03-05");

    run("delete from mmr where progressivo = 3");
    EXPECT_EQ(read("select esistenza from mag"), "100");
    EXPECT_EQ(read(last_load), "5.2|5|EURO|2024-02-10");
    EXPECT_EQ(read(year_totals), "20|80|110|520|30|270");
}

TEST_F(Stock, LastPricesFollowDatesAndYears) {
    const QString by_year = "select ese_codice, prezzo_carico, data_carico from magese order by ese_codice";
    int progressivo = 0;
    const auto move = [&](const char* kind, const char* date, double price) {
        add_movement(++progressivo, kind, date);
        add_movement_row(progressivo, 1, 1, price, price);
    };
    move("CAR", "2023-05-01", 3);
    move("CAR", "2023-06-01", 4);
    move("CAR", "2024-06-01", 8);
    move("CAR", "2024-02-01", 7);
    EXPECT_EQ(read(last_load), "8|7|EURO|2024-02-01") << "a back-dated load leaves the net price";
    move("VEN", "2024-09-01", 12);
    move("VEN", "2024-08-01", 11);
    EXPECT_EQ(read("select prezzo_scarico, prezzo_scarico_lordo from mag"), "12|11");

    run("delete from mmr where progressivo = 2");
    EXPECT_EQ(read(by_year), "2023|3|2023-05-01; 2024|8|2024-06-01");
    run("delete from mmr where progressivo in (3, 4)");
    EXPECT_EQ(read(by_year), "2023|3|2023-05-01; 2024|0|NULL");
    run("delete from mmr where progressivo = 1");
    EXPECT_EQ(read(last_load), "0|0||NULL");

    add_movement(9, "CAR", "2024-10-01", {{"cambio", 0}});
    add_movement_row(9, 1, 1, 5, 5);
    EXPECT_EQ(read(last_load), "0|5|EURO|2024-10-01") << "no net price without a rate";
}

TEST_F(Stock, ARowNeedsItsSplitUnlessTheKindIgnoresStock) {
    add_movement(1, "CAR", "2024-01-01");
    add_movement(2, "IGN", "2024-01-01");
    const QString insert = "insert into mmr (progressivo, riga, art_codice, tma_codice, quantita) "
                           "values (%1, 1, 'A', 'M1', 5)";
    EXPECT_EQ(refusal(insert.arg(0)), not_allowed("progressivo", "mmr"));
    EXPECT_EQ(refusal(insert.arg(1)), not_allowed("quantita_entrate - quantita_uscite", "mmr"));
    EXPECT_EQ(refusal(insert.arg(2)), "");
    EXPECT_EQ(read("select esistenza from mag"), "0");
}

TEST_F(Stock, ANewLotGetsItsExpiry) {
    struct Case {
        int days;
        const char* rounding;
        int fixed_day;
        const char* expiry;
    };
    const Case cases[] = {
        {0, "", 0, "NULL"},
        {60, "", 0, "2024-05-14"},
        {45, "", 0, "2024-04-29"},
        {45, "quindicina", 0, "2024-04-16"},
        {60, "quindicina", 0, "2024-05-01"},
        {45, "settimana", 0, "2024-04-28"},
        {44, "settimana", 0, "2024-04-28"},
        {45, "mese", 10, "2024-05-10"},
        {45, "mese", 31, "2024-05-31"},
        {45, "mese", 32, "2024-04-29"},
    };
    int lot = 0;
    for (const Case& shelf : cases) {
        db.execute("update art set giorni_scadenza = :days, arrotondamento_giorni_scadenza = :rounding, "
                   "giorno_fisso_scadenza = :fixed where codice = 'A'",
                   shelf.days, shelf.rounding, shelf.fixed_day);
        db.execute("insert into ltm (progressivo, lotto, art_codice, tma_codice, quantita, esistenza, "
                   "data_registrazione) values (:lot, :lot, 'A', 'M1', 1, 'incrementa', '2024-03-15')",
                   ++lot);
        EXPECT_EQ(read(QString("select data_scadenza from lot where lotto = '%1'").arg(lot)), shelf.expiry) << lot;
    }
}

TEST_F(Stock, APreparedLotGoesBackToItsOrder) {
    run(R"(
        insert into ltm (progressivo, art_codice, lotto, tma_codice, quantita, esistenza, documento_origine,
                         doc_progressivo_origine, doc_riga_origine)
        values (1, 'A', 'L1', 'M1', 3, 'approntato', 'ordine ven', 7, 2);
        update ltm set esistenza = 'decrementa', documento_origine = 'ddt ven', doc_progressivo_origine = 9)");
    EXPECT_EQ(read("select quantita_entrate, quantita_uscite from ltm"), "0|3");
    run("update ltm set esistenza = 'approntato'");
    EXPECT_EQ(read("select quantita_uscite, documento_origine, doc_progressivo_origine from ltm"), "0|ordine ven|7");
    EXPECT_EQ(read("select esistenza, approntato, disponibilita from lot"), "0|3|-3");
}

TEST_F(Stock, DeletingAMovementRowTakesItsPostings) {
    add_movement(1, "CAR", "2024-01-01");
    for (const int riga : {1, 2}) {
        add_movement_row(1, riga, riga, 1, riga);
        const sql::Values posting{{"progressivo", riga},
                                  {"documento_origine", "movimenti magazzino"},
                                  {"doc_progressivo_origine", 1},
                                  {"doc_riga_origine", riga},
                                  {"art_codice", "A"},
                                  {"quantita", riga}};
        db.insert("ltm", joined(posting, {{"lotto", "L1"}, {"tma_codice", "M1"}, {"esistenza", "incrementa"}}));
        db.insert("ubm", joined(posting, {{"tub_codice", "U1"}, {"tipo_movimento", "carico"}}));
        db.insert("cmm", posting);
    }
    run("delete from mmr where riga = 1");
    EXPECT_EQ(read("select lot.esistenza, ubi.esistenza, cmm.progressivo from lot, ubi, cmm"), "2|2|2");
}

TEST_F(Stock, ValuationFunctionsCountOwnedWarehouses) {
    run("insert into tma (codice, proprieta) values ('TERZ', 'no')");
    int progressivo = 0;
    for (const auto& [kind, quantity, amount] : {std::tuple{"APE", 20, 80.004},
                                                 {"CAR", 10, 50.0},
                                                 {"REF", 2, 10.0},
                                                 {"VEN", 5, 45.0},
                                                 {"RES", 1, 9.0},
                                                 {"CHI", 24, 100.0}}) {
        add_movement(++progressivo, kind, "2024-02-01");
        add_movement_row(progressivo, 1, quantity, 0, amount);
        add_movement_row(progressivo, 2, 1000, 0, 1000, {{"tma_codice", "TERZ"}});
    }
    EXPECT_EQ(read("select F_QUANTITA_APERTURA('A', '', '2024'), F_QUANTITA_APERTURA('A', 'M2', '2024'), "
                   "F_VALORE_APERTURA('A', '2024'), F_QUANTITA_CHIUSURA('A', '2024'), F_VALORE_CHIUSURA('A', '2024')"),
              "20|0|80|24|100");
    const QString valued = "select F_QUANTITA_ENTRATE_VAL(%1), F_VALORE_ENTRATE_VAL(%1), F_QUANTITA_USCITE_VAL(%1), "
                           "F_VALORE_USCITE_VAL(%1)";
    EXPECT_EQ(read(valued.arg("'A', '2024', '2024-01-01', '2024-12-31'")), "8|40|4|36");
    EXPECT_EQ(read(valued.arg("'A', '2024', '2024-03-01', '2024-12-31'")), "0|0|0|0");
    EXPECT_EQ(read(valued.arg("'?', '2024', '2024-01-01', '2024-12-31'")), "0|NULL|0|NULL");
}

} // namespace
} // namespace zt::test
