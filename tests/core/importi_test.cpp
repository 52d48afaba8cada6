#include "core/importi.h"
#include "core/numeri.h"
#include "core/periodi.h"
#include "tests/kit/company/company.h"

#include <random>

namespace zt::test {
namespace {

using testing::ElementsAre;

TEST(Rounding, HalvesGoAwayFromZeroAsInExactArithmetic) {
    for (const double sign : {1, -1}) {
        EXPECT_EQ(arrotonda_importo(sign * 1359.57 / 2), sign * 679.79);
        EXPECT_EQ(arrotonda_importo(sign * 1.005), sign * 1.01);
        EXPECT_EQ(arrotonda_importo(sign * 1.00499999), sign * 1.0);
        EXPECT_EQ(arrotonda_superiore(2, sign * 1.201), sign * 1.21);
        EXPECT_EQ(arrotonda_superiore(0, sign * 100 * 1.1), sign * 110);
    }
}

class Amounts : public CompanyTest {
protected:
    static QString amounts(const dati_riga& row, importi_riga result = {}) {
        calcola_importi_riga(row, result);
        return Variant(Variant::List{result.importo, result.importo_euro, result.importo_iva, result.importo_iva_euro})
            .text();
    }

    const QString ten = crea_tsm("sconto", {10});
    const QString five = crea_tsm("sconto", {5});
};

TEST_F(Amounts, ARowIsDiscountedConvertedAndTaxed) {
    dati_riga row{.quantita = 3, .prezzo = 100, .tiv_codice = "22", .tsm_codice = ten, .tsm_codice_art = five};
    EXPECT_EQ(amounts(row), "256,5;256,5;56,43;56,43");
    row.sconto_imponibile_lordo = "si";
    row.importo_sconto = 5;
    row.cambio = 1.25;
    EXPECT_EQ(amounts(row), "250;200;55;44");

    EXPECT_EQ(amounts({.listino_con_iva = "si", .quantita = -1, .prezzo = 122, .tiv_codice = "22"}),
              "-122;-122;-22;-22");
    EXPECT_EQ(amounts({.prezzo = 9, .cambio = 2, .tiv_codice = "??"}, {50, 0, 7, 7}), "50;25;7;7");
    EXPECT_EQ(amounts({.tiv_codice = "10", .solo_iva = true}, {50, 40}), "50;40;5;5");
    EXPECT_THROW(amounts({.cambio = 0}), Error);

    insert("tum", {{"codice", "HM"}, {"gestione_minuti", "si"}});
    EXPECT_EQ(amounts({.tum_codice = "HM", .quantita = 1.30, .prezzo = 40}), "60;60;0;0");
    EXPECT_EQ(amounts({.tum_codice = "KG", .quantita = 1.30, .prezzo = 40}), "52;52;0;0");
}

TEST_F(Amounts, RowAmountsAgreeWithWholeNumberArithmetic) {
    std::mt19937 random(4);
    const auto rounded = [](qint64 value, qint64 divisor) { return (value + divisor / 2) / divisor; };
    for (int trial = 0; trial < 1500; ++trial) {
        const auto tenths = static_cast<qint64>(random() % 500 + 1);
        const auto cents = static_cast<qint64>(random() % 100'000 + 1);
        const bool on_gross = trial % 2 == 1;
        const qint64 gross = tenths * cents;
        const qint64 exact =
            on_gross ? rounded(rounded(gross * 90, 1000) * 1000 - gross * 5, 1000) : rounded(gross * 90 * 95, 100'000);
        importi_riga result;
        calcola_importi_riga({.sconto_imponibile_lordo = on_gross ? "si" : "no",
                              .quantita = static_cast<double>(tenths) / 10,
                              .prezzo = static_cast<double>(cents) / 100,
                              .tsm_codice = ten,
                              .tsm_codice_art = five},
                             result);
        ASSERT_EQ(result.importo, static_cast<double>(exact) / 100) << tenths << " tenths at " << cents;
    }
}

TEST_F(Amounts, ADiscountCodeIsFoundOrMadeWithTheNextNumber) {
    insert("tsm", "codice, percentuale_01", {{"0040", 40}, {"99A", 41}});
    EXPECT_EQ(crea_tsm("sconto", {10}), ten);
    EXPECT_EQ(crea_tsm("sconto", {10, 0, 5.5}), "0041");
    EXPECT_EQ(crea_tsm("maggiorazione", {10}), "0042");
    EXPECT_THAT(
        rows("select descrizione, percentuale_totale from tsm where codice in ('0041', '0042') order by codice"),
        ElementsAre("10+5,5|85,05", "10|110"));
    EXPECT_EQ(percentuale_totale_sconto("????"), 100);
}

TEST_F(Amounts, AMarkUpIsRoundedByItsBand) {
    insert("trl", "codice, ricarico, limite_01, valore_01, limite_02, valore_02, limite_03, valore_03",
           {{"R", 10, 11, 0.05, 110, 10, 200, 0}});
    EXPECT_EQ(calcola_ricarico("R", 1.01, 2), 1.10);
    EXPECT_EQ(calcola_ricarico("R", 1.01, 2, true), 1.15);
    EXPECT_EQ(calcola_ricarico("R", 100, 2, true), 110);
    EXPECT_DOUBLE_EQ(calcola_ricarico("R", 150.01, 2), 165.011);
    EXPECT_EQ(calcola_ricarico("R", 300.01, 2, true), 330.02);
    EXPECT_EQ(calcola_ricarico("?", 1.2345, 2), 1.2345);
}

TEST_F(Amounts, RatesAndDecimalsFallBackWhenARowIsMissing) {
    insert("tva", {{"codice", "USD"}, {"cambio", 1.1}});
    insert("tvf", {{"tva_codice", "USD"}, {"data", Date(2026, 3, 2)}, {"cambio", 1.2}});
    EXPECT_EQ(cambio_valuta("USD", Date(2026, 3, 2)), 1.2);
    EXPECT_EQ(cambio_valuta("USD", Date(2026, 3, 3)), 1.1);
    EXPECT_EQ(cambio_valuta("YEN", Date(2026, 3, 2)), 1);

    add_article(ARC.arcdit, "A1");
    EXPECT_EQ(decimali_articolo("A1"), 0);
    EXPECT_EQ(decimali_articolo("A2"), 4);
    EXPECT_EQ(decimali_prezzo_valuta("YEN"), 6);
}

TEST_F(Amounts, TheNationOfThePartyCanExcludeDeferredVat) {
    execute("update tna set escludi_iva_sospensione = 'si' where codice = 'CH'");
    add_name(ARC.arcdit, "IT1");
    add_name(ARC.arcdit, "CH1", {{"tna_codice", "CH"}});
    sql::MemoryTable header({{"tco_codice"}, {"iva_sospensione"}});
    header.add({"", "si"});
    escludi_tco_tna_iva_sospensione(header, "IT1");
    EXPECT_EQ(header["iva_sospensione"], "si");
    escludi_tco_tna_iva_sospensione(header, "CH1");
    EXPECT_EQ(header["iva_sospensione"], "no");
}

using Periods = CompanyTest;

TEST_F(Periods, StayContiguousThroughInsertsAndDeletes) {
    const auto store = [](const char* article, Date from) {
        insert("lsv", {{"art_codice", article}, {"tlv_codice", "BASE"}, {"data_inizio", from}, {"prezzo", 1}});
        aggiorna_data_fine("lsv", operazione_periodo::aggiornato, {{"art_codice", article}, {"tlv_codice", "BASE"}},
                           from);
    };
    const auto ends = [] { return rows("select data_fine from lsv order by art_codice, data_inizio"); };
    add_article(ARC.arcdit, "A");
    add_article(ARC.arcdit, "B");
    store("B", Date(2026, 2, 1));
    for (const int month : {1, 9, 5})
        store("A", Date(2026, month, 1));
    EXPECT_THAT(ends(), ElementsAre("30/04/2026", "31/08/2026", "31/12/2999", "31/12/2999"));

    execute("delete from lsv where data_inizio = '2026-05-01'");
    aggiorna_data_fine("lsv", operazione_periodo::cancellato, {{"art_codice", "A"}}, Date(2026, 5, 1));
    EXPECT_THAT(ends(), ElementsAre("31/08/2026", "31/12/2999", "31/12/2999"));
}

} // namespace
} // namespace zt::test
