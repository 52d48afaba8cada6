#include "bench/kit/benchmark.h"
#include "bench/kit/recording.h"
#include "install/prima_installazione.h"
#include "install/upgrade/avanzamento.h"
#include "platform/sql/embedded.h"
#include "programs/archive/archive.h"
#include "tests/kit/database/server.h"

using namespace zt;

namespace {

/// The statements of a first installation, less those of the demo data. A process has one embedded server, which the
/// reference needs, so they are taken from an installation on a server.
void record_installation(bench::Recording& recording, const QString& folder) {
    qputenv("ZT_DISPOSABLE_DATA", "1");
    const test::Server server;
    qunsetenv("ZT_DISPOSABLE_DATA");
    const auto watch = [&](Connessioni& connessioni) {
        for (TMyConnection_zt* connection : {&connessioni.arc, &connessioni.arcsor, &connessioni.arcdit})
            recording.watch(*connection);
    };
    Avanzamento silence;
    installa({.cartella = folder,
              .archivio = archivio_installazione(),
              .demo = archivio_demo(),
              .server = server.settings(),
              .password_utente = "prova",
              .osserva = watch},
             silence);
}

} // namespace

ZT_BENCHMARK(first_install, 1.5) {
    const QTemporaryDir scratch;
    bench::Recording recording;
    record_installation(recording, scratch.filePath("recorded"));

    const auto install = [&] {
        qputenv("ZT_HOME", scratch.filePath("zetra").toUtf8());
        QProcess program;
        program.start(QCoreApplication::applicationDirPath() + "/first_install");
        if (!program.waitForFinished(-1) || program.exitCode() != 0)
            throw Error(program.readAllStandardError());
    };
    const auto bare = [&] {
        const sql::ConnectionSettings embedded{.user = "root", .embedded_folder = scratch.filePath("bare")};
        sql::embedded::create_folder(embedded.embedded_folder);
        sql::Connection(embedded).send_batch(
            "create database arc; create database arc_ordinamento; create database arc_demo");
        recording.send_bare(embedded);
        sql::embedded::stop();
    };
    return bench::compare(install, bare, 1);
}
