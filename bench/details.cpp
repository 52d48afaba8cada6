#include "bench/kit/benchmark.h"
#include "forms/details/dettagli.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt {
namespace {

/// Generates that many serial numbers for a new row, by F9 in the form of that class.
void generate(test::User& user, const QString& form, int count) {
    static int row = 0;
    const QString prefix = QString("R%1-").arg(++row);
    const origine_riga origin{"movimenti magazzino", 1, row};
    const dati_lotti data{.art_codice = "A",
                          .tma_codice = "SEDE",
                          .tmo_codice = "ACQ",
                          .esistenza = "incrementa",
                          .data_registrazione = today(),
                          .quantita = static_cast<double>(count)};
    user.expect_form(form, [&] {
        user.expect_form("TCARLTM01", [&] {
            user.enter(prefix + "0001").enter(prefix + QString::number(count).rightJustified(4, '0')).press("Enter");
        });
        user.press("F9 Esc");
    });
    if (form == "TCARLTMINH")
        apri_lotti_riga(origin, data);
    else
        std::ignore = apri_matricole_riga(origin, data);
    if (test::Company::count("ltm where doc_riga_origine = " + QString::number(row)) != count)
        throw Error("the serial numbers were not all written");
}

} // namespace

ZT_BENCHMARK(serials_growth, 15) {
    const test::Company company;
    test::add_article(ARC.arcdit, "A", {{"lotti", "si"}, {"controllo_esistenza_lotto", "si"}});
    test::User user;
    const auto growth = [&](const QString& form) {
        return bench::compare([&] { generate(user, form, 1000); }, [&] { generate(user, form, 100); });
    };
    return bench::slower(growth("TCARLTM99INH"), growth("TCARLTMINH"));
}

} // namespace zt
