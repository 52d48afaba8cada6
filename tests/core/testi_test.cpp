#include "core/contatori.h"
#include "core/numeri.h"
#include "core/posta.h"
#include "core/testi.h"

namespace zt::test {
namespace {

TEST(Texts, AreFilledCutAndSplit) {
    const std::vector<std::pair<QString, QString>> cases{
        {riempi_sinistra("42", 5, '0'), "00042"},
        {riempi_sinistra("123456", 4, '0'), "1234"},
        {riempi_destra("ab", 4), "ab  "},
        {cerca_campo_csv(3, "a;; b ;c", ";"), "b"},
        {cerca_campo_csv(0, "a;b", ";"), ""},
        {cerca_campo_csv(3, "a;b", ";"), ""},
        {normalizza_codice(R"(a/b\c:*?"<>|)", true), "a_b_c_______"},
        {didascalia_campo("ART_CODICE_finito", false), "codice articolo finito"},
        {didascalia_campo("Data_Inizio", false), "Data Inizio"},
        {serie_documento_alfa("FT-12/è b"), "FTb"},
        {numero_con_zeri(6, 2, 1.005), "000101"},
        {numero_con_zeri(6, 2, -12.5), "-01250"},
        {numero_con_carattere(123, 2, '0'), "123"},
        {puntino(1234.5, 2), "1234.50"},
        {puntino(1, 7), ""},
        {formato_numero(0), ",0;-,0;0"},
        {formato_numero_vuoto(4), ",0.0000;-,0.0000;#"},
        {formato_numero(7), ""},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    EXPECT_EQ(numero_documento_alfa("FT1/2024"), 12024);
    EXPECT_EQ(numero_documento_alfa("1234567890/1234567890"), 123456789012345);
}

TEST(Texts, NumbersAndAddressesAreRecognised) {
    EXPECT_TRUE(controllo_numerico("-1.234,5"));
    for (const char* text : {"", "1 2", "1e3"})
        EXPECT_FALSE(controllo_numerico(text)) << text;
    EXPECT_TRUE(controllo_email("anna.d'amico+ordini@pec.ditta-srl.it"));
    for (const char* text : {"", "anna@ditta", "a b@ditta.it", "a..b@ditta.it", "a@ditta.it\n", "a@b.it;c@d.it"})
        EXPECT_FALSE(controllo_email(text)) << text;
}

} // namespace
} // namespace zt::test
