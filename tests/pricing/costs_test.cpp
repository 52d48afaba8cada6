#include "pricing/ZZCALFAS.h"
#include "pricing/ZZESPDIS.h"
#include "pricing/ZZPRZINV.h"
#include "pricing/ZZPRZINV/calcoli.h"
#include "tests/pricing/fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

TEST(StockArithmetic, LifoLayersGrowAndAreConsumedFromTheNewest) {
    const auto layers = [](const std::vector<double>& closings) {
        std::vector<inventario::chiusura_esercizio> years;
        years.reserve(closings.size());
        for (const double stock : closings)
            years.push_back({QString::number(years.size() + 1), stock, 1});
        QStringList texts;
        for (const auto& layer : inventario::scaglioni_lifo(years))
            texts << layer.esercizio + ":" + number_text(layer.quantita);
        return texts.join(' ');
    };
    EXPECT_EQ(layers({100, 150, 120, 130}), "1:100 2:20 4:10");
    EXPECT_EQ(layers({100, 150, 60.5}), "1:60,5");
    EXPECT_EQ(layers({100, 0, 30}), "3:30");
    EXPECT_EQ(layers({100, -5}), "");
}

TEST(StockArithmetic, StockBeyondTheKnownLoadsTakesTheNearestPrice) {
    const inventario::quantita_valore loads[] = {{10, 120}, {10, 100}};
    EXPECT_DOUBLE_EQ(inventario::prezzo_ultimi_carichi(loads, 15), 170.0 / 15);
    EXPECT_DOUBLE_EQ(inventario::prezzo_ultimi_carichi(loads, 25), 10.8);
    EXPECT_EQ(inventario::prezzo_ultimi_carichi(loads, 0), 0);
    EXPECT_EQ(inventario::prezzo_ultimi_carichi({}, 5), 0);

    const inventario::chiusura_esercizio past[] = {{"2022", 0, 2, 10}, {"2023", 0, 3, 10}};
    EXPECT_DOUBLE_EQ(inventario::prezzo_fifo(8, 10, 5, past), 5);
    EXPECT_DOUBLE_EQ(inventario::prezzo_fifo(25, 10, 5, past), 90.0 / 25);
    EXPECT_DOUBLE_EQ(inventario::prezzo_fifo(40, 10, 5, past), 150.0 / 40);
    EXPECT_EQ(inventario::prezzo_fifo(0, 10, 5, past), 0);
}

class Valuation : public PricingTest {
protected:
    /// Leaves 90 in stock.
    void trade() {
        move("APE", Date(2024, 1, 1), 50, 200);
        move("ACQ", Date(2024, 2, 10), 100, 500, {{"importo_spese_euro", 20}});
        move("VEN", Date(2024, 3, 5), 120, 1200);
        move("ACQ", Date(2024, 4, 20), 60, 390);
        insert("lif", "art_codice, ese_codice, esistenza, prezzo_medio, quantita_acquisti",
               {{"A", "2022", 30, 3.5, 30}, {"A", "2023", 50, 4.2, 200}});
    }

    QString worth(const QString& kind, Date date = today(), double stock = 90) {
        const auto [used, unit_price] = valuation.przinv(
            {.art_codice = "A", .tma_codice = "SEDE", .tipo_inventario = kind, .alla_data = date, .esistenza = stock});
        return used + " " + number_text(unit_price);
    }

    TPRZINV valuation;
    const Date march{2024, 3, 31};
};

TEST_F(Valuation, EveryKindValuesTheSameYear) {
    trade();
    EXPECT_EQ(worth("prezzo medio"), "prezzo medio bilancio 5,2857");
    EXPECT_EQ(worth("prezzo medio", march), "prezzo medio dinamico 4,8");
    EXPECT_EQ(worth("prezzo medio anno"), "prezzo medio anno 5,6875");
    EXPECT_EQ(worth("ultimo costo"), "ultimo costo bilancio 6,5");
    EXPECT_EQ(worth("ultimo costo", march), "ultimo costo dinamico 5,2");
    EXPECT_EQ(worth("fifo a scatti"), "fifo a scatti 6,0667");
    EXPECT_EQ(worth("fifo a scatti", today(), 0), "prezzo medio bilancio 5,2857");
    EXPECT_EQ(worth("l.i.f.o."), "l.i.f.o. 4,627778");
    EXPECT_EQ(worth("f.i.f.o.", today(), 310), "f.i.f.o. 4,9355");
    EXPECT_EQ(worth("f.i.f.o.", march, 30), "f.i.f.o. 4,8");

    EXPECT_EQ(price({.tipo_prezzo = "prezzo medio", .data_prezzo = march}), "5,2857||");
    EXPECT_EQ(price({.tipo_prezzo = "prezzo medio", .tva_codice = "USD", .cambio = 1.1}), "5,8143||");
    EXPECT_EQ(price({.tipo_prezzo = "fifo a scatti"}), "6,0667||");

    for (int run = 0; run < 2; ++run)
        valuation.przinv(
            {.art_codice = "A", .tipo_inventario = "l.i.f.o.", .alla_data = today(), .esistenza = 90, .storico = true});
    EXPECT_THAT(rows("select esercizio, quantita, importo from arc_ordinamento.stainv_lifo order by esercizio"),
                ElementsAre("2022|30|105", "2023|20|84", "2024|40|227,5"));

    move("ACQ", Date(2024, 12, 1), 20, 70);
    move("RESF", Date(2024, 5, 1), 10, 40);
    EXPECT_EQ(worth("l.i.f.o. ultimo mese"), "l.i.f.o. ultimo mese 3");
}

TEST_F(Valuation, TheMonthlyAverageRollsTheStockForward) {
    move("ACQ", Date(2024, 1, 10), 100, 400);
    move("VEN", Date(2024, 1, 20), 60, 900);
    move("ACQ", Date(2024, 3, 10), 50, 340);
    move("ACQ", Date(2024, 3, 20), 10, 70, {{"tipo_movimento", "omaggio"}});
    move("CHI", march, 100, 500);
    EXPECT_EQ(valuation.prezzo_medio_mensile("A", Date(2024, 2, 29)), 4);
    EXPECT_EQ(valuation.prezzo_medio_mensile("A", Date(2024, 3, 15)), 5.5556);
    EXPECT_EQ(worth("prezzo medio mensile"), "prezzo medio mensile 5");
}

TEST_F(Valuation, AYearWhoseStockIsNotClosedCountsOnceBesideThisOne) {
    work_in_year(2023);
    move("ACQ", Date(2023, 5, 1), 100, 100);
    set_year("esercizio_chiuso_magazzino", "no");
    work_in_year(2024);
    move("ACQ", Date(2024, 2, 1), 100, 300);
    EXPECT_EQ(worth("prezzo medio"), "prezzo medio bilancio 2");
    EXPECT_EQ(worth("prezzo medio", march), "prezzo medio dinamico 2");
    EXPECT_EQ(worth("prezzo medio anno", march), "prezzo medio anno 3");
}

TEST_F(Valuation, WithoutMovementsTheListsAndOrdersDecide) {
    set_company("tla_codice_costo_standard", "STD");
    set_company("tla_codice_valorizzazione", "BASE");
    EXPECT_EQ(worth("prezzo medio"), "costo standard 0");
    add_price("lsa", {{"prezzo", 50}, {"tsm_codice", "S10"}});
    EXPECT_EQ(worth("costo preventivo"), "prezzo medio bilancio 45");
    execute("update tma set tla_codice_costo_standard = 'BASE' where codice = 'SEDE'");
    EXPECT_EQ(worth("costo standard"), "listino acquisti costo standard 45");
    add_price("lsa", {{"tla_codice", "STD"}, {"prezzo", 100}, {"tsm_codice", "S10"}});
    EXPECT_EQ(worth("l.i.f.o."), "costo standard 100");
    add_document("oa", "ordine", march, 1, {}, {{"quantita", 3}, {"importo", 10}, {"importo_euro", 10}});
    EXPECT_EQ(worth("costo ordine"), "costo ordine 3,3333");

    execute("update art set frn_codice = 'S'");
    insert("frs", "frn_codice, riferimento, anno, tsm_codice",
           {{"S", "a", 2024, "S10"}, {"S", "b", 2024, "S5"}, {"S", "a", 2023, "S20"}});
    EXPECT_EQ(
        valuation.przinv_gestionale({.art_codice = "A", .tipo_inventario = "costo standard", .alla_data = today()})
            .prezzo_inventario,
        85);

    EXPECT_EQ(price({.tipo_prezzo = "costo standard", .tma_codice = "SEDE"}), "50||");
    execute("update tla set tva_codice = 'USD' where codice = 'STD'");
    insert("tvf", {{"tva_codice", "USD"}, {"data", today()}, {"cambio", 0}});
    EXPECT_EQ(price({.tipo_prezzo = "costo standard", .tma_codice = "DEP"}), "80||");
}

class ProductionCosts : public PricingTest {
protected:
    void add_component(const QString& parent, const QString& child, double quantity,
                       Date until = data_fine_illimitata) {
        for (const QString& code : {parent, child})
            if (!ARC.arcdit.exists("select 1 from art where codice = :codice", code))
                add_article(ARC.arcdit, code, {{"tum_codice", code == "VITE" ? "PZ" : "KG"}});
        insert("dsb", {{"art_codice_padre", parent},
                       {"sequenza", count("dsb") + 1},
                       {"art_codice_figlio", child},
                       {"quantita", quantity},
                       {"prezzo", count("dsb") + 1},
                       {"data_fine", until}});
    }

    QStringList explode(const QString& article, bool one_level) {
        bill.esplosione(article, 2, one_level);
        return texts(bill.tabella_esplosione());
    }

    TESPLOSIONE_DISTINTA bill{ARC.arcdit};
};

TEST_F(ProductionCosts, ABillExplodesIntoWhatHasNoBill) {
    add_component("TAVOLO", "GAMBA", 3);
    add_component("TAVOLO", "VITE", 1.25);
    add_component("TAVOLO", "CASSETTO", 1);
    add_component("GAMBA", "LEGNO", 0.5);
    add_component("GAMBA", "VITE", 2);
    add_component("CASSETTO", "LEGNO", 9, today() - 1);
    EXPECT_THAT(explode("TAVOLO", true), ElementsAre("CASSETTO|2|3", "GAMBA|6|1", "VITE|3|2"));
    EXPECT_THAT(explode("TAVOLO", false), ElementsAre("LEGNO|3|4", "VITE|15|5"));
    EXPECT_THAT(explode("LEGNO", false), ElementsAre());

    add_component("LEGNO", "GAMBA", 1);
    EXPECT_THAT([&] { explode("TAVOLO", false); }, testing::ThrowsMessage<Error>(testing::HasSubstr("[GAMBA]")));
    EXPECT_EQ(explode("TAVOLO", true).size(), 3);
}

TEST_F(ProductionCosts, APhaseCostsWhatTheSubcontractorChargesOrElseItsMachine) {
    insert("mac", {{"codice", "M1"}, {"descrizione", "Tornio"}, {"costo_orario", 90}});
    insert("fas", {{"codice", "F1"}, {"descrizione", "Tornitura"}, {"mac_codice", "M1"}, {"specifica_tum", "minuti"}});
    const auto cost = [](double quantity) {
        return TCALFAS().calcola_costo({.frn_codice = "S",
                                        .art_codice = "A",
                                        .art_codice_finito = "B",
                                        .fas_codice = "F1",
                                        .data = today(),
                                        .quantita = quantity});
    };
    EXPECT_EQ(cost(20), 30);
    const qint64 for_article = add_price("fls", {{"frn_codice", "S"}, {"art_codice", "A"}, {"prezzo", 6}});
    add_price("fls", {{"frn_codice", "S"}, {"prezzo", 7}});
    EXPECT_EQ(cost(20), 120);
    const qint64 phase = insert("flsfas", {{"id_fls", for_article}, {"fas_codice", "F1"}, {"prezzo", 5}});
    insert("flsfassc", "id_flsfas, quantita, prezzo", {{phase, 100, 4.5}, {phase, 500, 4}});
    EXPECT_EQ(cost(20), 100);
    EXPECT_EQ(cost(250), 1125);
    EXPECT_EQ(cost(500), 2000);
    set_company("utilizza_listino_finito", "si");
    EXPECT_EQ(cost(20), 140);
}

} // namespace
} // namespace zt::test
