#include "bench/kit/benchmark.h"
#include "core/sessione.h"
#include "production/GGDATCONFAS.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <algorithm>

using namespace zt;

namespace {

constexpr int phases_per_order = 8, runs = 3;

/// Phase codes F1 to F8 of 8 hours a day skipping weekends, in minutes, and the calendar of two years from today.
void add_master() {
    test::Company::set_company("um_datconfas", "minuti");
    ARC.arcdit.send_batch(R"(
        delete from gio;
        insert into gio (giorno, giorno_settimana)
            select curdate() + interval seq day, dayofweek(curdate() + interval seq day) from seq_0_to_730;
        insert into fas (codice, descrizione, ore_giornaliere, tipo_operazione, specifica_tum, ignora_sabato,
            ignora_domenica)
            select concat('F', seq), concat('Fase ', seq), 8, 'globale', 'minuti', 'si', 'si' from seq_1_to_8)");
    test::add_article(ARC.arcdit, "FIN");
}

/// `count` orders following their phases, due in two years, each of 8 phases of 2 hours, one of each code, with
/// nothing planned: at 4 phases a code a day, 500 orders take some 130 working days.
void add_orders(int count) {
    ARC.arcdit.send_batch("delete from opcdatfas; delete from opc; delete from opt");
    ARC.arcdit.execute(
        "insert into opt (progressivo, numero_documento, data_documento, art_codice, quantita, top_codice,"
        " avanzamento_fasi, priorita, data_consegna) select seq, seq, curdate(), 'FIN', 10, 'ORDP', 'si',"
        " seq % 3, curdate() + interval 2 year from seq_1_to_" +
        QString::number(count));
    ARC.arcdit.send("insert into opc (progressivo, sequenza, fas_codice, quantita, situazione)"
                    " select opt.progressivo, concat('0', f.seq, '0'), concat('F', f.seq), 120, 'inserita'"
                    " from opt join seq_1_to_" +
                    QString::number(phases_per_order) + " f order by opt.progressivo, f.seq");
    ARC.arcdit.send("analyze table opt, opc, opcdatfas");
}

/// The best of the runs of "Conferma" and "aggiorna fasi" on `count` orders.
double schedule(test::User& user, int count) {
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        add_orders(count);
        user.open<TDATCONFAS>();
        best = std::min(best, bench::seconds([&] {
                            user.click("v_conferma")
                                .expect_message(
                                    QString("aggiornata la pianificazione di %1 fasi").arg(count * phases_per_order))
                                .click("v_aggiorna");
                        }));
        if (test::Company::count("opcdatfas") != count * phases_per_order)
            throw Error("la pianificazione non ha memorizzato ogni fase");
    }
    return best;
}

} // namespace

ZT_BENCHMARK(schedule_growth, 15) {
    const test::Company company;
    add_master();
    test::User user;
    const double few = schedule(user, 50);
    const double many = schedule(user, 500);
    return {.seconds = many, .reference_seconds = few};
}
