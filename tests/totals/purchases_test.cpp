#include "documents/postings/analitica_piede.h"
#include "pricing/ZZTOTACQ.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Line {
    const char* tiv_codice;
    double importo;
    const char* tipo_movimento = "normale";
    double importo_iva_rettifica = 0;
};

/// Supplier S, discount codes S10 and S2, and the VAT codes SP (which carries split-payment reversals) and RC
/// (reverse charge).
class PurchaseTotals : public CompanyTest {
protected:
    PurchaseTotals() {
        add_supplier(ARC.arcdit, "S");
        execute("delete from tsm");
        insert("tsm", "codice, percentuale_01, percentuale_totale",
               {{"S10", 10, 90}, {"S2", 2, 98}, {"S33", 33.33, 66.67}});
        insert("tiv", "codice, descrizione, percentuale, reverse_charge",
               {{"SP", "Storno split payment", 0, "no"}, {"RC", "Reverse charge", 22, "si"}});
    }

    /// A purchase document of S whose VAT lines hold those amounts, as the row triggers leave them.
    int document(const QString& kind, const sql::Values& header, const std::vector<Line>& lines,
                 const QString& family = "fa") {
        const int number = ++counter;
        sql::Values columns{{"progressivo", number},  {"numero_documento", number},
                            {"tipo_documento", kind}, {"tda_codice", kind == "nota credito" ? "NOCA" : "FATA"},
                            {"frn_codice", "S"},      {"data_documento", Date(2025, 3, 1)},
                            {"tva_codice", "EURO"},   {"cambio", 1}};
        for (const auto& column : header) {
            const auto same = std::ranges::find(columns, column.first, &sql::Values::value_type::first);
            if (same != columns.end())
                same->second = column.second;
            else
                columns.push_back(column);
        }
        insert(family + "t", columns);
        for (const Line& line : lines)
            insert(family + "i", {{"progressivo", number},
                                  {"tiv_codice", line.tiv_codice},
                                  {"tipo_movimento", line.tipo_movimento},
                                  {"importo", line.importo},
                                  {"importo_iva_rettifica", line.importo_iva_rettifica}});
        return number;
    }

    void recompute(int number, const QString& kind = "fattura") {
        TTOTACQ(record).movacq_testata(ARC.arcdit, kind, number);
    }

    /// "code movement | percentage, amount and cash discounts | charges 1 to 3 | taxable | VAT".
    static QStringList lines(int number, const QString& table = "fai") {
        return rows("select concat(tiv_codice, ' ', tipo_movimento), importo_sconto_percentuale, importo_sconto, "
                    "importo_sconto_cassa, importo_spese_01, importo_spese_02, importo_spese_03, importo_imponibile, "
                    "importo_iva from " +
                        table + " where progressivo = :progressivo order by tiv_codice, tipo_movimento",
                    number);
    }

    /// "taxable | VAT | total | percentage, amount and cash discounts | charges 1 to 4 | euro total".
    static QString totals(int number, const QString& table = "fat") {
        return rows("select importo_totale_imponibile, importo_totale_iva, importo_totale, importo_sconto_finale, "
                    "importo_sconto, importo_sconto_cassa, importo_spese_01, importo_spese_02, importo_spese_03, "
                    "importo_spese_04, importo_totale_euro from " +
                        table + " where progressivo = :progressivo",
                    number)
            .value(0);
    }

    std::vector<importo_piede> posted;
    scrittore_analitica record = [this](TMyConnection_zt&, const importo_piede& amount) { posted.push_back(amount); };
    int counter = 0;
};

TEST_F(PurchaseTotals, DiscountsAndChargesGoToTheNormalLinesOnly) {
    const int invoice = document("fattura",
                                 {{"tsm_codice_sconto", "S10"},
                                  {"importo_sconto", 20},
                                  {"tsm_codice", "S2"},
                                  {"importo_spese_01", 30},
                                  {"iva_ripartita_spese_01", "si"},
                                  {"importo_spese_02", 10},
                                  {"iva_ripartita_spese_02", "si"},
                                  {"importo_spese_03", 5},
                                  {"tiv_codice_spese_03", "04"}},
                                 {{"22", 840}, {"10", 355.55}, {"22", 20, "omaggio"}});
    recompute(invoice);
    // The second charge is divided between the rates as the first is: 7.03/2.97 on the same base.
    EXPECT_THAT(lines(invoice),
                ElementsAre("04 normale|0|0|0|0|0|5|5|0,2", "10 normale|35,56|5,95|6,28|8,92|2,97|0|319,65|31,97",
                            "22 normale|84|14,05|14,84|21,08|7,03|0|755,22|166,15", "22 omaggio|0|0|0|0|0|0|20|4,4"));
    EXPECT_EQ(totals(invoice), "1079,87|202,72|1282,59|119,56|20|21,12|30|10|5|0|1282,59");
    recompute(invoice);
    EXPECT_EQ(totals(invoice), "1079,87|202,72|1282,59|119,56|20|21,12|30|10|5|0|1282,59");

    // 100 of goods and 20 free, 10 % off: the free goods take no share, so the taxable amount is 90.
    const int gift = document("fattura", {{"tsm_codice_sconto", "S10"}}, {{"22", 100}, {"22", 20, "omaggio"}});
    recompute(gift);
    EXPECT_EQ(totals(gift), "90|24,2|114,2|10|0|0|0|0|0|0|114,2");

    // Three thirds of a discount: the first line takes the cent.
    const int thirds = document("fattura", {{"tsm_codice_sconto", "S33"}}, {{"22", 10}, {"10", 10}, {"04", 10}});
    recompute(thirds);
    EXPECT_EQ(rows("select importo_sconto_percentuale from fai where progressivo = :p order by id", thirds),
              QStringList({"3,34", "3,33", "3,33"}));
}

TEST_F(PurchaseTotals, ASpreadChargeWithoutGoodsGoesToItsOwnCode) {
    const int invoice =
        document("fattura", {{"importo_spese_01", 12}, {"iva_ripartita_spese_01", "si"}, {"tiv_codice_spese_01", "10"}},
                 {{"22", 50, "omaggio"}});
    recompute(invoice);
    EXPECT_THAT(lines(invoice), ElementsAre("10 normale|0|0|0|12|0|0|12|1,2", "22 omaggio|0|0|0|0|0|0|50|11"));
    EXPECT_EQ(totals(invoice), "12|12,2|24,2|0|0|0|12|0|0|0|24,2");

    // A charge for a code that does not exist stops the recompute, which stores nothing.
    const QStringList stored = lines(invoice);
    execute("update fat set importo_spese_02 = 3, tiv_codice_spese_02 = 'XX' where progressivo = :p", invoice);
    try {
        recompute(invoice);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "il codice IVA [XX] delle spese 2 non esiste");
    }
    EXPECT_EQ(lines(invoice), stored);
    EXPECT_EQ(totals(invoice), "12|12,2|24,2|0|0|0|12|3|0|0|24,2");
}

TEST_F(PurchaseTotals, AChargeOnPricesWithVatTakesItsVatOnce) {
    const int invoice = document("fattura",
                                 {{"listino_con_iva", "si"},
                                  {"importo_spese_01", 10},
                                  {"iva_ripartita_spese_01", "si"},
                                  {"importo_spese_02", 5},
                                  {"tiv_codice_spese_02", "10"}},
                                 {{"22", 122}, {"10", 55}});
    recompute(invoice);
    const QStringList first = lines(invoice);
    EXPECT_THAT(first, ElementsAre("10 normale|0|0|0|3,42|5,5|0|58,11|5,81", "22 normale|0|0|0|8,41|0|0|106,89|23,52"));
    EXPECT_EQ(totals(invoice), "165|29,33|194,33|0|0|0|11,83|5,5|0|0|194,33");
    recompute(invoice);
    recompute(invoice);
    EXPECT_EQ(lines(invoice), first);
    EXPECT_EQ(totals(invoice), "165|29,33|194,33|0|0|0|11,83|5,5|0|0|194,33");

    // When the goods change, the charge follows them, still with its VAT.
    execute("update fai set importo = 244 where progressivo = :p and tiv_codice = '22'", invoice);
    recompute(invoice);
    EXPECT_EQ(totals(invoice).section('|', 6, 6), "11,83");
    EXPECT_THAT(lines(invoice),
                ElementsAre("10 normale|0|0|0|2|5,5|0|56,82|5,68", "22 normale|0|0|0|9,83|0|0|208,06|45,77"));
}

TEST_F(PurchaseTotals, ReverseChargeAndIntraCommunityVatStayOutOfTheDocument) {
    const int reverse = document("fattura", {{"reverse_change", "si"}}, {{"RC", 100}, {"22", 10}});
    recompute(reverse);
    EXPECT_EQ(totals(reverse), "110|2,2|112,2|0|0|0|0|0|0|0|112,2");
    // Without the header's flag the code's own one does not count.
    const int plain = document("fattura", {{"reverse_change", "no"}}, {{"RC", 100}});
    recompute(plain);
    EXPECT_EQ(totals(plain), "100|22|122|0|0|0|0|0|0|0|122");
    const int intra = document("fattura", {{"intra", "si"}}, {{"22", 100}});
    recompute(intra);
    EXPECT_EQ(totals(intra), "100|0|100|0|0|0|0|0|0|0|100");
}

TEST_F(PurchaseTotals, SplitPaymentReversesTheVatThatThePublicBodyPays) {
    set_company("split_payment", "si");
    set_company("tiv_codice_storno_enti_pubblici", "SP");
    execute("update tda set split_payment = 'si' where codice = 'FATA'");
    execute("update tiv set tiv_codice_split_payment_frn = 'N8' where codice = '04'");

    const int invoice =
        document("fattura", {}, {{"22", 100, "normale", 0.5}, {"10", 50}, {"04", 25}, {"22", 10, "sconto merce", 0.3}});
    recompute(invoice);
    EXPECT_THAT(rows("select tiv_codice, importo_iva from fai where progressivo = :p and importo_iva < 0 "
                     "order by tiv_codice",
                     invoice),
                ElementsAre("N8|-1", "SP|-27,5"));
    EXPECT_EQ(totals(invoice), "175|0,3|175,3|0|0|0|0|0|0|0|175,3");
    recompute(invoice);
    EXPECT_EQ(totals(invoice), "175|0,3|175,3|0|0|0|0|0|0|0|175,3");
    EXPECT_EQ(count("fai where progressivo = " + QString::number(invoice)), 6);

    // Reverse charge turns it off.
    const int reverse = document("fattura", {{"reverse_change", "si"}}, {{"22", 10}});
    recompute(reverse);
    EXPECT_EQ(totals(reverse), "10|2,2|12,2|0|0|0|0|0|0|0|12,2");
}

TEST_F(PurchaseTotals, EmptyLinesGoButTheLastAndOtherFamiliesWork) {
    const int order = document("ordine", {{"cambio", 2}}, {{"22", 0}, {"10", 0}, {"04", 40}}, "oa");
    recompute(order, "ordine");
    EXPECT_THAT(lines(order, "oai"), ElementsAre("04 normale|0|0|0|0|0|0|40|1,6"));
    EXPECT_EQ(totals(order, "oat"), "40|1,6|41,6|0|0|0|0|0|0|0|20,8");
    execute("update oai set importo = 0 where progressivo = :p", order);
    execute("insert into oai (progressivo, tiv_codice, tipo_movimento) values (:p, '10', 'normale')", order);
    recompute(order, "ordine");
    EXPECT_EQ(count("oai where progressivo = " + QString::number(order)), 1);

    const int ddt = document("ddt", {{"tsm_codice_sconto", "S10"}}, {{"22", 80}}, "da");
    recompute(ddt, "ddt");
    EXPECT_EQ(totals(ddt, "dat"), "72|15,84|87,84|8|0|0|0|0|0|0|87,84");
    const int request = document("preventivo", {}, {{"22", 80}}, "ra");
    recompute(request, "preventivo");
    EXPECT_EQ(totals(request, "rat"), "80|17,6|97,6|0|0|0|0|0|0|0|97,6");
}

TEST_F(PurchaseTotals, FooterAmountsKeepTheirAnalyticEntries) {
    execute("update tda set analitica = 'si' where codice in ('FATA', 'NOCA')");
    const int invoice = document("fattura",
                                 {{"importo_spese_01", 30},
                                  {"tiv_codice_spese_01", "22"},
                                  {"gen_codice_spese_01", "G1"},
                                  {"descrizione_spese_01", "Trasporto"},
                                  {"tsm_codice", "S2"},
                                  {"gen_codice_sconto_cassa", "G5"},
                                  {"importo_spese_02", 4},
                                  {"tiv_codice_spese_02", "22"},
                                  {"cen_codice", "C1"}},
                                 {{"22", 500}});
    recompute(invoice);
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted[0].documento_origine, "fattura acq");
    EXPECT_EQ(posted[0].doc_riga_origine, 900001);
    EXPECT_EQ(posted[0].gen_codice, "G1");
    EXPECT_EQ(posted[0].descrizione, "Trasporto");
    EXPECT_EQ(posted[0].dit_codice, "DEMO");
    EXPECT_EQ(posted[0].cfg_tipo, "F");
    EXPECT_EQ(posted[0].cen_codice, "C1");
    EXPECT_EQ(posted[0].importo_dare, 30);
    EXPECT_EQ(posted[0].importo_dare_euro, 30);
    EXPECT_EQ(posted[1].doc_riga_origine, 900005);
    EXPECT_EQ(posted[1].importo_dare, -10);

    // The transport was shared out over two centres: a new amount keeps their proportions.
    const auto entry = [&](const char* centre, double amount) {
        insert("cem", {{"progressivo", ++counter + 100},
                       {"documento_origine", "fattura acq"},
                       {"doc_progressivo_origine", invoice},
                       {"doc_riga_origine", 900001},
                       {"cen_codice", centre},
                       {"gen_codice", "G1"},
                       {"importo_dare", amount},
                       {"importo_dare_euro", amount}});
    };
    entry("C1", 20);
    entry("C2", 10);
    posted.clear();
    execute("update fat set importo_spese_01 = 40, numero_documento = 77 where progressivo = :p", invoice);
    recompute(invoice);
    EXPECT_EQ(posted.size(), 1); // the cash discount, which the recorder did not store
    EXPECT_THAT(rows("select cen_codice, importo_dare, importo_dare_euro, numero_documento from cem "
                     "where doc_riga_origine = 900001 order by id"),
                ElementsAre("C1|26,67|26,67|77", "C2|13,33|13,33|77"));
    execute("update fat set importo_spese_01 = 0 where progressivo = :p", invoice);
    recompute(invoice);
    EXPECT_EQ(count("cem where doc_riga_origine = 900001"), 0);
}

TEST_F(PurchaseTotals, ACreditNoteOnASubtractingRegisterPostsNegativeDebits) {
    execute("update tda set analitica = 'si' where codice = 'NOCA'");
    execute("update tco set segno_registro_iva = 'decrementa' where codice = "
            "(select tco_codice from tda where codice = 'NOCA')");
    const int credit =
        document("nota credito",
                 {{"importo_spese_01", 8}, {"tiv_codice_spese_01", "22"}, {"gen_codice_spese_01", "G1"}, {"cambio", 2}},
                 {{"22", 100}});
    recompute(credit, "nota credito");
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].documento_origine, "nota credito acq");
    EXPECT_EQ(posted[0].importo_dare, -8);
    EXPECT_EQ(posted[0].importo_dare_euro, -4);
}

/// A second company, D2, whose database holds what its purchase totals read.
class LinkedCompany : public PurchaseTotals {
protected:
    LinkedCompany() {
        as_administrator("create database arc_d2 collate utf8_bin");
        open_database("arc_d2");
        for (const QString table : {"fat", "fai", "far", "dat", "dai", "oat", "oar", "tda", "tco", "tiv", "tsm", "cem",
                                    "gen", "cgc", "lti", "frn"})
            as_administrator(
                QString("set session innodb_strict_mode = off; create table arc_d2.%1 like %1").arg(table));
        for (const QString table : {"tda", "tco", "tiv", "tsm", "frn"})
            execute(QString("insert into arc_d2.%1 select * from %1").arg(table));
        insert("arc.dit", {{"codice", "D2"}, {"descrizione1", "Collegata"}, {"split_payment", "si"}});
        execute("insert into arc.dit03 (codice, tiv_codice_storno_enti_pubblici) values ('D2', 'SP')");
        execute("update arc_d2.tda set split_payment = 'si', analitica = 'si' where codice = 'FATA'");
        d2.configure(ARC.impostazioni_connessione("arc_d2"));
        ARC.assegna_variabili_sistema(d2);
    }

    TMyConnection_zt d2;
};

TEST_F(LinkedCompany, WorksWithTheSettingsCounterAndEntriesOfTheCompanyItIsGiven) {
    d2.insert("fat", {{"progressivo", 1},
                      {"tipo_documento", "fattura"},
                      {"tda_codice", "FATA"},
                      {"frn_codice", "S"},
                      {"data_documento", Date(2025, 3, 1)},
                      {"cambio", 1},
                      {"importo_spese_01", 10},
                      {"tiv_codice_spese_01", "22"},
                      {"gen_codice_spese_01", "G1"},
                      {"cen_codice", "C1"},
                      {"lti_progressivo", 5},
                      {"tiv_codice", "N8"}});
    d2.insert("fai", {{"progressivo", 1}, {"tiv_codice", "22"}, {"tipo_movimento", "normale"}, {"importo", 100}});
    d2.insert("lti", {{"progressivo", 5},
                      {"cfg_tipo", "F"},
                      {"cfg_codice", "S"},
                      {"tiv_codice", "N8"},
                      {"anno_riferimento", 2025},
                      {"importo", 1000}});
    // The demo company has neither split payment nor this declaration.
    execute("update tda set analitica = 'si' where codice = 'FATA'");

    TTOTACQ(scrivi_analitica_piede).movacq_testata(d2, "fattura", 1);
    EXPECT_EQ(d2.value("select importo_totale_imponibile from fat").number(), 110);
    EXPECT_EQ(d2.value("select importo_totale from fat").number(), 110);
    EXPECT_EQ(d2.value("select importo_iva from fai where tiv_codice = 'SP'").number(), -24.2);
    const auto entry = d2.select("select cen_codice, importo_dare, progressivo from cem");
    ASSERT_EQ(entry.record_count(), 1);
    EXPECT_EQ(entry["cen_codice"].text(), "C1");
    EXPECT_EQ(entry["importo_dare"].number(), 10);
    EXPECT_EQ(entry["progressivo"].integer(), 1);
    EXPECT_EQ(count("cem"), 0);
    EXPECT_EQ(value("select valore from arc.prs where codice = 'S_CEM_PROGRESSIVO' and codice_ditta = 'D2'"), 1);
}

} // namespace
} // namespace zt::test
