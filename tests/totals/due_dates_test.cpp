#include "platform/base/number.h"
#include "pricing/ZZCALSCA.h"
#include "tests/kit/company/company.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// "31/07/2025 1106,67 RB" for each instalment.
QStringList shown(const std::vector<scadenze>& schedule) {
    QStringList lines;
    for (const scadenze& instalment : schedule)
        lines << instalment.data_scadenza.text() + " " + number_text(instalment.importo_scadenza, 2) +
                     (instalment.tipo_pagamento.isEmpty() ? "" : " " + instalment.tipo_pagamento);
    return lines;
}

QStringList dates(const std::vector<scadenze>& schedule) {
    QStringList lines;
    for (const scadenze& instalment : schedule)
        lines << instalment.data_scadenza.text();
    return lines;
}

condizioni_pagamento equal(int count, int first, int between, bool end_of_month = false) {
    return {.costanti = {.numero = count,
                         .tts_codice = "RB",
                         .giorni_prima_rata = first,
                         .giorni_tra_rate = between,
                         .fine_mese = end_of_month}};
}

class DueDates : public CompanyTest {
protected:
    DueDates() {
        add_customer(ARC.arcdit, "K",
                     {{"mesi_esclusi", "si"}, {"mese_01", 8}, {"giorno_01", 10}, {"slittamento", "si"}});
        insert("tpa", {{"codice", "T3"},
                       {"descrizione", "Tre rate a 30 giorni fine mese"},
                       {"tipo_rate", "costanti"},
                       {"numero_rate", 3},
                       {"giorni_prima_rata_fisse", 30},
                       {"giorni_rate_fisse", 30},
                       {"fine_mese_fisse", "si"},
                       {"tts_codice_fisse", "RB"},
                       {"iva_anticipata", "si"},
                       {"giorni_calendario", "no"}});
    }

    std::vector<scadenze> schedule(const QString& terms, double total, double vat, const QString& customer = "K",
                                   const sql::Dataset* own = nullptr) {
        return TCALSCA(ARC.arcdit)
            .calsca({.cfg_tipo = "C",
                     .cfg_codice = customer,
                     .tpa_codice = terms,
                     .importo = total,
                     .imposta = vat,
                     .data_documento = Date(2025, 6, 15),
                     .pagamento_personalizzato = own});
    }
};

TEST_F(DueDates, EqualInstalmentsTakeTheVatFirstAndLeaveTheCustomersExcludedMonth) {
    EXPECT_THAT(shown(schedule("T3", 2440, 440)),
                ElementsAre("31/07/2025 1106,67 RB", "10/09/2025 666,67 RB", "31/10/2025 666,66 RB"));

    // The fixed day follows each end of month; a date moved out of August shifts the later ones by a month.
    execute("update tpa set giorno_fisso = 10 where codice = 'T3'");
    EXPECT_THAT(dates(schedule("T3", 2440, 440)), ElementsAre("10/09/2025", "10/10/2025", "10/11/2025"));

    // Without the customer's months the terms' own apply: here none.
    EXPECT_THAT(dates(schedule("T3", 2440, 440, "NESSUNO")), ElementsAre("10/08/2025", "10/09/2025", "10/10/2025"));
}

TEST_F(DueDates, TermsWithoutInstalmentsGiveAnEmptySchedule) {
    execute("update tpa set numero_rate = 0 where codice = 'T3'");
    EXPECT_THAT(schedule("T3", 100, 0), IsEmpty());
    EXPECT_THAT(schedule("MANCA", 100, 0), IsEmpty());
    execute("update tpa set numero_rate = 0, tipo_rate = 'variabili' where codice = 'T3'");
    EXPECT_THAT(schedule("T3", 100, 0), IsEmpty());
}

TEST_F(DueDates, TheDocumentsOwnInstalmentsAreAllRead) {
    for (const int document : {1, 2})
        insert("fvt", {{"progressivo", document},
                       {"tipo_documento", "fattura"},
                       {"cli_codice", "K"},
                       {"data_documento", Date(2025, 6, 15)},
                       {"tva_codice", "EURO"},
                       {"cambio", 1}});
    for (int row = 1; row <= 10; ++row)
        insert("fvp", {{"progressivo", 1},
                       {"rata", row},
                       {"tts_codice", "RD"},
                       {"giorni", 10 * row},
                       {"importo", row == 10 ? 0 : 10}});
    insert("fvp", {{"progressivo", 2}, {"rata", 1}, {"importo", 30}, {"data", Date(2025, 7, 1)}});
    insert("fvp", {{"progressivo", 2}, {"rata", 2}, {"percentuale", 50}, {"giorni", 60}});
    const auto own = select("select * from fvp where progressivo = :progressivo order by rata", 1);

    // Nine fixed amounts of 10 and the tenth takes the rest, each on its own day, counted as the terms count.
    const auto ten = schedule("T3", 150, 0, "", &own);
    ASSERT_EQ(ten.size(), 10);
    EXPECT_EQ(shown(ten)[0], "25/06/2025 10,00 RD");
    EXPECT_EQ(shown(ten)[8], "15/09/2025 10,00 RD");
    EXPECT_EQ(shown(ten)[9], "25/09/2025 60,00 RD");

    // A credit note turns the fixed amounts negative; a percentage follows the total anyway.
    const auto credit = select("select * from fvp where progressivo = :progressivo order by rata", 2);
    EXPECT_THAT(shown(schedule("T3", -100, 0, "", &credit)), ElementsAre("01/07/2025 -30,00", "15/08/2025 -70,00"));
}

TEST(DueDateAmounts, InstalmentsAlwaysAddUpToTheTotal) {
    const Date day(2025, 3, 1);
    EXPECT_THAT(shown(calcola_scadenze(equal(3, 30, 30), {.importo = 1000}, day)),
                ElementsAre("31/03/2025 333,33 RB", "30/04/2025 333,33 RB", "30/05/2025 333,34 RB"));

    EXPECT_THAT(shown(calcola_scadenze(equal(2, 0, 0), {.importo = 1359.57}, day)),
                ElementsAre("01/03/2025 679,79 RB", "01/03/2025 679,78 RB"));

    condizioni_pagamento vat_first = equal(3, 0, 0);
    vat_first.iva_anticipata = true;
    EXPECT_THAT(shown(calcola_scadenze(vat_first, {.importo = 1220, .imposta = 220}, day)),
                ElementsAre("01/03/2025 553,33 RB", "01/03/2025 333,33 RB", "01/03/2025 333,34 RB"));

    // 30 % of 1,000, then 30 % of what is left: the last takes the rest, as it does when percentages fall short.
    const condizioni_pagamento deducted{
        .variabili = {{.percentuale = 30, .giorni = 30, .detrarre = true}, {.percentuale = 30, .giorni = 60}}};
    EXPECT_THAT(shown(calcola_scadenze(deducted, {.importo = 1000}, day)),
                ElementsAre("31/03/2025 300,00", "30/04/2025 700,00"));
    const condizioni_pagamento short_of_100{.variabili = {{.percentuale = 40}, {.percentuale = 40}}};
    EXPECT_THAT(shown(calcola_scadenze(short_of_100, {.importo = -500}, day)),
                ElementsAre("01/03/2025 -200,00", "01/03/2025 -300,00"));
}

TEST(DueDateDays, EndOfMonthFixedDayAndExcludedMonths) {
    struct Case {
        const char* what;
        condizioni_pagamento terms;
        Date from;
        const char* expected;
    };
    condizioni_pagamento commercial = equal(1, 30, 0, true);
    commercial.mesi_commerciali = true;
    condizioni_pagamento commercial_fixed = commercial;
    commercial_fixed.giorno_fisso = 10;
    condizioni_pagamento fixed_15 = equal(1, 0, 0);
    fixed_15.giorno_fisso = 15;
    condizioni_pagamento fixed_45 = fixed_15;
    fixed_45.giorno_fisso = 45;
    condizioni_pagamento fixed_30 = fixed_15;
    fixed_30.giorno_fisso = 30;
    condizioni_pagamento august = equal(1, 0, 0);
    august.mesi_esclusi = {{.mese = 8, .primo_giorno = 0, .giorno = 10}};
    condizioni_pagamento late_august = august;
    late_august.mesi_esclusi = {{.mese = 8, .primo_giorno = 20, .giorno = 5}, {.mese = 9, .giorno = 1}};
    condizioni_pagamento calendar = equal(1, 45, 0);
    condizioni_pagamento commercial_45 = calendar;
    commercial_45.mesi_commerciali = true;

    const Case cases[] = {
        {"30 commercial days from 31 January, end of month", commercial, Date(2025, 1, 31), "28/02/2025"},
        {"... in a leap year", commercial, Date(2024, 1, 31), "29/02/2024"},
        {"... and the fixed day after it", commercial_fixed, Date(2025, 1, 31), "10/03/2025"},
        {"45 calendar days", calendar, Date(2025, 1, 31), "17/03/2025"},
        {"45 commercial days: a month, clamped, and 15 days", commercial_45, Date(2025, 1, 31), "15/03/2025"},
        {"fixed day 15 on the 20th", fixed_15, Date(2025, 5, 20), "20/05/2025"},
        {"fixed day 15 on the 10th", fixed_15, Date(2025, 5, 10), "15/05/2025"},
        {"fixed day 45 on the 20th", fixed_45, Date(2025, 5, 20), "15/06/2025"},
        {"fixed day 45 on the 10th", fixed_45, Date(2025, 5, 10), "15/05/2025"},
        {"fixed day 45 in December", fixed_45, Date(2025, 12, 20), "15/01/2026"},
        {"fixed day 30 stays in February", fixed_30, Date(2025, 2, 3), "28/02/2025"},
        {"August goes to 10 September", august, Date(2025, 8, 31), "10/09/2025"},
        {"before its first day August stays", late_august, Date(2025, 8, 19), "19/08/2025"},
        {"two months in a row are both left", late_august, Date(2025, 8, 25), "01/10/2025"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dates(calcola_scadenze(c.terms, {.importo = 100}, c.from)), QStringList{c.expected}) << c.what;
}

TEST(DueDateDays, ExcludedMonthsShiftTheLaterInstalments) {
    condizioni_pagamento terms = equal(3, 30, 30, true);
    terms.mesi_esclusi = {{.mese = 8, .giorno = 10}};
    terms.slittamento = true;
    EXPECT_THAT(dates(calcola_scadenze(terms, {.importo = 300}, Date(2025, 6, 15))),
                ElementsAre("31/07/2025", "10/09/2025", "31/10/2025"));
    terms.slittamento = false;
    EXPECT_THAT(dates(calcola_scadenze(terms, {.importo = 300}, Date(2025, 6, 15))),
                ElementsAre("31/07/2025", "10/09/2025", "30/09/2025"));
}

TEST(DueDateDays, NonWorkingDaysMoveForwardOrBack) {
    condizioni_pagamento forward = equal(1, 0, 0);
    forward.giorno_feriale = "";
    EXPECT_THAT(dates(calcola_scadenze(forward, {.importo = 1}, Date(2018, 12, 25))), ElementsAre("27/12/2018"));
    condizioni_pagamento back = forward;
    back.giorno_feriale = "precedente no sabato";
    EXPECT_THAT(dates(calcola_scadenze(back, {.importo = 1}, Date(2025, 6, 8))), ElementsAre("06/06/2025"));
    forward.giorno_feriale = "ignora";
    EXPECT_THAT(dates(calcola_scadenze(forward, {.importo = 1}, Date(2018, 12, 25))), ElementsAre("25/12/2018"));

    EXPECT_TRUE(giorno_festivo(false, Date(2024, 4, 1)));
    EXPECT_TRUE(giorno_festivo(false, Date(2025, 4, 20)));
    EXPECT_TRUE(giorno_festivo(false, Date(2025, 4, 21)));
    EXPECT_FALSE(giorno_festivo(false, Date(2025, 4, 22)));
    EXPECT_TRUE(giorno_festivo(false, Date(2025, 6, 2)));
    EXPECT_FALSE(giorno_festivo(false, Date(2025, 6, 7)));
    EXPECT_TRUE(giorno_festivo(true, Date(2025, 6, 7)));
}

} // namespace
} // namespace zt::test
