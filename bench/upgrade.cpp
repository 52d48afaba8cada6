#include "bench/kit/benchmark.h"
#include "bench/kit/recording.h"
#include "install/upgrade/aggiornamento.h"
#include "tests/kit/database/server.h"
#include "tests/kit/installed/installed.h"

#include <QDir>

namespace {

using namespace zt;

/// A server on a template, and an installation folder without scripts.
struct Site {
    explicit Site(test::Stage stage) : server(test::installed_folder(stage)) { QDir().mkpath(folder.filePath("exe")); }

    void upgrade(OperazioneOggetti option) {
        Avanzamento silence;
        Aggiornamento(connessioni,
                      {.cartella_installazione = folder.filePath("exe"), .trigger_stored = option, .foreign = option},
                      silence)
            .esegui_release();
    }

    test::Server server;
    Connessioni connessioni{server.settings()};
    QTemporaryDir folder;
};

/// 100,000 rows in each of the tables that a replay works on most. The triggers would only slow the loading.
void fill_company(Site& site) {
    TMyConnection_zt& arcdit = site.connessioni.arcdit;
    site.connessioni.nome_database_ditta("DEMO");
    arcdit.send_batch("insert into fvt (progressivo, numero_documento, data_documento)"
                      "  select seq, seq, '2026-01-01' + interval seq % 365 day from seq_1_to_100000;"
                      "insert into pnt (progressivo, numero_documento, tipo_documento_iva)"
                      "  select seq, seq, if(seq % 2, 'acquisti', 'vendite') from seq_1_to_100000;"
                      "insert into opr (progressivo, riga) select seq div 10, seq % 10 + 1 from seq_1_to_100000;"
                      "insert into mmr (progressivo, riga) select seq div 10, seq % 10 + 1 from seq_1_to_100000");
    arcdit.disconnect();
}

} // namespace

ZT_BENCHMARK(upgrade_first, 1.3) {
    bench::Recording recording;
    Site site(test::Stage::release_10_00);
    test::unpack_scripts(site.folder.path());
    for (TMyConnection_zt* connection : {&site.connessioni.arc, &site.connessioni.arcsor, &site.connessioni.arcdit})
        recording.watch(*connection);
    const double seconds = bench::seconds([&] { site.upgrade(OperazioneOggetti::cancella_e_ricrea_tutti); });
    const Site untouched(test::Stage::release_10_00);
    return {seconds, bench::seconds([&] { recording.send_bare(untouched.server.settings()); })};
}

ZT_BENCHMARK(upgrade_replay, 3) {
    Site full(test::Stage::structure);
    Site empty(test::Stage::structure);
    fill_company(full);
    // The first round converts the rows just loaded; the second is a replay.
    return bench::compare([&] { full.upgrade(OperazioneOggetti::aggiornamento); },
                          [&] { empty.upgrade(OperazioneOggetti::aggiornamento); }, 2);
}
