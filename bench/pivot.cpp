#include "bench/kit/bare.h"
#include "bench/kit/benchmark.h"
#include "core/finestre.h"
#include "core/programmi.h"
#include "platform/grid/pivot_grid.h"
#include "platform/ui/application.h"
#include "results/finestra_query.h"
#include "tests/kit/company/company.h"

namespace zt {
namespace {

constexpr auto righe = "select progressivo, cliente, zona, importo from righe_pivot order by progressivo";

/// The pivot view on the rows of a query program, crossed by customer and zone with the sum of the amounts.
ui::FormPtr<> pivot_by_two_fields(TMyQuery_zt& query) {
    auto view = crea_finestra<finestra_query>("PIVOTQUERY");
    view->query_staquery = &query;
    dynamic_cast<programma_eseguibile&>(*view.form).codice = "SITVEN";
    view.form->Show();
    view.form->find<grid::PivotGrid>("v_griglia")->rearrange([](grid::PivotLayout& l) {
        l.move("v_griglia_cliente", grid::PivotArea::rows);
        l.move("v_griglia_zona", grid::PivotArea::columns);
        l.move("v_griglia_importo", grid::PivotArea::data);
    });
    ui::process_events();
    return std::move(view.form);
}

} // namespace

ZT_BENCHMARK(pivot_grid, 3) {
    const test::Company company;
    test::Company::execute("create table righe_pivot (progressivo int primary key, cliente varchar(8), "
                           "zona varchar(4), importo decimal(12, 2))");
    test::Company::execute("insert into righe_pivot select seq, concat('C', lpad(seq % 2000, 5, '0')), "
                           "concat('Z', seq % 20), (seq % 1000) / 4 from seq_1_to_100000");
    TMyQuery_zt query(ARC.arcdit, righe);
    bench::Bare bare(ARC.arcdit);
    std::vector<ui::FormPtr<>> views;
    return bench::compare([&] { views.push_back(pivot_by_two_fields(query)); }, [&] { bare.run(righe); });
}

} // namespace zt
