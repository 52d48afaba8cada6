#include "platform/base/error.h"
#include "pricing/ZZTOTVEN/calcoli.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using totali_vendita::documento;
using totali_vendita::riga_iva;

riga_iva line(const QString& tiv_codice, double percentuale, double importo) {
    return {.tiv_codice = tiv_codice, .importo = importo, .iva = {.esiste = true, .percentuale = percentuale}};
}

std::vector<double> column(const documento& d, double totali_vendita::importi_calcolati::*c) {
    std::vector<double> values;
    for (const riga_iva& r : d.righe)
        values.push_back(r.calcolati.*c);
    return values;
}

TEST(SalesArithmetic, TypedTransportLeavesItsRemainderOnTheFirstLineThatMayTakeCharges) {
    // A return at 4 % takes no share, yet it is the first line that may take charges: the cent goes there.
    documento d{.tipo_documento = "fattura immediata",
                .addebito_spese_fattura = true,
                .trasporto_manuale = true,
                .importo_spese_trasporto = 10,
                .righe = {line("04", 4, -5), line("10", 10, 10.01), line("22", 22, 10.01), line("05", 5, 10.01)}};
    totali_vendita::calcola(d);
    EXPECT_THAT(column(d, &totali_vendita::importi_calcolati::importo_trasporto), ElementsAre(0.01, 3.33, 3.33, 3.33));
}

TEST(SalesArithmetic, ADeferredInvoiceWithoutABaseKeepsTheAmountDiscountsOfItsDeliveries) {
    // Both lines are wholly discounted by their delivery notes, so the header's amount discount has no base to follow.
    documento d{.tipo_documento = "fattura differita",
                .importo_sconto = 5,
                .riportati = {{"10", "normale", 100, 3, 0}, {"22", "normale", 50, 2, 0}},
                .righe = {line("10", 10, 100), line("22", 22, 50)}};
    const auto totals = totali_vendita::calcola(d);
    EXPECT_THAT(column(d, &totali_vendita::importi_calcolati::importo_sconto), ElementsAre(3, 2));
    EXPECT_EQ(totals.importo_sconto, 5);
}

TEST(SalesArithmetic, AChargeForAVatCodeThatDoesNotExistStopsTheRecompute) {
    struct example {
        const char* story;
        documento d;
        const char* message;
    };
    const riga_iva goods = line("22", 22, 100);
    std::vector<example> examples{
        {"typed stamp duty without a code",
         {.addebito_spese_fattura = true, .bollo_manuale = true, .importo_bollo = 2, .righe = {goods}},
         "manca il codice IVA del bollo"},
        {"collection on a code that tiv lacks",
         {.addebito_spese_fattura = true,
          .incasso_manuale = true,
          .importo_spese_incasso = 3,
          .tiv_codice_spese_incasso = "X9",
          .righe = {goods}},
         "il codice IVA [X9] delle spese incasso non esiste"},
        {"extras spread with no line to take them",
         {.addebito_spese_fattura = true,
          .importo_spese_extra = 4,
          .ripartizione_spese_extra = true,
          .tiv_codice_spese_extra = "X9",
          .righe = {line("FC", 0, 0)}},
         "il codice IVA [X9] delle spese extra non esiste"},
    };
    for (example& e : examples) {
        SCOPED_TRACE(e.story);
        e.d.tipo_documento = "fattura immediata";
        for (const riga_iva& r : e.d.righe)
            e.d.codici[r.tiv_codice] = r.iva;
        try {
            totali_vendita::calcola(e.d);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), e.message);
        }
    }
}

} // namespace
} // namespace zt::test
