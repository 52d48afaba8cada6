#include "bench/kit/benchmark.h"
#include "bench/kit/movements.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "warehouse/GGGESMOV.h"

#include <algorithm>

using namespace zt;

namespace {

/// A load of `rows` rows of article A, written through the triggers as the form would.
int add_movement(int rows) {
    const int progressivo = setta_valore_generatore(ARC.arcdit, "MMT_PROGRESSIVO");
    test::Company::insert("mmt", {{"progressivo", progressivo},
                                  {"tmo_codice", "ACQ"},
                                  {"tma_codice", "SEDE"},
                                  {"data_registrazione", today()},
                                  {"ese_codice", sessione.esercizio_corrente},
                                  {"tva_codice", "EURO"},
                                  {"cambio", 1}});
    for (int first = 1; first <= rows; first += 500) {
        QStringList values;
        for (int row = first; row < first + 500 && row <= rows; ++row)
            values << QString("(%1, %2, 'A', 'SEDE', 2, 2, 5, 10, 10, 'normale')").arg(progressivo).arg(row);
        ARC.arcdit.send("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_entrate, "
                        "prezzo, importo, importo_euro, tipo_movimento) values " +
                        values.join(','));
    }
    return progressivo;
}

/// The best time of storing one more row of that movement from the keyboard, until the window is painted again.
double row_entry(test::User& user, int progressivo) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        auto& form = user.open<TGESMOV>();
        user.type(QString::number(progressivo)).press("Ctrl+Enter Ctrl+Enter");
        user.press("Ins").enter("A");
        user.fill("v_quantita", "3").fill("v_prezzo", "4");
        best = std::min(best, bench::seconds([&] { user.press("Ctrl+Enter").screenshot("row_entry"); }));
        if (user.focus() != "v_griglia_righe")
            throw Error("the row was not stored");
        user.press("Esc");
        form.Close();
    }
    return best;
}

} // namespace

ZT_BENCHMARK(row_entry, 3) {
    const test::Company company;
    test::add_article(ARC.arcdit, "A");
    const int grande = add_movement(1000);
    const int piccolo = add_movement(10);
    test::User user;
    return {.seconds = row_entry(user, grande), .reference_seconds = row_entry(user, piccolo)};
}

namespace {

/// The best time of opening the form, until it is painted with the focus on the code.
double form_open(test::User& user) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        TGESMOV* form = nullptr;
        best = std::min(best, bench::seconds([&] {
                            form = &user.open<TGESMOV>();
                            user.screenshot("form_open");
                        }));
        if (user.focus() != "v_progressivo")
            throw Error("the form did not open on its code");
        form->Close();
    }
    return best;
}

} // namespace

ZT_BENCHMARK(form_open, 1.5) {
    double demo = 0;
    {
        const test::Company company({.stage = test::Stage::samples});
        test::User user;
        demo = form_open(user);
    }
    const test::Company company;
    test::add_article(ARC.arcdit, "A");
    bench::add_movements(company, 1'000'000, "A");
    if (test::Company::count("mmr") != 1'000'000)
        throw Error("the movement rows were not all written");
    test::User user;
    return {.seconds = form_open(user), .reference_seconds = demo};
}
