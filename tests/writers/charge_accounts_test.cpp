#include "documents/ZZSPESCO.h"
#include "tests/kit/company/company.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// Each charge article has an accounting category of its own, and the customer category R sells them to accounts
/// 70.<category>; the delivery address F1 is of category X.
class ChargeAccounts : public CompanyTest {
protected:
    ChargeAccounts() {
        const std::pair<const char*, const char*> charges[] = {{"art_codice_spese_extra", "EXT"},
                                                               {"art_codice_spese_trasporto", "TRA"},
                                                               {"art_codice_bollo", "BOL"},
                                                               {"art_codice_spese_incasso", "INC"},
                                                               {"art_codice_sconto_cassa", "SCC"},
                                                               {"art_codice_sconti_fattura", "SCF"},
                                                               {"art_codice_cassa_professionisti", "CAP"}};
        for (const auto& [setting, code] : charges) {
            add_article(ARC.arcdit, code, {{"tca_codice", code}, {"tiv_codice_vendite", "22"}});
            set_company(setting, code);
            for (const char* category : {"R", "X"})
                insert("cpv", {{"tcc_codice", category},
                               {"tca_codice", code},
                               {"gen_codice", QString("70.%1").arg(category) + code}});
        }
        execute("update art set tiv_codice_vendite = 'ES15' where codice = 'BOL'");
        set_company("tiv_codice_omaggi_vendite", "OM");
        set_company("gen_codice_ritenuta_acconto", "25.01");
        set_company("tco_codice_ritenuta_acconto", "RIT");

        insert("tna", {{"codice", "XF"}, {"codice_iso", "FR"}});
        add_name(ARC.arcdit, "K1", {{"tna_codice", "XF"}});
        add_customer(ARC.arcdit, "K1", {{"tcc_codice", "R"}});
        insert("ind", {{"cli_codice", "K1"}, {"indirizzo", "F1"}, {"tcc_codice", "X"}});

        testata.open();
        testata.append();
        testata["cli_codice"] = "K1";
        testata["tdo_codice"] = "FT";
    }

    QStringList assign() {
        tspesco spesco(ARC.arcdit, ARC.dit);
        spesco.p_tabella = &testata;
        spesco.assegna();
        QStringList fields;
        for (const char* field :
             {"gen_codice_spese_extra", "gen_codice_trasporto", "gen_codice_bollo", "gen_codice_incasso",
              "gen_codice_sconto_cassa", "gen_codice_sconti_fattura", "gen_codice_cassa_professionisti"})
            fields << testata[field].text();
        return fields;
    }
    QStringList vat_codes() const {
        QStringList fields;
        for (const char* field : {"tiv_codice_spese_extra", "tiv_codice_spese_bollo", "tiv_codice_spese_incasso",
                                  "tiv_codice_cassa_professionisti", "tiv_codice_omaggi"})
            fields << testata[field].text();
        return fields;
    }

    TMyQuery_zt testata{ARC.arcdit, "select * from fvt where id = 0"};
};

TEST_F(ChargeAccounts, TheDeliveryAddressCategoryAndTheDocumentTypeChooseTheAccounts) {
    EXPECT_THAT(assign(), ElementsAre("70.REXT", "70.RTRA", "70.RBOL", "70.RINC", "70.RSCC", "70.RSCF", "70.RCAP"));

    testata["indirizzo"] = "F1";
    const qint64 transport = value("select id from cpv where tcc_codice = 'X' and tca_codice = 'TRA'").integer();
    insert("cpvtdo", {{"id_cpv", transport}, {"tdo_codice", "FT"}, {"gen_codice", "71.FT"}});
    const qint64 stamp = value("select id from cpv where tcc_codice = 'X' and tca_codice = 'BOL'").integer();
    insert("cpvtdo", {{"id_cpv", stamp}, {"tdo_codice", "FT"}, {"gen_codice", Variant()}});
    execute("delete from cpv where tcc_codice = 'X' and tca_codice = 'SCC'");
    EXPECT_THAT(assign(), ElementsAre("70.XEXT", "71.FT", "70.XBOL", "70.XINC", "", "70.XSCF", "70.XCAP"));
}

TEST_F(ChargeAccounts, AForeignCustomersExemptionReachesTheChargesButNotTheStampDuty) {
    testata["tiv_codice"] = "N3";
    testata["gen_codice_ritenuta"] = "kept";
    assign();
    EXPECT_THAT(vat_codes(), ElementsAre("N3", "ES15", "N3", "N3", "OM"));
    EXPECT_EQ(testata["gen_codice_ritenuta"].text(), "kept");

    execute("update tna set codice_iso = 'IT' where codice = 'XF'");
    testata["tco_codice"] = "FV";
    assign();
    EXPECT_THAT(vat_codes(), ElementsAre("22", "ES15", "22", "22", "OM"));
    EXPECT_EQ(testata["gen_codice_ritenuta"].text(), "25.01");
    EXPECT_EQ(testata["tco_codice_ritenuta"].text(), "RIT");
}

} // namespace
} // namespace zt::test
