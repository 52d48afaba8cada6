#include "bench/kit/benchmark.h"
#include "tests/kit/company/company.h"
#include "tests/kit/paper/paper.h"
#include "warehouse/etichette.h"
#include "warehouse/report_etichette.h"

using namespace zt;

namespace {

/// Articles A00001 ... with a list price and no picture.
void add_articles(int count) {
    for (int first = 1; first <= count; first += 500) {
        QStringList articles, prices;
        for (int n = first; n < first + 500 && n <= count; ++n) {
            const QString code = QString("A%1").arg(n, 5, 10, QChar('0'));
            articles << QString("('%1', 'Articolo %1', 'PZ', '22', '22', '0', '0', '0', '0', '0', '0', '0', '0', '0', "
                                "'0', '0')")
                            .arg(code);
            prices << QString("('%1', 'BASE', '2000-01-01', '2999-12-31', %2)").arg(code).arg(n % 90 + 1.5);
        }
        ARC.arcdit.send("insert into art (codice, descrizione1, tum_codice, tiv_codice_vendite, tiv_codice_acquisti, "
                        "tub_codice, tcm_codice, tgm_codice, tca_codice, taq_codice, ts3_codice, tp2_codice, "
                        "tsa_codice, tin_codice, tni_codice, taa_codice) values " +
                        articles.join(','));
        ARC.arcdit.send("insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo) values " +
                        prices.join(','));
    }
}

/// Three labels of each of the first `count` articles, written and printed to PDF with the standard template.
void print_labels(const test::Company& company, int count) {
    {
        foglio_etichette foglio(
            {.tlv_codice = "BASE", .data_riferimento = today(), .con_iva = true, .formato_display = ",0.00;-,0.00;#"});
        for (int n = 1; n <= count; ++n)
            foglio.scrivi({.art_codice = QString("A%1").arg(n, 5, 10, QChar('0')), .numero = 3});
        foglio.chiudi();
    }
    auto rows = ARC.arcdit.select("select t.* from arc_ordinamento.etiart t where t.utn_codice = @utn_codice "
                                  "order by t.codice");
    const report::Pipelines pipelines{{"etichette", &rows}};
    report::Report sheet(pipelines);
    report_etichette labels(sheet, rows);
    labels.formato_display = ",0.00;-,0.00;#";
    sheet.load_template(company.home("report/ETIART_STANDARD.RTM"));
    sheet.pipeline = "etichette";
    sheet.device = report::Device::pdf;
    sheet.file_name = company.home("etichette.pdf");
    sheet.print();
}

} // namespace

ZT_BENCHMARK(labels_sheet, 12) {
    const test::Company company;
    test::install_templates();
    add_articles(20'000);
    return bench::compare([&] { print_labels(company, 20'000); }, [&] { print_labels(company, 2'000); }, 1);
}
