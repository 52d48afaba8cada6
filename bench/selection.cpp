#include "bench/kit/bare.h"
#include "bench/kit/benchmark.h"
#include "selection/filtri.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"

namespace zt {
namespace {

constexpr int customers = 100'000;
constexpr int listed = 500;

/// A company with that many customers in ten zones, one in twenty obsolete.
class Customers : public test::Company {
public:
    Customers() {
        const qint64 model = test::add_customer(ARC.arcdit, "MODELLO");
        QStringList copied;
        for (const sql::Column& column : ARC.arcdit.fetch("select * from cli limit 0").columns)
            if (!QStringList{"id", "codice", "tzo_codice", "obsoleto"}.contains(column.name))
                copied << sql::quote_name(column.name);
        // Triggers would only slow the filling down.
        TMyConnection_zt administrator(settings());
        for (const auto& trigger : administrator.select("show triggers like 'cli'"))
            administrator.send("drop trigger " + sql::quote_name(trigger.field(0).text()));
        administrator.execute("create table modello engine = MyISAM as select * from cli where id = :id", model);
        execute(QString("insert into cli (codice, tzo_codice, obsoleto, %1) "
                        "select lpad(seq, 8, '0'), concat('Z', seq % 10), if(seq % 20 = 0, 'si', 'no'), %1 "
                        "from modello, seq_1_to_%2")
                    .arg(copied.join(", "))
                    .arg(customers));
        execute("analyze table cli");
    }
};

} // namespace

ZT_BENCHMARK(selection_filter, 1.5) {
    Customers company;
    bench::Bare bare{ARC.arcdit};
    selezione_archivio chosen;
    QStringList codes;
    for (int n = 1; n <= listed; ++n)
        codes << QString::number(n * (customers / listed) - 7).rightJustified(8, '0');
    chosen["cli_codice"] = {.modo = modo_selezione::in_elenco, .lista = codes};
    chosen["cli_tzo_codice"] = {.modo = modo_selezione::incluso_in, .da = "Z2", .a = "Z5"};
    chosen.spunte["escludi_obsoleti"] = true;
    const QString select = "select cli.codice, cli.descrizione1, cli.tzo_codice from cli\nwhere 1=1";

    QStringList literals;
    for (const QString& code : codes)
        literals << sql::quote(code);
    const std::string by_hand = (select + "\nand cli.codice in (" + literals.join(", ") +
                                 ")\nand cli.tzo_codice between 'Z2' and 'Z5'\nand cli.obsoleto = 'no'")
                                    .toStdString();
    TMyQuery_zt query(ARC.arcdit);
    query.set_sql(select);
    filtro_clienti(query, chosen);
    query.open();
    if (query.record_count() != bare.run(by_hand) || query.record_count() == 0)
        throw std::runtime_error("the filter and the statement by hand select different customers");
    // A few milliseconds each: the best of many rounds keeps a busy machine's noise out of the figure.
    return bench::compare(
        [&] {
            query.set_sql(select);
            filtro_clienti(query, chosen);
            query.open();
        },
        [&] { bare.run(by_hand); }, 15);
}

} // namespace zt
