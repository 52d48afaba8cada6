#include "bench/kit/bare.h"
#include "bench/kit/benchmark.h"
#include "lookup/GGVIS.h"
#include "lookup/GGVIS20.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"
#include "tests/kit/user/user.h"

namespace zt {
namespace {

/// A company with that many articles, and a user at its lookup of articles.
class Articles : public test::Company {
public:
    explicit Articles(int count) {
        set_user("filtro_visarc_iniziale", "no");
        const qint64 model = test::add_article(ARC.arcdit, "MODELLO");
        QStringList copied;
        for (const sql::Column& column : ARC.arcdit.fetch("select * from art limit 0").columns)
            if (!QStringList{"id", "codice", "descrizione1", "descrizione2"}.contains(column.name))
                copied << sql::quote_name(column.name);
        // Triggers would only slow the filling down.
        TMyConnection_zt administrator(settings());
        for (const auto& trigger : administrator.select("show triggers like 'art'"))
            administrator.send("drop trigger " + sql::quote_name(trigger.field(0).text()));
        administrator.execute("create table modello engine = MyISAM as select * from art where id = :id", model);
        execute(
            QString("insert into art (codice, descrizione1, descrizione2, %1) "
                    "select concat('A', lpad(seq, 7, '0')), "
                    "concat(elt(1 + seq % 5, 'Vite', 'Dado', 'Rondella', 'Bullone', 'Staffa'), ' ', "
                    "elt(1 + seq % 7, 'inox', 'zincata', 'ottone', 'brunita', 'nylon', 'acciaio', 'qualità extra'), "
                    "' M', crc32(seq) % 9973), concat('confezione da ', seq % 500), %1 from modello, seq_2_to_%2")
                .arg(copied.join(", "))
                .arg(count));
    }

    /// Opens a lookup and paints its first screen.
    template <class Window>
    ui::FormPtr<Window> open() {
        auto window = ui::create<Window>();
        window->databasename = &ARC.arcdit;
        window->nomelookup = "ART";
        window->lista_multiselezione = &chosen_;
        sessione.risultato_lookup = "";
        window->Show();
        ui::process_events();
        return window;
    }

    /// The opening against the bare statement, and the memory that the open window holds against its result.
    template <class Window>
    bench::Timing time_opening() {
        std::vector<ui::FormPtr<Window>> windows;
        const double heap_before = bench::heap_bytes();
        windows.push_back(open<Window>());
        const double held = bench::heap_bytes() - heap_before;
        const std::string statement = windows.back()->query.sql().toStdString();
        bench::check("memory_ratio", held / bare.result_bytes(statement), 3);
        return bench::compare([&] { windows.push_back(open<Window>()); }, [&] { bare.run(statement); });
    }

    test::User user;
    bench::Bare bare{ARC.arcdit};

private:
    QStringList chosen_;
};

} // namespace

ZT_BENCHMARK(lookup_20k, 3) {
    Articles articles(20'000);
    const auto vis = articles.open<TVISINH>();
    articles.user.click_title(vis->v_griglia, 1).type("inox").press("F4");
    const std::string statement = vis->query.sql().toStdString();
    return bench::compare(
        [&] {
            vis->find("v_filtro")->set_focus();
            articles.user.press("Enter");
            ui::process_events();
        },
        [&] { articles.bare.run(statement); });
}

ZT_BENCHMARK(lookup_open, 1.5) {
    Articles articles(200'000);
    return bench::slower(articles.time_opening<TVISINH>(), articles.time_opening<TVIS20INH>());
}

ZT_BENCHMARK(lookup_filter, 2) {
    Articles articles(200'000);
    const auto vis = articles.open<TVIS20INH>();
    const std::string statement = vis->query.sql().toStdString();
    const auto fetch = [&] { articles.bare.run(statement); };

    const bench::Timing filter = bench::compare([&] { articles.user.type("ottone m1").press("Enter"); }, fetch);
    articles.user.press("F6");
    const bench::Timing sort = bench::compare(
        [&] {
            vis->cx_griglia.rearrange(
                [](grid::Arrangement& a) { a.sort_by("descrizione", grid::Arrangement::SortAction::replace); });
            ui::process_events();
        },
        fetch);
    return bench::slower(filter, sort);
}

} // namespace zt
