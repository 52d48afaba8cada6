#include "bench/kit/benchmark.h"
#include "tests/kit/company/company.h"
#include "tests/kit/maintenance/locations_form.h"

using namespace zt;

namespace {

constexpr int steps = 150;

void add_locations(int first, int last) {
    ARC.arcdit.execute(QString("insert into tub (codice, descrizione) "
                               "select concat('U', lpad(seq, 7, '0')), concat('ubicazione ', seq) from seq_%1_to_%2")
                           .arg(first)
                           .arg(last));
}

/// The best time of a run of PgDn presses that starts on that location.
double step_from(int location) {
    const auto form = ui::create<test::TGESTUB>();
    form->Show();
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < 15; ++round) {
        form->tabella.open(QString::asprintf("U%07d", location));
        best = std::min(best, bench::seconds([&] {
                            for (int step = 0; step < steps; ++step)
                                form->simulate_key(Qt::Key_PageDown);
                        }));
        if (form->tabella["codice"] != QString::asprintf("U%07d", location + steps))
            throw Error("the form did not move");
    }
    return best;
}

} // namespace

ZT_BENCHMARK(archive_step, 1.5) {
    const test::Company company;
    add_locations(1, 200);
    const double small = step_from(1);
    add_locations(201, 200'000);
    return {.seconds = step_from(100'000), .reference_seconds = small};
}
