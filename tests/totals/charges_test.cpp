#include "tests/kit/user/user.h"
#include "tests/totals/fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

class SalesCharges : public TotalsTest {
protected:
    SalesCharges() {
        execute("update tiv set bollo = 'si' where codice = 'E10'");
        insert("tiv", {{"codice", "B15"}, {"descrizione", "Bollo art. 15"}, {"tipo", "fuori campo"}});
    }

    static QString header(const QString& columns, int number, const QString& table = "fvt") {
        return amounts(QString("select %1 from %2 where progressivo = :p").arg(columns, table), number).value(0);
    }
    static QStringList column(const QString& name, int number, const QString& table = "fvi") {
        return amounts(QString("select tiv_codice, %1 from %2 where progressivo = :p and tipo_movimento = 'normale' "
                               "order by tiv_codice")
                           .arg(name, table),
                       number);
    }
    void unchanged_by_a_second_recompute(const QString& kind, int number) {
        const QStringList first = stored(kind, number);
        recompute(kind, number);
        EXPECT_EQ(stored(kind, number), first);
    }
};

TEST_F(SalesCharges, ExtrasAreSpreadOnTheNetAmountsAndChargedOnce) {
    set_company("ripartizione_spese_extra", "si");
    execute("update cli set addebito_imballo = 'si' where codice = 'K'");
    insert("tabadd", {{"tab_codice", "IMB"},
                      {"tva_codice", "EURO"},
                      {"data_inizio", Date(2025, 1, 1)},
                      {"data_fine", Date(2025, 12, 31)},
                      {"importo_assoluto", 10},
                      {"tipo_addebito", "globale"}});
    // After a cash discount the shares still follow the lines' net amounts.
    const int invoice =
        document("fattura immediata", {{"addebito_spese_fattura", "si"}, {"tsm_codice", "S2"}, {"tab_codice", "IMB"}},
                 {{.importo = 300}, {.importo = 100, .tiv_codice = "10"}});
    recompute("fattura immediata", invoice);
    EXPECT_THAT(column("importo_extra", invoice), ElementsAre("10|2.50", "22|7.50"));
    unchanged_by_a_second_recompute("fattura immediata", invoice);
    EXPECT_EQ(header("importo_spese_extra", invoice), "10.00");

    // With no line that takes charges, the charge goes on the line of its own code.
    const int out_of_scope =
        document("fattura immediata",
                 {{"addebito_spese_fattura", "si"}, {"tab_codice", "IMB"}, {"tiv_codice_spese_extra", "22"}},
                 {{.importo = 50, .tiv_codice = "FC"}});
    recompute("fattura immediata", out_of_scope);
    EXPECT_THAT(column("importo_extra", out_of_scope), ElementsAre("22|10.00", "FC|0.00"));
    EXPECT_EQ(header("importo_spese_extra, importo_totale", out_of_scope), "10.00|62.20");
}

TEST_F(SalesCharges, TransportFromTheTariffOncePerDayAcrossTheFamilies) {
    const qint64 tariff = insert("tti", {{"tst_codice", "CORR"},
                                         {"tva_codice", "EURO"},
                                         {"data_inizio", Date(2025, 1, 1)},
                                         {"data_fine", Date(2025, 12, 31)},
                                         {"importo_minimo", 500},
                                         {"importo_assoluto", 10},
                                         {"importo_percentuale", 2}});
    const sql::Values charged{
        {"addebito_spese_fattura", "si"}, {"addebito_spese_trasporto", "si"}, {"tst_codice", "CORR"}};
    const int cheap = document("fattura immediata", charged, {{.importo = 300}});
    recompute("fattura immediata", cheap);
    EXPECT_EQ(header("importo_spese_trasporto", cheap), "16.00");
    const int dear = document("fattura immediata", charged, {{.importo = 500}});
    recompute("fattura immediata", dear);
    EXPECT_EQ(header("importo_spese_trasporto", dear), "0.00");

    // Weight brackets: 5 + 10 + 3 + 10.
    insert("ttisp", "id_tti, peso, importo_fisso, importo_unitario", {{tariff, 10, 5, 1}, {tariff, 50, 3, 0.5}});
    execute("update fvt set peso_netto = 30 where progressivo = :p", cheap);
    recompute("fattura immediata", cheap);
    EXPECT_EQ(header("importo_spese_trasporto", cheap), "28.00");
    execute("delete from ttisp");

    // Once a day: a delivery note of the same number in another family is another document.
    execute("update cli set spese_trasporto_giornaliere = 'si' where codice = 'K'");
    execute("update fvt set importo_spese_trasporto = 0");
    const int note = document("bolla", {{"importo_spese_trasporto", 16}}, {{.importo = 10}});
    ASSERT_EQ(note, cheap);
    recompute("fattura immediata", cheap);
    EXPECT_EQ(header("importo_spese_trasporto", cheap), "0.00");
    execute("update bvt set data_documento = '2025-06-15'");
    recompute("fattura immediata", cheap);
    EXPECT_EQ(header("importo_spese_trasporto", cheap), "16.00");
    const int second = document("fattura immediata", charged, {{.importo = 300}});
    recompute("fattura immediata", second);
    EXPECT_EQ(header("importo_spese_trasporto", second), "0.00") << "the first invoice of the day charges it";
}

TEST_F(SalesCharges, StampDutyAboveTheThreshold) {
    insert("tbo", {{"tva_codice", "EURO"},
                   {"data_inizio", Date(2025, 1, 1)},
                   {"data_fine", Date(2025, 12, 31)},
                   {"importo_minimo", 77.47},
                   {"importo_addebito", 2}});
    const sql::Values stamped{{"addebito_spese_fattura", "si"}, {"tiv_codice_spese_bollo", "B15"}};
    struct example {
        const char* kind;
        double amount;
        const char* duty;
    };
    for (const example& e : {example{"fattura immediata", 77.47, "0.00"}, example{"fattura immediata", 77.48, "2.00"},
                             example{"nota credito", 77.48, "-2.00"}}) {
        const int number = document(e.kind, stamped, {{.importo = e.amount, .tiv_codice = "E10"}});
        recompute(e.kind, number);
        EXPECT_EQ(header("importo_bollo", number), e.duty) << e.kind << " " << e.amount;
        unchanged_by_a_second_recompute(e.kind, number);
    }
}

TEST_F(SalesCharges, TypedCollectionChargesAreSpreadOverTheLinesThatTakeThem) {
    set_company("ripartizione_spese_incasso", "si");
    const int invoice =
        document("fattura immediata",
                 {{"addebito_spese_fattura", "si"},
                  {"spese_manuali_incasso", "si"},
                  {"importo_spese_incasso", 6},
                  {"tsm_codice", "S50"}},
                 {{.importo = 200}, {.importo = 100, .tiv_codice = "10"}, {.importo = 40, .tiv_codice = "FC"}});
    recompute("fattura immediata", invoice);
    EXPECT_THAT(column("importo_incasso", invoice), ElementsAre("10|2.00", "22|4.00", "FC|0.00"));
    unchanged_by_a_second_recompute("fattura immediata", invoice);
}

TEST_F(SalesCharges, ProfessionalFundAndWithholding) {
    execute("update tiv set soggetto_ritenuta = 'si' where codice = '22'");
    insert("tpe", {{"codice", "R20"}, {"descrizione", "Ritenuta 20%"}, {"percentuale_ritenuta", 20}});
    const sql::Values professional{{"fattura_professionisti", "si"},
                                   {"percentuale_cassa_professionist", 4},
                                   {"tpe_codice", "R20"},
                                   {"tiv_codice_cassa_professionisti", "22"}};
    const int fee = document("fattura immediata", professional, {{.importo = 1000, .art_codice = "W"}});
    recompute("fattura immediata", fee);
    EXPECT_EQ(header("importo_cassa_professionisti, importo_ritenuta, importo_totale_imponibile, importo_totale", fee),
              "40.00|200.00|1040.00|1268.80");
    unchanged_by_a_second_recompute("fattura immediata", fee);

    set_company("cassa_profess_soggetta_ritenuta", "si");
    recompute("fattura immediata", fee);
    EXPECT_EQ(header("importo_ritenuta", fee), "208.00");

    execute("update tpe set abbattimento_irpef = 50");
    set_company("cassa_profess_soggetta_ritenuta", "no");
    recompute("fattura immediata", fee);
    EXPECT_EQ(header("importo_ritenuta", fee), "100.00");

    // Typed amounts of 0 place no fund.
    execute("update fvt set ritenuta_manuale = 'si', importo_cassa_professionisti = 0, importo_ritenuta = 0");
    recompute("fattura immediata", fee);
    EXPECT_EQ(header("importo_cassa_professionisti, importo_ritenuta, importo_totale", fee), "0.00|0.00|1220.00");
}

TEST_F(SalesCharges, SplitPaymentMovesTheVatToTheReversalCode) {
    insert("tiv", {{"codice", "SP"}, {"descrizione", "Scissione"}, {"tipo", "imponibile"}});
    set_company("tiv_codice_storno_enti_pubblici", "SP");
    execute("update cli set split_payment = 'si' where codice = 'K'");
    const int invoice = document("fattura immediata", {{"iva_sospensione", "si"}},
                                 {{.importo = 100}, {.importo = 50, .tiv_codice = "10"}});
    recompute("fattura immediata", invoice);
    EXPECT_THAT(column("importo_iva", invoice), ElementsAre("10|5.00", "22|22.00", "SP|-27.00"));
    EXPECT_EQ(header("importo_totale, importo_totale_pa, iva_sospensione", invoice), "150.00|177.00|no");
    unchanged_by_a_second_recompute("fattura immediata", invoice);

    // A quote to a prospect reads no customer, and so never splits.
    const int quote = document("preventivo nominativi", {}, {{.importo = 100}});
    recompute("preventivo nominativi", quote);
    EXPECT_EQ(header("importo_totale, importo_totale_pa", quote, "pvt"), "122.00|122.00");
}

TEST_F(SalesCharges, TheCustomersOwnTermsAndTheMinimumAmountAreAskedAndWarned) {
    insert("cpp", {{"cli_codice", "K"}, {"tpa_codice", "BB30"}, {"importo_limite", 122}});
    execute("update tdo set importo_minimo = 200, importo_minimo_iva_inclusa = 'si' where codice = 'FAIV'");
    const int invoice = document("fattura immediata", {}, {{.importo = 100}});
    User user;
    user.expect_message("è presente la condizione di pagamento personalizzato [BB30]", ui::Answer::no)
        .expect_message("il totale del documento [122");
    recompute("fattura immediata", invoice);
    EXPECT_EQ(value("select tpa_codice from fvt where progressivo = :p", invoice), "RD");

    user.expect_message("condizione di pagamento personalizzato").expect_message("è inferiore");
    recompute("fattura immediata", invoice);
    EXPECT_EQ(value("select tpa_codice from fvt where progressivo = :p", invoice), "BB30");
}

class SignificantGoods : public TotalsTest {
protected:
    SignificantGoods() {
        insert("tdo", {{"codice", "FARI"},
                       {"descrizione", "Ristrutturazione"},
                       {"tipo_documento", "fattura immediata"},
                       {"tiv_codice_agevolata", "10"}});
        execute("update nom set persona_fisica = 'si' where codice = 'K'");
        add_article(ARC.arcdit, "G", {{"bene_significativo_iva_agevolata", "si"}});
        execute("update art set bene_significativo_iva_agevolata = 'no' where codice = 'W'");
    }
    int invoice(const std::vector<row>& rows, double rate = 1) {
        return document("fattura immediata", {{"tdo_codice", "FARI"}, {"cambio", rate}}, rows);
    }
    static QStringList rows(int number) {
        return amounts("select riga, art_codice, tiv_codice, importo, importo_euro, id_origine from fvr "
                       "where progressivo = :p order by riga",
                       number);
    }
};

TEST_F(SignificantGoods, TheExcessOverTheWorkKeepsTheOrdinaryRateAndARecomputeRedoesTheSplit) {
    // Row 3 holds the number after the good: the reduced part takes the next free one.
    const int number = invoice({{.importo = 1000, .art_codice = "W"},
                                {.importo = 1500, .art_codice = "G"},
                                {.importo = 0, .tiv_codice = "10", .art_codice = "A"}});
    recompute("fattura immediata", number);
    EXPECT_THAT(rows(number), ElementsAre("1|W|10|1000.00|1000.00|0", "2|G|22|500.00|500.00|0", "3|A|10|0.00|0.00|0",
                                          "4|G|10|1000.00|1000.00|2"));
    EXPECT_THAT(amounts("select tiv_codice, importo from fvi where progressivo = :p order by tiv_codice", number),
                ElementsAre("10|2000.00", "22|500.00"));
    const QStringList first = stored("fattura immediata", number);
    recompute("fattura immediata", number);
    EXPECT_EQ(stored("fattura immediata", number), first);

    // Without work the earlier split is undone all the same.
    execute("delete from fvr where art_codice = 'W'");
    recompute("fattura immediata", number);
    EXPECT_THAT(rows(number), ElementsAre("2|G|22|1500.00|1500.00|0", "3|A|10|0.00|0.00|0"));
}

TEST_F(SignificantGoods, GoodsAfterTheAllowanceAreLeftAsTheyAre) {
    const int number = invoice({{.importo = 1000, .art_codice = "W"},
                                {.importo = 400, .art_codice = "G"},
                                {.importo = 800, .art_codice = "G"},
                                {.importo = 300, .art_codice = "G", .more = {{"prezzo", 300}}}},
                               2);
    recompute("fattura immediata", number);
    EXPECT_THAT(rows(number), ElementsAre("1|W|10|1000.00|500.00|0", "2|G|10|400.00|200.00|0", "3|G|22|200.00|100.00|0",
                                          "4|G|22|300.00|300.00|0", "5|G|10|600.00|300.00|3"));
    EXPECT_EQ(value("select prezzo from fvr where progressivo = :p and riga = 4", number), 300);
}

TEST_F(SignificantGoods, AFailedSplitLosesNothing) {
    const int number = invoice({{.importo = 1000, .art_codice = "W"}, {.importo = 1500, .art_codice = "G"}});
    const QStringList before = stored("fattura immediata", number);
    TTOTVEN failing{[](TMyConnection_zt&, const riga_agevolata&) { throw Error("riga non scritta"); },
                    scrivi_analitica_piede};
    EXPECT_THROW(failing.movven_testata(ARC.arcdit, "fattura immediata", number), Error);
    EXPECT_EQ(stored("fattura immediata", number), before);
}

class FooterEntries : public TotalsTest {
protected:
    FooterEntries() {
        execute("update tdo set analitica = 'si' where codice = 'FAIV'");
        insert("gen", {{"codice", "TRASP"}, {"descrizione1", "Trasporti"}, {"analitica_automatica", "si"}});
        insert("cgc", "gen_codice, cen_codice, percentuale", {{"TRASP", "C1", 60}, {"TRASP", "C2", 40}});
    }
    static QStringList entries() {
        return amounts("select doc_riga_origine, cen_codice, importo_avere, importo_avere_euro from cem "
                       "order by doc_riga_origine, cen_codice");
    }
};

TEST_F(FooterEntries, EveryShareOfASplitAmountFollowsTheAmount) {
    const int invoice = document("fattura immediata",
                                 {{"addebito_spese_fattura", "si"},
                                  {"spese_manuali_trasporto", "si"},
                                  {"importo_spese_trasporto", 10},
                                  {"gen_codice_trasporto", "TRASP"},
                                  {"cen_codice", "C9"},
                                  {"importo_sconto", 5},
                                  {"gen_codice_sconti_fattura", "310003"},
                                  {"cambio", 2}},
                                 {{.importo = 100}});
    recompute("fattura immediata", invoice);
    EXPECT_THAT(entries(), ElementsAre("900001|C1|6.00|3.00", "900001|C2|4.00|2.00", "900006|C9|-5.00|-2.50"));

    execute("update fvt set importo_spese_trasporto = 25.01");
    recompute("fattura immediata", invoice);
    EXPECT_THAT(entries(), ElementsAre("900001|C1|15.01|7.51", "900001|C2|10.00|5.00", "900006|C9|-5.00|-2.50"));

    execute("update fvt set importo_spese_trasporto = 0, importo_sconto = 0");
    recompute("fattura immediata", invoice);
    EXPECT_THAT(entries(), ElementsAre());
}

TEST_F(FooterEntries, AnAutomaticSplitAddsUpToTheCent) {
    insert("gen", {{"codice", "BOLLI"}, {"descrizione1", "Bolli"}, {"analitica_automatica", "si"}});
    insert("cgc", "gen_codice, cen_codice, percentuale",
           {{"BOLLI", "C1", 33.33}, {"BOLLI", "C2", 33.33}, {"BOLLI", "C3", 33.34}});
    const int invoice = document("fattura immediata",
                                 {{"addebito_spese_fattura", "si"},
                                  {"spese_manuali_bollo", "si"},
                                  {"importo_bollo", 10},
                                  {"tiv_codice_spese_bollo", "22"},
                                  {"gen_codice_bollo", "BOLLI"}},
                                 {{.importo = 100}});
    recompute("fattura immediata", invoice);
    EXPECT_THAT(entries(), ElementsAre("900002|C1|3.34|3.34", "900002|C2|3.33|3.33", "900002|C3|3.33|3.33"));
}

TEST_F(FooterEntries, AnAmountWithoutAccountIsEnteredForTheUserToComplete) {
    const int invoice = document("fattura immediata",
                                 {{"addebito_spese_fattura", "si"},
                                  {"spese_manuali_trasporto", "si"},
                                  {"importo_spese_trasporto", 10},
                                  {"gen_codice_trasporto", ""},
                                  {"cen_codice", "C9"}},
                                 {{.importo = 100}});
    User user;
    user.expect_message("non è stato acquistito il sottoconto contabile")
        .expect_message("il programma GESCEM non fa parte di questa installazione");
    recompute("fattura immediata", invoice);
    user.wait_until([&] { return user.messages().size() == 2; });
    EXPECT_THAT(entries(), ElementsAre("900001|C9|10.00|10.00"));
    EXPECT_EQ(value("select gen_codice from cem").text(), "");

    // Once entered it follows the amount, and asks no more.
    execute("update fvt set importo_spese_trasporto = 12");
    recompute("fattura immediata", invoice);
    EXPECT_THAT(entries(), ElementsAre("900001|C9|12.00|12.00"));
}

TEST_F(FooterEntries, ACreditNoteEntersItsAmountsNegated) {
    execute("update tdo set analitica = 'si' where codice = 'NOCV'");
    const int note = document("nota credito",
                              {{"addebito_spese_fattura", "si"},
                               {"spese_manuali_trasporto", "si"},
                               {"importo_spese_trasporto", 10},
                               {"gen_codice_trasporto", "310001"},
                               {"cen_codice", "C9"}},
                              {{.importo = 100}});
    recompute("nota credito", note);
    EXPECT_THAT(entries(), ElementsAre("900001|C9|-10.00|-10.00"));
    execute("update fvt set importo_spese_trasporto = 12, cen_codice = 'C8'");
    recompute("nota credito", note);
    EXPECT_THAT(entries(), ElementsAre("900001|C8|-12.00|-12.00"));
}

} // namespace
} // namespace zt::test
