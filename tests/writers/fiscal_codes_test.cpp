#include "documents/ZZCONTROLLO_CF_PI.h"
#include "tests/kit/python/python.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

#include <QRandomGenerator>

namespace zt::test {
namespace {

TEST(FiscalCodes, FormAndCheckCharacterOfItalianNamesOnly) {
    const struct {
        QString codice, codice_iso;
        bool valido;
    } cases[] = {
        {"RSSMRA85T10A562S", "IT", true},  {"  rssmra85t10a562s ", "IT", true},
        {"RSSMRA85T10A562S", "it", true},                                     // only "IT" is checked
        {"anything at all", "FR", true},   {"RSSMRA85X10A562S", "IT", false}, // no such month
        {"RSSMRA85T35A562S", "IT", false}, {"RSSMRA85T45A562H", "IT", true},  // a woman born on the 5th
        {"RSSMRA85T10A56NS", "IT", false},                                    // an omocode
        {"12345678903", "IT", true},       {"123456789031", "IT", true}, // what follows the eleventh digit is ignored
        {"1234567890", "IT", false},       {"IT12345678903", "IT", false},
        {"1234567890A", "IT", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controllo_codice_fiscale(c.codice, false, c.codice_iso), c.valido) << c.codice.toStdString();
}

TEST(FiscalCodes, AWrongCheckCharacterIsAnnounced) {
    User user;
    user.expect_message("il carattere di controllo del codice fiscale deve essere: S");
    EXPECT_FALSE(controllo_codice_fiscale("RSSMRA85T10A562K", true, "IT"));
    user.expect_message("la cifra di controllo della partita iva deve essere: 3");
    EXPECT_FALSE(controllo_codice_fiscale("12345678904", true, "IT"));
    // Failures of form are silent.
    EXPECT_FALSE(controllo_codice_fiscale("RSSMRA85T99A562S", true, "IT"));
    EXPECT_FALSE(controllo_codice_fiscale("1234567890", true, "IT"));
}

// An independent implementation judges generated codes, valid and spoiled. It also checks what the suite does not
// (real dates, the VAT number's office), so the generator keeps to values on which the two rules agree.
TEST(FiscalCodes, AgreeWithAnIndependentCheckOnGeneratedCodes) {
    QRandomGenerator random(20261228);
    const auto pick = [&](const QString& characters) { return characters[random.bounded(characters.size())]; };
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", digits = "0123456789", months = "ABCDEHLMPRST";

    QStringList codes;
    for (int i = 0; i < 400; ++i) {
        QString code;
        if (i % 2 == 0) {
            for (int j = 0; j < 6; ++j)
                code += pick(letters);
            code += pick(digits) + QString(pick(digits)) + pick(months);
            const int day = 1 + random.bounded(28) + (random.bounded(2) ? 40 : 0);
            code += QString::number(day).rightJustified(2, '0') + pick(letters);
            for (int j = 0; j < 3; ++j)
                code += pick(digits);
            code += carattere_controllo_codice_fiscale(code);
        } else {
            code = QString::number(1 + random.bounded(9));
            for (int j = 0; j < 6; ++j)
                code += pick(digits);
            code += QString::number(1 + random.bounded(100)).rightJustified(3, '0');
            for (const QChar check : digits) {
                if (controllo_partita_iva(code.left(10) + check, false)) {
                    code = code.left(10) + check;
                    break;
                }
            }
        }
        // A third of them get one character changed.
        if (random.bounded(3) == 0) {
            const int at = random.bounded(code.size());
            code[at] = code[at].isDigit() ? pick(digits) : pick(letters);
        }
        codes << code;
    }

    const QStringList theirs = python("from stdnum.it import codicefiscale, iva\n"
                                      "for code in sys.argv[1:]:\n"
                                      "    check = codicefiscale if len(code) == 16 else iva\n"
                                      "    print('si' if check.is_valid(code) else 'no')",
                                      codes)
                                   .split('\n');
    ASSERT_EQ(theirs.size(), codes.size());
    int failed = 0;
    for (int i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(controllo_codice_fiscale(codes[i], false, "IT") ? "si" : "no", theirs[i]) << codes[i].toStdString();
        failed += theirs[i] == "no";
    }
    EXPECT_GT(failed, 40);
}

} // namespace
} // namespace zt::test
