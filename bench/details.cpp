#include "bench/kit/benchmark.h"
#include "forms/details/GGCARCNF.h"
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

/// A product of that many components on five equal levels, each under one of the level above; the leaves are on the
/// base list.
void add_product(const QString& product, int components) {
    test::add_article(ARC.arcdit, product);
    for (int component = 1; component <= components; ++component)
        test::add_article(ARC.arcdit, product + QString::number(component));
    ARC.arcdit.send_batch(QString(R"(
        insert into dsb (art_codice_padre, sequenza, art_codice_figlio, quantita, data_inizio, data_fine)
        select if(seq <= %3, '%1', concat('%1', cast(seq as signed) - %3)), seq, concat('%1', seq), 1.5,
            '2000-01-01', '2999-12-31' from seq_1_to_%2;
        insert into lsv (tlv_codice, art_codice, prezzo, data_inizio, data_fine)
        select 'BASE', concat('%1', seq), 2, '2000-01-01', '2999-12-31' from seq_1_to_%2;
        analyze table art, dsb, lsv;)")
                              .arg(product)
                              .arg(components)
                              .arg(components / 5));
}

/// Opens a new configuration of the product and closes it once it is filled and totalled.
void configure(test::User& user, const QString& product, int leaves) {
    static int configuration = 0;
    auto form = ui::create<TCARCNF>();
    form->codice = Variant::List{++configuration};
    form->documento = {.cli_codice = "K",
                       .tlv_codice = "BASE",
                       .tva_codice = "EURO",
                       .data_documento = today(),
                       .tma_codice = "SEDE",
                       .tipo_prezzo = "listino vendita",
                       .art_codice = product};
    user.open(std::move(form));
    user.press("Esc");
    if (test::Company::count("cnf where configurazione = " + QString::number(configuration)) != leaves)
        throw Error("the configuration was not filled");
}

} // namespace

ZT_BENCHMARK(configuration_growth, 15) {
    const test::Company company;
    test::add_customer(ARC.arcdit, "K");
    add_product("BIG", 500);
    add_product("SMALL", 50);
    test::User user;
    return bench::compare([&] { configure(user, "BIG", 100); }, [&] { configure(user, "SMALL", 10); });
}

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
