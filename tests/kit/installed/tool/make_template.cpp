// make_template [STAGE [DAY]]: prints the cached data folder of a `test::Stage`, given by number, building what is
// missing, as on DAY ("2026-12-31", today by default).

#include "install/upgrade/aggiornamento.h"
#include "install/upgrade/avanzamento.h"
#include "install/upgrade/dati_standard.h"
#include "install/upgrade/diritti/account_utente.h"
#include "install/upgrade/ditta_demo.h"
#include "install/upgrade/nuova_ditta.h"
#include "platform/base/date.h"
#include "platform/io/files.h"
#include "tests/kit/database/server.h"
#include "tests/kit/installed/installed.h"
#include "tests/kit/installed/scripts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>

#include <iostream>

namespace zt::test {
namespace {

class Log : public Avanzamento {
public:
    void archivio(const QString& testo) override { step = testo; }

    QString step;
};

/// What a stage is built with: a server on a copy of the stage before.
struct Site {
    Connessioni connessioni;
    Log& log;
    QTemporaryDir installation;

    QString exe() const { return installation.filePath("exe"); }
};

void build_release_10_00(Site& site) {
    crea_database_demo(site.connessioni, site.log);
}

void build_structure(Site& site) {
    Aggiornamento upgrade(site.connessioni,
                          {.cartella_installazione = site.exe(),
                           .trigger_stored = OperazioneOggetti::cancella_tutti,
                           .foreign = OperazioneOggetti::cancella_tutti},
                          site.log);
    QDir().mkpath(site.exe());
    upgrade.esegui_release();
}

void build_objects(Site& site) {
    copy_scripts(ZT_ARCHIVE_FOLDER, site.installation.path());
    Connessioni& connessioni = site.connessioni;
    connessioni.nome_database_ditta("DEMO");
    for (const auto& [connessione, archivio] : {std::pair{&connessioni.arc, Oggetti::Archivio::sistema},
                                                std::pair{&connessioni.arcdit, Oggetti::Archivio::ditta}}) {
        constexpr auto all = OperazioneOggetti::cancella_e_ricrea_tutti;
        Schema schema(*connessione, connessioni.arc, site.log);
        Oggetti oggetti(schema, archivio, site.exe());
        oggetti.cancella(all, all);
        oggetti.crea(all, all);
    }
}

void build_company(Site& site) {
    copy_scripts(ZT_ARCHIVE_FOLDER "/exe", site.exe());
    Schema sistema(site.connessioni.arc, site.connessioni.arc, site.log);
    carica_dati_standard(sistema, site.exe());
    carica_ditta_demo(site.connessioni, ZT_DEMO_FOLDER, DatiDemo::impianto);
    site.connessioni.arc.send("create user DEMO@'%'");
    assegna_diritti_utente(site.connessioni.arc, "DEMO");
}

void build_samples(Site& site) {
    carica_ditta_demo(site.connessioni, ZT_DEMO_FOLDER, DatiDemo::esempi);
    copy_scripts(ZT_ARCHIVE_FOLDER, site.installation.path());
    site.connessioni.nome_database_ditta("DEMO");
    crea_database_ditta(site.connessioni, ditta_collegata_demo, site.exe(), site.log);
    carica_ditta_demo(site.connessioni, ZT_DEMO_FOLDER, DatiDemo::collegata);
}

/// The names and contents of the files below a folder whose relative paths match.
QByteArray contents(const QString& folder, const QString& pattern = {}) {
    QByteArray all;
    for (const QString& file : files_below(folder).filter(QRegularExpression(pattern)))
        all += file.toUtf8() + '\0' + io::read_file(folder + '/' + file) + '\0';
    return all;
}

struct Recipe {
    const char* name;
    void (*build)(Site&);
    /// Besides those of the stages before.
    QByteArray (*sources)();
};

/// In the order of `Stage`.
const std::array<Recipe, 5> recipes{{
    {"release-10.00", build_release_10_00,
     [] { return io::read_file(ZT_CODE_FILE) + contents(":/structure", "^base/|^[^/]+$"); }},
    {"structure", build_structure, [] { return contents(":/structure"); }},
    {"objects", build_objects, [] { return contents(ZT_ARCHIVE_FOLDER, R"(_mysql/.*\.sql$)"); }},
    {"company", build_company,
     []() -> QByteArray {
         return contents(ZT_ARCHIVE_FOLDER "/exe", R"(\.sql$)") + contents(ZT_DEMO_FOLDER "/impianto") +
                QByteArray::number(today().year());
     }},
    // The demo's documents of the day are dated the day the template is made: another day needs another template.
    {"samples", build_samples,
     [] {
         return contents(ZT_DEMO_FOLDER "/esempi") + contents(ZT_DEMO_FOLDER "/collegata") + today().iso().toUtf8();
     }},
}};

void build(const Recipe& recipe, const QString& previous, const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    copy_folder(previous, folder);
    Server server(Server::InPlace{}, folder);
    Log log;
    try {
        Site site{Connessioni(server.settings()), log, {}};
        recipe.build(site);
    } catch (const Error& error) {
        throw Error(QString("stage %1, last step \"%2\": %3").arg(recipe.name, log.step, error.message()));
    }
    server.stop();
    std::cerr << "built " << recipe.name << " in " << timer.elapsed() << " ms\n";
}

QString make_template(std::size_t last_stage) {
    QString folder = empty_data_folder();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QFileInfo(folder).fileName().toUtf8());
    for (std::size_t stage = 0; stage <= last_stage; ++stage) {
        const Recipe& recipe = recipes.at(stage);
        hash.addData(recipe.sources());
        folder = cached_folder(QString("%1-%2").arg(recipe.name, hash.result().toHex().left(16)),
                               [&](const QString& target) { build(recipe, folder, target); });
    }
    return folder;
}

} // namespace
} // namespace zt::test

int main(int argc, char** argv) {
    qputenv("ZT_DISPOSABLE_DATA", "1");
    const QCoreApplication application(argc, argv);
    try {
        const auto stage = argc > 1 ? std::stoul(argv[1]) : static_cast<std::size_t>(zt::test::Stage::company);
        const auto day = argc > 2 ? zt::Date::parse(QString::fromUtf8(argv[2])) : zt::today();
        if (!day)
            throw zt::Error(QString("not a day: ") + argv[2]);
        const zt::FixedClock clock(zt::DateTime(*day, zt::now().time().hour(), zt::now().time().minute()));
        std::cout << qPrintable(zt::test::make_template(stage)) << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
