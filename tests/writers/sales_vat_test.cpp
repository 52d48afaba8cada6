#include "documents/ZZASSEGNA_IVA_VENDITE.h"
#include "tests/kit/company/company.h"

namespace zt::test {
namespace {

TEST(SalesVat, ThePriorityCategoryThenTheExemptionThenTheCategoryThenTheArticle) {
    const dati_iva_vendite::codice_categoria priority{"CAT", true}, category{"CAT", false};
    const struct {
        const char* story;
        dati_iva_vendite dati;
        QString tiv_codice;
    } cases[] = {
        {"a priority category beats the exemption",
         {.tiv_codice_vendite = "22", .tiv_codice_testata = "E8", .arttiv = priority},
         "CAT"},
        {"the exemption beats a plain category",
         {.tiv_codice_vendite = "22", .tiv_codice_testata = "E8", .arttiv = category},
         "E8"},
        {"a plain category beats the article", {.tiv_codice_vendite = "22", .arttiv = category}, "CAT"},
        {"a DDT to a supplier keeps the article's code",
         {.tiv_codice_vendite = "22", .tipo_documento = "ddt fornitori", .arttiv = category},
         "22"},
        {"a retail customer takes the retail code before the category",
         {.tiv_codice_vendite = "22",
          .tiv_codice_vendite_dettaglio = "10",
          .vendite_dettaglio = "si",
          .arttiv = category},
         "10"},
        {"a retail customer without retail code takes the category",
         {.tiv_codice_vendite = "22", .vendite_dettaglio = "si", .arttiv = category},
         "CAT"},
        {"with nothing else, the article's retail code for a retail customer",
         {.tiv_codice_vendite = "22", .tiv_codice_vendite_dettaglio = "10", .vendite_dettaglio = "si"},
         "10"},
        {"and its sales code for anyone else",
         {.tiv_codice_vendite = "22", .tiv_codice_vendite_dettaglio = "10"},
         "22"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scegli_iva_vendite(c.dati), c.tiv_codice) << c.story;
}

class SalesVatOfARow : public CompanyTest {};

TEST_F(SalesVatOfARow, ReadsTheCategoryOfTheArticleForTheCustomer) {
    insert("arttiv", {{"art_codice", "A"}, {"tivart_codice", "AGR"}, {"tiv_codice", "4"}});
    const auto art = select("select 'A' codice, '22' tiv_codice_vendite, '' tiv_codice_vendite_dettaglio");
    const auto testata = select("select '' tiv_codice, 'fattura immediata' tipo_documento");
    EXPECT_EQ(assegna_iva_vendite(art, select("select 'AGR' tivart_codice, 'no' vendite_dettaglio"), testata), "4");
    EXPECT_EQ(assegna_iva_vendite(art, select("select 'IND' tivart_codice, 'no' vendite_dettaglio"), testata), "22");
}

} // namespace
} // namespace zt::test
