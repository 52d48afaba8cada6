#include "documents/ZZPROVV.h"
#include "tests/kit/company/company.h"

namespace zt::test {
namespace {

using provvigioni::fascia;

TEST(CommissionArithmetic, TheDeviationFromTheNetPriceChoosesTheLastBandItReaches) {
    EXPECT_DOUBLE_EQ(provvigioni::scostamento(10, 10, 2, 18), 10);
    EXPECT_DOUBLE_EQ(provvigioni::scostamento(10, 10, 2, 22), -10);
    EXPECT_EQ(provvigioni::scostamento(10, 10, 0, 18), 0);

    const fascia discounts[] = {{5, 3}, {10, 2}, {15, 1}, {0, 9}};
    const fascia markups[] = {{5, 6}, {20, 8}};
    EXPECT_EQ(provvigioni::percentuale_fasce(4, 10, discounts, markups), 2);
    EXPECT_EQ(provvigioni::percentuale_fasce(4, 4.99, discounts, markups), 4);
    EXPECT_EQ(provvigioni::percentuale_fasce(4, -10, discounts, markups), 6);
    EXPECT_EQ(provvigioni::percentuale_fasce(4, 0, discounts, markups), 4);
}

TEST(CommissionArithmetic, AnInactiveAgentsReductionRoundsHalvesToEven) {
    EXPECT_EQ(provvigioni::abbatti(5, 50), 2);
    EXPECT_EQ(provvigioni::abbatti(7, 50), 4);
    EXPECT_EQ(provvigioni::abbatti(9, 30), 6);
}

/// Agent AG sells article A to customer K1 (category P1) from price list BASE.
class Commissions : public CompanyTest {
protected:
    Commissions() {
        insert("tag", {{"codice", "AG"}});
        add_customer(ARC.arcdit, "K1");
        add_article(ARC.arcdit, "A");
        set_company("provvigioni_01", "cliente/articolo");
        set_company("provvigioni_02", "tutti");
        for (int i = 3; i <= 9; ++i)
            set_company(QString("provvigioni_0%1").arg(i), "");
    }

    void rate(const sql::Values& columns) {
        sql::Values row{{"tag_codice", "AG"}, {"progressivo", ++rates}};
        row.insert(row.end(), columns.begin(), columns.end());
        insert("prv", row);
    }

    provvigioni_riga commission(riga_provvigioni riga) {
        riga.tag_codice = "AG", riga.cli_codice = "K1", riga.tp1_codice = "P1", riga.art_codice = "A";
        riga.data_documento = Date(2026, 12, 10);
        return TPROVV().assegna_provvigioni(riga);
    }

    int rates = 0;
};

TEST_F(Commissions, TheKeyKindsAreTriedInTheirOrderAndTheRowsPriceListFirst) {
    EXPECT_EQ(commission({}).provvigioni, 0);
    rate({{"percentuale", 3}, {"percentuale_capo_area", 1}});
    EXPECT_EQ(commission({}).provvigioni, 3);
    rate({{"cli_codice", "K1"}, {"art_codice", "A"}, {"percentuale", 5}, {"conteggio_su_margine", "si"}});
    EXPECT_EQ(commission({.tlv_codice = "BASE"}).provvigioni, 5);
    rate({{"cli_codice", "K1"}, {"art_codice", "A"}, {"tlv_codice", "BASE"}, {"percentuale", 6}});
    const provvigioni_riga by_list = commission({.tlv_codice = "BASE"});
    EXPECT_EQ(by_list.provvigioni, 6);
    EXPECT_EQ(by_list.conteggio_su_margine, "no");
    const provvigioni_riga any_list = commission({.tlv_codice = "ALTRO"});
    EXPECT_EQ(any_list.provvigioni, 5);
    EXPECT_EQ(any_list.conteggio_su_margine, "si");

    // A gift earns nothing at all.
    const provvigioni_riga gift = commission({.tipo_vendita = "omaggio", .tlv_codice = "BASE"});
    EXPECT_EQ(gift.provvigioni + gift.provvigioni_ca + gift.importo_provvigioni, 0);
}

TEST_F(Commissions, SellingAwayFromTheNetPriceMovesThePercentageOrEarnsAnAmount) {
    rate({{"percentuale", 4},
          {"sconto_01", 5},
          {"percentuale_sconto_01", 3},
          {"sconto_02", 10},
          {"percentuale_sconto_02", 2},
          {"maggiorazione_01", 10},
          {"percentuale_maggiorazione_01", 7}});
    const riga_provvigioni row{.quantita = 2, .prezzo = 10, .prezzo_netto = 10, .importo = 18};
    EXPECT_EQ(commission(row).provvigioni, 2);
    EXPECT_EQ(commission({.quantita = 2, .prezzo = 10, .prezzo_netto = 10, .importo = 22}).provvigioni, 7);
    EXPECT_EQ(commission({.quantita = 0, .prezzo = 10, .prezzo_netto = 10, .importo = 18}).provvigioni, 4);

    execute("update prv set percentuale_sconto = 50, percentuale_maggiorazione = 10");
    const provvigioni_riga below = commission(row);
    EXPECT_EQ(below.provvigioni, 4);
    EXPECT_EQ(below.importo_provvigioni, -1);
    EXPECT_EQ(commission({.quantita = 2, .prezzo = 10, .prezzo_netto = 10, .importo = 22.55}).importo_provvigioni,
              0.26);

    // An article's own rule wins over any rate of the agent.
    insert("pva", {{"progressivo", 1},
                   {"art_codice", "A"},
                   {"gestione_provvigioni", "si"},
                   {"percentuale", 8},
                   {"percentuale_capo_area", 2},
                   {"sconto_01", 10},
                   {"percentuale_sconto_01", 1}});
    const provvigioni_riga own = commission(row);
    EXPECT_EQ(own.provvigioni, 1);
    EXPECT_EQ(own.provvigioni_ca, 2);
    EXPECT_EQ(own.importo_provvigioni, 0);

    execute("delete from pva");
    set_company("calcolo_provvigioni_esterno", "si");
    execute("update prv set stored_procedure = 'P_PROVVIGIONI'");
    EXPECT_EQ(commission(row).provvigioni, 0);
}

TEST_F(Commissions, AnAgentWithoutOrdersForTooLongEarnsLess) {
    rate({{"percentuale", 5}, {"percentuale_capo_area", 1}});
    execute("update tag set abbattimento_flag = 'si', abbattimento_giorni_inattivita = 30, "
            "abbattimento_percentuale = 50, abbattimento_tipo_documento = 'ordine' where codice = 'AG'");
    EXPECT_EQ(commission({}).provvigioni, 5); // no order at all
    insert("ovt", {{"progressivo", 1},
                   {"tdo_codice", "ORDV"},
                   {"cli_codice", "K1"},
                   {"tag_codice", "AG"},
                   {"tma_codice", "SEDE"},
                   {"tlv_codice", "BASE"},
                   {"tpa_codice", "RD"},
                   {"tva_codice", "EURO"},
                   {"cambio", 1},
                   {"data_documento", Date(2026, 10, 31)}});
    const provvigioni_riga reduced = commission({});
    EXPECT_EQ(reduced.provvigioni, 2);
    EXPECT_EQ(reduced.provvigioni_ca, 1);
    execute("update tag set abbattimento_giorni_inattivita = 40");
    EXPECT_EQ(commission({}).provvigioni, 5);
}

} // namespace
} // namespace zt::test
