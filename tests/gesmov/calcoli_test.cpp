#include "warehouse/GGGESMOV/calcoli.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zt::movimenti {
namespace {

using ::testing::ElementsAre;

TEST(MovementArithmetic, SplitsTheQuantityByTheCausale) {
    EXPECT_EQ(movimento_quantita("incrementa", 5)->quantita_entrate, 5);
    EXPECT_EQ(movimento_quantita("incrementa", 5)->quantita_uscite, 0);
    EXPECT_EQ(movimento_quantita("decrementa", 5)->quantita_uscite, 5);
    EXPECT_EQ(movimento_quantita("decrementa", 5)->quantita_entrate, 0);
    EXPECT_EQ(movimento_quantita("ignora", 5)->quantita_entrate + movimento_quantita("ignora", 5)->quantita_uscite, 0);
    EXPECT_FALSE(movimento_quantita("approntato", 5));
}

TEST(MovementArithmetic, QuotesTheAgentsWarehouseInTheFilter) {
    EXPECT_EQ(filtro_deposito("SEDE"), "tma_codice = 'SEDE'");
    EXPECT_EQ(filtro_deposito("X' or '1'='1"), "tma_codice = 'X'' or ''1''=''1'");
    EXPECT_EQ(filtro_deposito("A\\"), "tma_codice = 'A\\\\'");
}

TEST(MovementArithmetic, SpreadsCostsSoThatTheSharesAddUp) {
    EXPECT_THAT(ripartisci_spese({223.20, 178.50, 23.31}, 50, 425.01, 2), ElementsAre(26.26, 21.00, 2.74));
    EXPECT_THAT(ripartisci_spese({33.33, 33.33, 33.34}, 100, 100, 2), ElementsAre(33.33, 33.33, 33.34));
    EXPECT_THAT(ripartisci_spese({1, 1, 1}, 10, 3, 2), ElementsAre(3.33, 3.33, 3.34));
    EXPECT_THAT(ripartisci_spese({5, 5}, 10, 0, 2), ElementsAre(0, 10));
}

TEST(MovementArithmetic, JobOrdersTakeTheCompanyCurrency) {
    const importi_commessa importi{.importo = 100, .importo_euro = 80, .importo_spese_euro = 8};
    EXPECT_EQ(importo_movimento_commessa(importi, false, true), 80);
    EXPECT_EQ(importo_movimento_commessa(importi, true, true), 8);
    EXPECT_EQ(importo_movimento_commessa(importi, false, false), 88);
}

TEST(MovementArithmetic, PrefersTheLinkedMovementToTheComponentUnload) {
    EXPECT_EQ(movimento_collegato({7, 9}, 7), 9);
    EXPECT_EQ(movimento_collegato({9, 7}, 7), 9);
    EXPECT_EQ(movimento_collegato({7}, 7), 7);
    EXPECT_EQ(movimento_collegato({}, 7), 0);
}

TEST(MovementArithmetic, RoundsComponentsToTheirUnit) {
    EXPECT_DOUBLE_EQ(quantita_componente(0.333, 3, 2), 1.00);
    EXPECT_DOUBLE_EQ(quantita_componente(0.5, 3, 0), 2);
}

TEST(MovementArithmetic, ProposesPricesOfTheHoldersSide) {
    EXPECT_EQ(tipo_prezzo_proposto("listino acquisto", "F"), "listino acquisto");
    EXPECT_EQ(tipo_prezzo_proposto("listino acquisto", ""), "ultimo prezzo acquisto");
    EXPECT_EQ(tipo_prezzo_proposto("listino vendita", "F"), "ultimo prezzo vendita");
    EXPECT_EQ(tipo_prezzo_proposto("costo standard", "C"), "costo standard");
    EXPECT_FALSE(serie_consentita("A/1"));
    EXPECT_TRUE(serie_consentita("AB"));
}

} // namespace
} // namespace zt::movimenti
