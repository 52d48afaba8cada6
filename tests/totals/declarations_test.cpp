#include "pricing/ZZDICINT.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

/// Supplier S exempt by code N8, with two declarations of 2025: 1 for a single operation, 2 up to 1,000.00.
class Declarations : public CompanyTest {
protected:
    Declarations() {
        add_supplier(ARC.arcdit, "S", {{"tiv_codice", "N8"}});
        declare(1, "si", 0);
        declare(2, "no", 1000);
    }

    static void declare(int number, const char* single, double amount, const QString& party = "S") {
        insert("lti", {{"progressivo", number},
                       {"cfg_tipo", party == "S" ? "F" : "C"},
                       {"cfg_codice", party},
                       {"tiv_codice", "N8"},
                       {"anno_riferimento", 2025},
                       {"operazione_singola", single},
                       {"importo", amount}});
    }

    /// A purchase header of S, stored, and read back.
    TMyQuery_zt header(const QString& kind, sql::Values columns = {}, const QString& table = "fat") {
        const int number = ++counter;
        columns.insert(columns.end(), {{"progressivo", number},
                                       {"tipo_documento", kind},
                                       {"frn_codice", "S"},
                                       {"data_documento", Date(2025, 3, 1)},
                                       {"tva_codice", "EURO"},
                                       {"cambio", 1}});
        insert(table, columns);
        return select("select * from " + table + " where progressivo = :progressivo", number);
    }

    /// An invoice of S under a declaration, with one VAT line of that taxable amount.
    void use(int declaration, double taxable, const QString& kind = "fattura") {
        const auto invoice = header(kind, {{"lti_progressivo", declaration}, {"tiv_codice", "N8"}});
        insert("fai", {{"progressivo", invoice["progressivo"]},
                       {"tiv_codice", "N8"},
                       {"tipo_movimento", "normale"},
                       {"importo", taxable},
                       {"importo_imponibile", taxable}});
    }

    /// "lti_progressivo|tiv_codice" after the assignment.
    QString assigned(const QString& kind, int named = 0, sql::Values columns = {}) {
        auto document = header(kind, std::move(columns));
        dicint.assegna_tiv_codice(named, document);
        return document["lti_progressivo"].text() + "|" + document["tiv_codice"].text();
    }

    TDICINT dicint{"F"};
    int counter = 0;
};

TEST_F(Declarations, TheFirstUsableDeclarationOfTheYearIsAssigned) {
    // A DDT that will not be invoiced takes nothing; one that will does.
    EXPECT_EQ(assigned("ddt", 0, {{"tda_codice_differite", ""}}), "0|");
    EXPECT_EQ(assigned("ddt", 0, {{"tda_codice_differite", "FADA"}}), "1|N8");

    EXPECT_EQ(assigned("fattura"), "1|N8");
    use(1, 50);
    EXPECT_EQ(assigned("fattura"), "2|N8");
    use(2, 1000);
    EXPECT_EQ(assigned("fattura"), "0|");

    // A dated exemption takes the place of the declarations, until its day.
    execute("update frn set data_esenzione_iva = '2025-03-01' where codice = 'S'");
    EXPECT_EQ(assigned("fattura"), "0|N8");
    execute("update frn set data_esenzione_iva = '2025-02-28' where codice = 'S'");
    EXPECT_EQ(assigned("fattura"), "0|");
}

TEST_F(Declarations, ADeliveryAddressCodeWinsForCustomers) {
    add_customer(ARC.arcdit, "K", {{"tiv_codice", "N8"}});
    insert("ind", {{"cli_codice", "K"}, {"indirizzo", "MI"}, {"tiv_codice", "E10"}});
    declare(3, "no", 1000, "K");
    insert("ovt", {{"progressivo", 1},
                   {"tipo_documento", "ordine"},
                   {"cli_codice", "K"},
                   {"indirizzo", "MI"},
                   {"data_documento", Date(2025, 3, 1)},
                   {"tva_codice", "EURO"},
                   {"cambio", 1}});
    auto order = select("select * from ovt where progressivo = 1");
    TDICINT{"C"}.assegna_tiv_codice(0, order);
    EXPECT_EQ(order["lti_progressivo"].integer(), 0);
    EXPECT_EQ(order["tiv_codice"].text(), "E10");

    order["indirizzo"] = "";
    TDICINT{"C"}.assegna_tiv_codice(0, order);
    EXPECT_EQ(order["lti_progressivo"].integer(), 3);
}

TEST_F(Declarations, ANamedDeclarationThatCannotServeIsLeftOnlyIfTheUserWantsIt) {
    use(1, 50);
    use(2, 1000);
    User user;
    user.expect_message("la dichiarazione d'intento [1] è già stata utilizzata")
        .expect_message("annullare il riferimento della lettera d'intento sul documento");
    EXPECT_EQ(assigned("fattura", 1), "0|");
    user.expect_message("l'importo della dichiarazione d'intento [2] è già stato utilizzato completamente")
        .expect_message("annullare il riferimento", ui::Answer::no);
    EXPECT_EQ(assigned("fattura", 2), "2|N8");
    user.expect_message("annullare il riferimento", ui::Answer::no);
    EXPECT_EQ(assigned("fattura", 9), "9|");
}

TEST_F(Declarations, ACreditNoteIsRefusedOnlyWhenTheDeclarationHasUsedNothing) {
    User user;
    user.expect_message("l'importo della nota credito è superiore a quello\r\nutilizzato dalla dichiarazione d'intento "
                        "[2]")
        .expect_message("annullare il riferimento");
    EXPECT_EQ(assigned("nota credito", 2), "0|");

    use(2, 300);
    EXPECT_EQ(assigned("nota credito", 2), "2|N8");
    // Used up or not, a credit note gives back.
    use(2, 700);
    EXPECT_EQ(assigned("nota credito", 2), "2|N8");
}

TEST_F(Declarations, TheCapacityWarningsCountTheDocumentJustTotalledAndThePendingOrders) {
    User user;
    const auto warn = [&](const QString& kind, int declaration, sql::Values columns = {}) {
        columns.emplace_back("lti_progressivo", declaration);
        dicint.capienza_tiv_codice(header(kind, std::move(columns)));
    };
    warn("preventivo", 9);
    warn("fattura", 0);

    user.expect_message("la dichiarazione d'intento con progressivo [9] non esiste\r\noppure è stata emessa per un "
                        "anno diverso da quello del documento [2025]");
    warn("fattura", 9);

    use(2, 1000);
    warn("fattura", 2);
    insert("oat", {{"progressivo", 100},
                   {"tipo_documento", "ordine"},
                   {"frn_codice", "S"},
                   {"lti_progressivo", 2},
                   {"tiv_codice", "N8"},
                   {"importo_spese_01", 12.5},
                   {"tva_codice", "EURO"},
                   {"cambio", 1}});
    user.expect_message("la capienza della dichiarazione d'intento [1.000,00 EURO] è stata superata includendo gli "
                        "ordini\r\n\r\nl'importo utilizzato senza ordini è di [1.000,00 EURO]\r\n\r\nl'importo "
                        "utilizzato con gli ordini è di [1.012,50 EURO]");
    warn("ordine", 2);

    use(2, 0.01);
    user.expect_message("la capienza della dichiarazione d'intento [1.000,00 EURO] è stata superata\r\nl'importo "
                        "utilizzato è di [1.000,01 EURO]");
    warn("fattura", 2);

    use(2, 2000, "nota credito");
    user.expect_message("l'importo utilizzato della dichiarazione d'intento con progressivo [2]\r\nè negativo");
    warn("nota credito", 2);
}

} // namespace
} // namespace zt::test
