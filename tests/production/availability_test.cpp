#include "production/ZZFABDIN.h"
#include "tests/kit/company/company.h"

namespace zt::test {
namespace {

/// Article A with 10 in SEDE (minimum 4, maximum 5) and 3 in the shop NEG, which orders through SEDE, and 100 in
/// ALT. In SEDE: 2 on a customer order, 100 on one still to be accepted, 3 and 50 on production-order rows; 1 to
/// arrive from a supplier and 4 from a production order of A due in a month.
class Availability : public CompanyTest {
protected:
    Availability() {
        add_article(ARC.arcdit, "A");
        add_article(ARC.arcdit, "B");
        add_supplier(ARC.arcdit, "S");
        add_customer(ARC.arcdit, "K");
        insert("tma", "codice, descrizione, tma_codice_genorda, tma_codice_impegnato_ordinato",
               {{"NEG", "Negozio", "SEDE", "SEDE"}, {"ALT", "Altro", "", ""}});
        insert("mag", "art_codice, tma_codice, esistenza, scorta_minima, scorta_massima",
               {{"A", "SEDE", 10, 4, 5}, {"A", "NEG", 3, 0, 0}, {"A", "ALT", 100, 0, 0}});

        insert("tdo", "codice, descrizione, richiesta_accettazione",
               {{"ORD", "Ordini", "no"}, {"ACC", "Da accettare", "si"}});
        customer_order(1, "ORD", "SEDE", 2);
        customer_order(2, "ACC", "SEDE", 100);
        customer_order(3, "ORD", "ALT", 50);

        insert("opt", {{"progressivo", 40}, {"art_codice", "B"}, {"quantita", 1}, {"data_consegna", today() + 10}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita", {{40, 1, "A", "SEDE", 3}});
        coperta = static_cast<int>(insert(
            "opr", {{"progressivo", 40}, {"riga", 2}, {"art_codice", "A"}, {"tma_codice", "SEDE"}, {"quantita", 50}}));
        insert("opt", {{"progressivo", 41},
                       {"art_codice", "A"},
                       {"tma_codice_finiti", "SEDE"},
                       {"quantita", 4},
                       {"data_consegna", today() + 30}});

        insert("tda", "codice, descrizione, richiesta_accettazione", {{"OAF", "Ordini fornitori", "no"}});
        insert("oat", {{"progressivo", 1},
                       {"tda_codice", "OAF"},
                       {"frn_codice", "S"},
                       {"data_documento", today()},
                       {"cambio", 1}});
        insert("oar", {{"progressivo", 1},
                       {"riga", 1},
                       {"art_codice", "A"},
                       {"tma_codice", "SEDE"},
                       {"quantita", 1},
                       {"tum_quantita_base", 1}});
    }

    static void customer_order(int progressivo, const QString& tipo, const QString& deposito, double quantita) {
        insert("ovt", {{"progressivo", progressivo},
                       {"tdo_codice", tipo},
                       {"cli_codice", "K"},
                       {"data_documento", today()},
                       {"cambio", 1}});
        insert("ovr", {{"progressivo", progressivo},
                       {"riga", 1},
                       {"art_codice", "A"},
                       {"tma_codice", deposito},
                       {"quantita", quantita},
                       {"tum_quantita_base", quantita}});
    }

    double requirement(termini_fabbisogno termini, double quantita, Date data_produzione = {},
                       const QString& articolo = "A") const {
        return TFABDIN(ARC.arcdit, termini)
            .fabbisogno({.art_codice = articolo,
                         .tma_codice = "SEDE",
                         .quantita = quantita,
                         .id_opr = coperta,
                         .data_produzione = data_produzione});
    }

    int coperta = 0;
};

TEST_F(Availability, EachChosenTermCountsInTheWarehousesGroupedUnderTheOneAsked) {
    struct caso {
        termini_fabbisogno termini;
        double fabbisogno;
    };
    // Wanted 20: stock 13, then less 4, less 2 and 3 committed, plus 1 and 4 to arrive; at most 5.
    for (const auto& [termini, fabbisogno] :
         {caso{{}, 20}, caso{{.esistenza = true}, 7}, caso{{.esistenza = true, .scorta_minima = true}, 11},
          caso{{.esistenza = true, .scorta_minima = true, .impegnato = true}, 16},
          caso{{.esistenza = true, .scorta_minima = true, .impegnato = true, .ordinato = true}, 11},
          caso{{.esistenza = true, .scorta_minima = true, .scorta_massima = true, .impegnato = true, .ordinato = true},
               5},
          caso{{.ordinato = true}, 15}})
        EXPECT_EQ(requirement(termini, 20), fabbisogno)
            << termini.esistenza << termini.scorta_minima << termini.scorta_massima << termini.impegnato
            << termini.ordinato;
}

TEST_F(Availability, AProductionOrderCountsTheTermsTheCompanyChose) {
    EXPECT_EQ(requirement(termini_fabbisogno_produzione(), 20), 20);
    set_company("rda_esistenza_op", "si");
    set_company("rda_impegnato_op", "si");
    EXPECT_EQ(requirement(termini_fabbisogno_produzione(), 20), 12);
    set_company("rda_scorta_minima_op", "si");
    set_company("rda_ordinato_op", "si");
    set_company("rda_scorta_massima_op", "si");
    EXPECT_EQ(requirement(termini_fabbisogno_produzione(), 20), 5);
}

TEST_F(Availability, OnlyRowsDueByTheDateAndAcceptedOrdersCount) {
    const termini_fabbisogno tutti{.esistenza = true, .impegnato = true, .ordinato = true};
    EXPECT_EQ(requirement(tutti, 20), 7);
    EXPECT_EQ(requirement(tutti, 20, today() + 20), 11);
    EXPECT_EQ(requirement(tutti, 20, today() + 5), 8);

    execute("update ovt set accettato = 'si' where progressivo = 2");
    EXPECT_EQ(requirement(tutti, 20), 107);
}

TEST_F(Availability, AnArticleWithoutStockNeedsAllOrAtMostItsMaximumOfNothing) {
    EXPECT_EQ(requirement({.esistenza = true, .impegnato = true}, 8, {}, "B"), 8);
    EXPECT_EQ(requirement({.esistenza = true, .scorta_massima = true}, 8, {}, "B"), 0);
}

} // namespace
} // namespace zt::test
