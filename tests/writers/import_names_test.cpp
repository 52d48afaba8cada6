#include "documents/ZZCREA_DOCUMENTI_VENDITA/anagrafiche.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Customer C0042 of company DEMO holds VAT number 04512370984; the company gives new names zone NORD.
class ImportedNames : public CompanyTest {
protected:
    ImportedNames() {
        add_name(ARC.arcdit, "C0042", {{"partita_iva", "04512370984"}, {"tva_codice", "USD"}});
        set_company("tzo_codice_nom", "NORD");
        set_company("tzo_codice_cli", "");
    }

    static docven::record_cliente customer(const QString& codice, const QString& partita_iva) {
        return {.codice = codice, .descrizione1 = "Delta-Nord S.p.A.", .citta = "Milano", .partita_iva = partita_iva};
    }

    QStringList said;
    anagrafiche_importate names{ARC.arcsor, ARC.arcdit, [this](int, const QString& text) { said << text; }, true};
    User user;
};

TEST_F(ImportedNames, TheFirstPassRefusesOtherFiscalDataAndFindsANameByItsVatNumber) {
    add_name(ARC.arcdit, "K1", {{"partita_iva", "01234567897"}});
    add_customer(ARC.arcdit, "K1");
    EXPECT_FALSE(names.verifica_cliente(customer("K1", "")));
    EXPECT_THAT(said, ElementsAre("il cliente [K1] esiste gia' in anagrafica con dati fiscali diversi"));
    EXPECT_FALSE(names.verifica_cliente(customer("", "")));

    said.clear();
    ASSERT_TRUE(names.verifica_cliente(customer("NEW1", "")));
    EXPECT_THAT(said, IsEmpty());
    EXPECT_TRUE(names.cliente_previsto("NEW1"));
    EXPECT_FALSE(names.cliente_previsto("GHOST"));
    EXPECT_FALSE(names.cliente_previsto(""));

    ASSERT_TRUE(names.verifica_cliente(customer("NEW2", "04512370984")));
    EXPECT_THAT(said, ElementsAre("nominativo [NEW2] gia' presente con codice [C0042]\r\n"
                                  "verrà utilizzato il codice nominativo già presente"));
    EXPECT_TRUE(names.cliente_previsto("NEW2"));
    EXPECT_TRUE(names.cliente_previsto(""));
    EXPECT_FALSE(names.cliente_previsto("GHOST"));
    EXPECT_EQ(names.cliente_testata("NEW2"), "C0042");
    EXPECT_EQ(names.cliente_testata(""), "C0042");
    EXPECT_EQ(names.cliente_testata("K1"), "K1");
}

TEST_F(ImportedNames, ANewCustomerTakesTheCompanysDefaultsAndANamesVatNumberReusesIt) {
    names.crea_cliente(customer("NEW1", ""));
    EXPECT_THAT(rows("select tva_codice, tna_codice, tzo_codice, invio_mail from nom where codice = 'NEW1'"),
                ElementsAre("EURO|IT|NORD|no"));
    EXPECT_THAT(rows("select descrizione1, tzo_codice from cli where codice = 'NEW1'"),
                ElementsAre("Delta-Nord S.p.A.|NORD"));

    // The name keeps what the record does not say, its currency included; the customer is made under its code.
    names.crea_cliente(customer("NEW2", "04512370984"));
    EXPECT_EQ(count("cli where codice = 'NEW2'") + count("nom where codice = 'NEW2'"), 0);
    EXPECT_THAT(rows("select descrizione1, citta, tva_codice from nom where codice = 'C0042'"),
                ElementsAre("Delta-Nord S.p.A.|Milano|USD"));
    EXPECT_EQ(count("cli where codice = 'C0042'"), 1);
    EXPECT_EQ(names.clienti_creati, 2);
    EXPECT_THAT(texts(ARC.arcsor.select("select campo_alfa from tabella where utn_codice = 'DEMO' order by id")),
                ElementsAre("NEW1", "C0042"));
}

TEST_F(ImportedNames, AWrongVatNumberOnlyWarnsOnceTheCustomerIsStored) {
    {
        sql::Transaction transaction(ARC.arcdit);
        names.crea_cliente(customer("NEW3", "04512370985"));
        transaction.commit();
    }
    user.expect_message("ERRATA partita iva [04512370985]\r\nnominativo [NEW3  ---  Delta-Nord S.p.A.]");
    user.wait_until([&] { return !user.messages().empty(); });
    EXPECT_EQ(count("cli where codice = 'NEW3'"), 1);
}

TEST_F(ImportedNames, AnArticleIsCreatedWithTheDefaultsOrUpdatedWithWhatTheRecordGives) {
    add_article(ARC.arcdit, "V10", {{"peso_netto", 2.5}, {"note", "a mano"}});
    names.crea_articolo({.codice = "V10", .descrizione1 = "Vite inox"});
    EXPECT_THAT(rows("select descrizione1, peso_netto, note from art where codice = 'V10'"),
                ElementsAre("Vite inox|2,5|a mano"));

    names.crea_articolo({.codice = "V99", .descrizione1 = "Vite zincata", .volume = 0.25});
    EXPECT_THAT(rows("select descrizione1, tum_codice <> '', volume from art where codice = 'V99'"),
                ElementsAre("Vite zincata|1|0,25"));
    EXPECT_EQ(names.articoli_creati, 1);
}

} // namespace
} // namespace zt::test
