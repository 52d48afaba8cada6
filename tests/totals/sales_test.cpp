#include "pricing/ZZCALSCA.h"
#include "tests/totals/fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

class SalesTotals : public TotalsTest {
protected:
    /// The discounts, charges, taxable amount and VAT of each line.
    static QStringList lines(const QString& table, int number) {
        return amounts(QString("select tiv_codice, importo_sconto_percentuale, importo_sconto, importo_sconto_cassa, "
                               "importo_extra, importo_trasporto, importo_bollo, importo_incasso, importo_imponibile, "
                               "importo_iva from %1 where progressivo = :p and tipo_movimento = 'normale' "
                               "order by tiv_codice")
                           .arg(table),
                       number);
    }
    static QString header(const QString& columns, const QString& table, int number) {
        return amounts(QString("select %1 from %2 where progressivo = :p").arg(columns, table), number).value(0);
    }
};

TEST_F(SalesTotals, AnInvoiceWithDiscountsTransportAndCollectionIsRightToTheCent) {
    set_company("ripartizione_spese_incasso", "no");
    insert("tpa", {{"codice", "R2"},
                   {"descrizione", "Due rate"},
                   {"tipo_rate", "costanti"},
                   {"numero_rate", 2},
                   {"tts_codice_fisse", "ricevuta bancaria"},
                   {"giorni_prima_rata_fisse", 30},
                   {"giorni_rate_fisse", 30},
                   {"addebito_spese", "si"}});
    insert("tsi", {{"tts_codice", "ricevuta bancaria"},
                   {"tva_codice", "EURO"},
                   {"data_inizio", Date(2025, 1, 1)},
                   {"data_fine", Date(2025, 12, 31)},
                   {"importo_assoluto", 3.5}});
    const int invoice = document("fattura immediata",
                                 {{"tsm_codice_sconto", "S5"},
                                  {"importo_sconto", 20},
                                  {"addebito_spese_fattura", "si"},
                                  {"spese_manuali_trasporto", "si"},
                                  {"importo_spese_trasporto", 25},
                                  {"tpa_codice", "R2"},
                                  {"tiv_codice_spese_incasso", "22"}},
                                 {{.importo = 840}, {.importo = 355.55, .tiv_codice = "10", .art_codice = "B"}});
    recompute("fattura immediata", invoice);

    EXPECT_THAT(lines("fvi", invoice), ElementsAre("10|17.78|5.95|0.00|0.00|7.43|0.00|0.00|339.25|33.93",
                                                   "22|42.00|14.05|0.00|0.00|17.57|0.00|7.00|808.52|177.87"));
    EXPECT_EQ(header("importo_totale_imponibile, importo_totale_iva, importo_totale, importo_sconto_finale, "
                     "importo_sconto, importo_spese_trasporto, importo_spese_incasso, importo_totale_pa",
                     "fvt", invoice),
              "1147.77|211.80|1359.57|59.78|20.00|25.00|7.00|1359.57");

    const auto due = TCALSCA(ARC.arcdit)
                         .calsca({.cfg_tipo = "C",
                                  .cfg_codice = "K",
                                  .tpa_codice = "R2",
                                  .importo = 1359.57,
                                  .imposta = 211.80,
                                  .data_documento = today()});
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(puntino(due[0].importo_scadenza, 2), "679.79");
    EXPECT_EQ(puntino(due[1].importo_scadenza, 2), "679.78");

    const QStringList first = stored("fattura immediata", invoice);
    recompute("fattura immediata", invoice);
    EXPECT_EQ(stored("fattura immediata", invoice), first);
}

TEST_F(SalesTotals, HeaderDiscountsAreSpreadWithTheirRemainder) {
    struct example {
        const char* story;
        sql::Values header;
        std::vector<row> rows;
        std::vector<const char*> discounts; // percentage|amount|cash of each code in order
    };
    const example examples[] = {
        {"10 % on 33.33 and 66.67 needs no remainder",
         {{"tsm_codice_sconto", "S10"}},
         {{.importo = 33.33, .tiv_codice = "10"}, {.importo = 66.67}},
         {"10|3.33|0.00|0.00", "22|6.67|0.00|0.00"}},
        {"50 % of three lines of 10.01: the first line gives the cent back",
         {{"tsm_codice_sconto", "S50"}},
         {{.importo = 10.01, .tiv_codice = "04"}, {.importo = 10.01, .tiv_codice = "10"}, {.importo = 10.01}},
         {"04|5.00|0.00|0.00", "10|5.01|0.00|0.00", "22|5.01|0.00|0.00"}},
        {"an amount discount follows the lines' net amounts",
         {{"importo_sconto", 10}},
         {{.importo = 30, .tiv_codice = "10"}, {.importo = 70}},
         {"10|0.00|3.00|0.00", "22|0.00|7.00|0.00"}},
        {"the cash discount comes after the others and has no remainder",
         {{"tsm_codice", "S50"}, {"importo_sconto", 0.02}},
         {{.importo = 10.02, .tiv_codice = "10"}, {.importo = 10.02}},
         {"10|0.00|0.01|5.01", "22|0.00|0.01|5.01"}},
        {"an unknown discount code is no discount",
         {{"tsm_codice_sconto", "ZZ"}, {"tsm_codice", "ZZ"}},
         {{.importo = 100}},
         {"22|0.00|0.00|0.00"}},
    };
    for (const example& e : examples) {
        execute("delete from fvr");
        execute("delete from fvi");
        execute("delete from fvt");
        documents.clear();
        const int invoice = document("fattura immediata", e.header, e.rows);
        recompute("fattura immediata", invoice);
        QStringList expected(e.discounts.begin(), e.discounts.end());
        EXPECT_EQ(amounts("select tiv_codice, importo_sconto_percentuale, importo_sconto, importo_sconto_cassa "
                          "from fvi order by tiv_codice"),
                  expected)
            << e.story;
    }
}

TEST_F(SalesTotals, RowsKeptOutOfDiscountsAreNormalRowsOnlyAndNeverTurnADiscountsSign) {
    add_article(ARC.arcdit, "N", {{"no_sconto_cassa", "si"}});
    add_article(ARC.arcdit, "T", {{"no_sconti_testata", "si"}});
    // 100 kept out of the cash discount, after 10 %: the cash discount of that line is 0, not -0.20.
    const int kept_out = document("fattura immediata", {{"tsm_codice_sconto", "S10"}, {"tsm_codice", "S2"}},
                                  {{.importo = 100, .art_codice = "N"}});
    recompute("fattura immediata", kept_out);
    EXPECT_THAT(lines("fvi", kept_out), ElementsAre("22|10.00|0.00|0.00|0.00|0.00|0.00|0.00|90.00|19.80"));

    // Free goods of an article kept out of header discounts do not shrink the discount of the goods sold.
    const int free_goods = document("fattura immediata", {{"tsm_codice_sconto", "S10"}},
                                    {{.importo = 100},
                                     {.importo = 50, .art_codice = "T", .tipo_movimento = "omaggio"},
                                     {.importo = 20, .art_codice = "T"}});
    recompute("fattura immediata", free_goods);
    EXPECT_EQ(header("importo_sconto_finale, importo_totale_imponibile", "fvt", free_goods), "10.00|110.00");
}

TEST_F(SalesTotals, ADeferredInvoiceTakesTheDiscountsOfItsOwnDeliveriesOnly) {
    const int ddt = document("ddt", {{"tsm_codice_sconto", "S10"}}, {{.importo = 200}});
    recompute("ddt", ddt);
    // A delivery note with the same number, which the invoice does not come from.
    const int note = document("bolla", {{"tsm_codice_sconto", "S50"}}, {{.importo = 200}});
    recompute("bolla", note);
    ASSERT_EQ(ddt, note);

    const int invoice = document(
        "fattura differita", {{"importo_sconto_finale", 20}},
        {{.importo = 200,
          .more = {{"documento_origine", "ddt ven"}, {"doc_progressivo_origine", ddt}, {"doc_riga_origine", 1}}}});
    recompute("fattura differita", invoice);
    EXPECT_THAT(lines("fvi", invoice), ElementsAre("22|20.00|0.00|0.00|0.00|0.00|0.00|0.00|180.00|39.60"));
    const QStringList first = stored("fattura differita", invoice);
    recompute("fattura differita", invoice);
    EXPECT_EQ(stored("fattura differita", invoice), first);
}

TEST_F(SalesTotals, VatIncludedPricesAndFreeGoodsThatAddOnlyTheirVat) {
    const int receipt = document("corrispettivo", {{"listino_con_iva", "si"}}, {{.importo = 122}});
    recompute("corrispettivo", receipt);
    EXPECT_EQ(header("importo_totale_imponibile, importo_totale_iva, importo_totale", "cvt", receipt),
              "100.00|22.00|122.00");

    // Free goods add only their VAT to the total, and take no share of the header discount.
    const int invoice = document("fattura immediata", {{"tsm_codice_sconto", "S10"}},
                                 {{.importo = 100}, {.importo = 20, .tipo_movimento = "omaggio"}});
    recompute("fattura immediata", invoice);
    EXPECT_EQ(header("importo_totale_imponibile, importo_totale_iva, importo_totale", "fvt", invoice),
              "90.00|24.20|114.20");
}

TEST_F(SalesTotals, EmptyLinesGoButTheLastAndOnlyEuroValuesAreConverted) {
    const int empty = document("ordine", {}, {{.importo = 0}, {.importo = 0, .tiv_codice = "10"}});
    ASSERT_EQ(count(QString("ovi where progressivo = %1").arg(empty)), 2);
    recompute("ordine", empty);
    EXPECT_EQ(count(QString("ovi where progressivo = %1").arg(empty)), 1);

    const int dollars = document("fattura immediata", {{"cambio", 1.25}}, {{.importo = 100}});
    recompute("fattura immediata", dollars);
    EXPECT_EQ(header("importo_totale, importo_totale_euro, importo_totale_imponibile_euro, importo_merce_euro", "fvt",
                     dollars),
              "122.00|97.60|80.00|80.00");
}

} // namespace
} // namespace zt::test
