#include "bench/kit/benchmark.h"
#include "core/arc.h"
#include "core/programmi.h"
#include "platform/report/print_dialog.h"
#include "tests/kit/company/company.h"
#include "tests/kit/paper/paper.h"
#include "tests/kit/user/user.h"

#include <QTemporaryDir>

using namespace zt;

namespace {

/// Articles E1 to E`last`, from E`first` on, priced on list BASE, with 3 pieces each in stock at SEDE and no pictures.
void add_stocked_articles(int first, int last) {
    ARC.arcdit.send_batch(QString(R"(
        insert into art (codice, descrizione1, tum_codice, tiv_codice_vendite, tiv_codice_acquisti, tub_codice, tcm_codice,
                         tgm_codice, tca_codice, taq_codice, ts3_codice, tp2_codice, tsa_codice, tin_codice, tni_codice,
                         taa_codice, tipo_articolo)
            select concat('E', seq), concat('Articolo ', seq), 'PZ', '22', '22', '0', '0', '0', '0', '0', '0', '0', '0',
                   '0', '0', '0', 'fiscale' from seq_%1_to_%2;
        insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo)
            select concat('E', seq), 'BASE', '2000-01-01', '2999-12-31', 1 + seq / 100 from seq_%1_to_%2;
        insert into mag (art_codice, tma_codice, esistenza, prezzo_carico)
            select concat('E', seq), 'SEDE', 3, 1 + seq / 200 from seq_%1_to_%2)")
                              .arg(first)
                              .arg(last));
}

/// Prints with the program, from the menu, the labels of the whole stock to a PDF; gives how many rows of labels it
/// wrote.
qint64 print_stock(test::User& user, const QString& pdf) {
    esegui_programma("ETIART", {}, false);
    user.fill("v_tlv_codice", "BASE").fill("v_selezione", "giacenza deposito").click("v_stampa");
    user.expect_form<report::PrintDialog>(
            [&](auto&) { user.click("to_file").fill("file_type", "PDF File").fill("file_name", pdf).click("ok"); })
        .click("v_conferma");
    user.close_window();
    return ARC.arcsor.value("select count(*) from etiart where utn_codice = :utente", sessione.utente_corrente)
        .integer();
}

} // namespace

ZT_BENCHMARK(labels_stock, 12) {
    const test::Company company;
    test::install_templates();
    test::Company::set_company("richiesta_filtri", "no");
    test::Company::set_company("etichetta_extra", "no");
    test::Company::set_company("colonne_etichette", 3);
    const QTemporaryDir folder;
    test::User user;
    user.allow_messages();

    const auto timed = [&](int articles, const QString& name) {
        double seconds = 0;
        qint64 rows = 0;
        seconds = bench::seconds([&] { rows = print_stock(user, folder.filePath(name)); });
        if (rows != articles)
            throw Error(QString("the program wrote %1 rows of labels for %2 articles").arg(rows).arg(articles));
        return seconds;
    };
    add_stocked_articles(1, 2000);
    // A first print, forgotten, so that the server and the program are as warm for the small stock as for the big.
    (void)timed(2000, "prova.pdf");
    const double small = timed(2000, "piccola.pdf");
    add_stocked_articles(2001, 20000);
    const double big = timed(20000, "grande.pdf");
    return {.seconds = big, .reference_seconds = small};
}
