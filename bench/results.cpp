#include "bench/kit/bare.h"
#include "bench/kit/benchmark.h"
#include "core/finestre.h"
#include "platform/grid/pivot_grid.h"
#include "results/GGVISESEGUI.h"
#include "results/finestra_query.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt {
namespace {

/// A company with that many rows of a query program's result, and the result grid over them.
class Results : public test::Company {
public:
    explicit Results(int count) {
        as_administrator(
            "create table risultato (id int auto_increment primary key, progressivo int, cliente varchar(10), "
            "zona varchar(10), descrizione varchar(40), data_documento date, quantita decimal(12, 3), "
            "importo decimal(12, 2))");
        execute(QString("insert into risultato (progressivo, cliente, zona, descrizione, data_documento, quantita, "
                        "importo) select seq, concat('C', lpad(seq % 500, 5, '0')), concat('Z', seq % 20), "
                        "concat('riga numero ', seq), date_add('2026-01-01', interval seq % 365 day), seq % 97, "
                        "(seq % 1000) * 1.25 from seq_1_to_%1")
                    .arg(count));
        query.set_sql("select * from risultato order by progressivo");
    }

    /// The result grid opened and painted, as a query program opens it.
    ui::FormPtr<TVISESEGUI> open() {
        auto window = ui::create<TVISESEGUI>();
        window->query = &query;
        window->programma_base = window->cod_programma = "SITPROVA";
        window->descrizione_programma = "VISESEGUI prova";
        window->Show();
        ui::process_events();
        return window;
    }

    /// The pivot view of the grid's rows, crossed by customer and zone with the sum of the amounts, as its button
    /// opens it.
    static ui::FormPtr<> pivot(TVISESEGUI& window) {
        auto view = crea_finestra<finestra_query>("PIVOTQUERY");
        view->query_staquery = &window.query_vis;
        dynamic_cast<programma_eseguibile&>(*view.form).codice = window.cod_programma;
        view.form->Show();
        view.form->find<grid::PivotGrid>("v_griglia")->rearrange([](grid::PivotLayout& l) {
            l.move("v_griglia_cliente", grid::PivotArea::rows);
            l.move("v_griglia_zona", grid::PivotArea::columns);
            l.move("v_griglia_importo", grid::PivotArea::data);
        });
        ui::process_events();
        return std::move(view.form);
    }

    std::string statement() const { return query.sql().toStdString(); }

    TMyQuery_zt query{ARC.arcdit};
    test::User user;
    bench::Bare bare{ARC.arcdit};
};

} // namespace

ZT_BENCHMARK(query_grid, 3) {
    Results results(100'000);
    const auto fetch = [&] { results.bare.run(results.statement()); };
    const bench::Timing opening = bench::compare(
        [&] {
            auto window = results.open();
            ui::force_close(*window);
        },
        fetch);

    const auto window = results.open();
    bool by_zone = false;
    const bench::Timing grouping = bench::compare(
        [&] {
            by_zone = !by_zone;
            window->cx_griglia.rearrange([&](grid::Arrangement& a) { a.grouping = {by_zone ? "zona" : "cliente"}; });
            ui::process_events();
        },
        fetch);
    window->cx_griglia.rearrange([](grid::Arrangement& a) { a.grouping.clear(); });
    // The views stay open until the end, as each stays open until the user closes it.
    std::vector<ui::FormPtr<>> views;
    const bench::Timing crossing = bench::compare([&] { views.push_back(Results::pivot(*window)); }, fetch);
    return bench::slower(bench::slower(opening, grouping), crossing);
}

} // namespace zt
