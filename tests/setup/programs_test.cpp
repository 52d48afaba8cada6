// The real programs, on a real display.

#include "install/upgrade/ZZRELEASE.h"
#include "install/upgrade/avanzamento.h"
#include "install/upgrade/base.h"
#include "install/upgrade/ditta_demo.h"
#include "tests/kit/desktop/desktop.h"
#include "tests/kit/installed/scripts.h"
#include "tests/setup/home.h"

#include <QCoreApplication>

namespace zt::test {
namespace {

QString built(const QString& program) {
    return QCoreApplication::applicationDirPath() + '/' + program;
}

class WholeUpdate : public testing::TestWithParam<std::string>, protected OldHome {
protected:
    WholeUpdate() : OldHome(Stage::release_10_00) {
        Connessioni connessioni(server->settings());
        Avanzamento silence;
        crea_database_base_ditta(connessioni, "DEMO_storico", silence);
        db.send_batch("insert into dit (codice) values ('BETA');"
                      "insert into prg (codice, record_standard) values ('MIO', 'no'), ('OLD', 'si')");
        if (embedded)
            configure("server=embedded");
    }

    /// The embedded server needs the folder to itself.
    void as_user(const std::function<void()>& work) {
        if (embedded)
            server->stop();
        work();
        EXPECT_EQ(desktop.finish(), 0);
        if (embedded)
            server->start();
    }

    void run_setup() {
        io::copy_file(built("setup"), path("exe/setup"));
        desktop.start(path("exe/setup"));
        if (!embedded)
            desktop.wait_for("Accesso database").enter("admin").enter("segreta").press("Return");
        desktop.wait_for("Versione installata: 10.00.00").press("Return").answer("Informazione").answer("Conferma");
        desktop.answer("Attenzione");
        if (!embedded)
            desktop.answer("Informazione"); // the passwords are reset
        desktop.wait_for("Aggiornamento struttura tabelle").screenshot("upgrade");
        if (!embedded)
            desktop.answer("Informazione"); // what it gave the suite's account or narrowed
        desktop.answer("Informazione").answer("Informazione");
    }

    const bool embedded = GetParam() == "embedded";
    Desktop desktop;
};
INSTANTIATE_TEST_SUITE_P(On, WholeUpdate, testing::Values("server", "embedded"), [](auto& info) { return info.param; });

TEST_P(WholeUpdate, BringsRelease1000UpToDateAndTheNewProgramLogsIn) {
    as_user([&] { run_setup(); });
    EXPECT_EQ(db.value("select concat_ws('|', versione, utn_codice_manutenzione, versione_aggiornamento) from ggg"),
              "10.10||0");
    EXPECT_EQ(registered_release(), "10.10.00");
    EXPECT_EQ(io::read_text(path("exe/ZT_10_00_00")), "old program");
    EXPECT_EQ(files_below(folder.path(), "+*") + files_below(path("exe"), "*.sql") + files_below(path("exe"), "*.zip"),
              QStringList());
    EXPECT_EQ(db.value("select group_concat(codice) from prg where codice in ('MIO', 'OLD')"), "MIO");
    for (const QString database : {"arc_demo", "arc_demo_storico"})
        EXPECT_EQ(db.value("select (select count(*) from " + database + ".fet) + count(*) from " + database + ".mcvt"),
                  280);
    EXPECT_FALSE(db.exists("select 1 from information_schema.routines where routine_schema = 'arc_demo_storico'"));

    {
        Connessioni connessioni(server->settings());
        carica_ditta_demo(connessioni, ZT_SOURCE_FOLDER "/data/demo", DatiDemo::impianto);
    }
    db.send_batch(
        "create user DEMO identified by 'prova'; grant all on *.* to DEMO; update utn set codice_accesso = md5('prova')");
    as_user([&] {
        desktop.start(path("exe/ZT")).wait_for("LOGIN").enter("DEMO").enter("prova");
        desktop.answer("Scelta della ditta", "ctrl+Return").wait_for("DEMO/").press("alt+F4");
    });
}

/// Runs first_install on $ZT_HOME, and gives what it printed.
QString first_install(const QStringList& options, const QByteArray& passwords = {}) {
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(built("first_install"), options);
    program.write(passwords);
    program.closeWriteChannel();
    program.waitForFinished(-1);
    return program.readAll() + "status " + QByteArray::number(program.exitCode());
}

TEST(FirstInstall, LeavesNothingBehindWhenItFailsAndTouchesNoInstallation) {
    const QTemporaryDir parent;
    qputenv("ZT_HOME", parent.filePath("zetra").toUtf8());
    const Server server;
    sql::Connection db(server.settings());
    const auto install = [&](const QString& administrator, const QByteArray& passwords) {
        return first_install(
            {"--server=127.0.0.1", "--porta=" + QString::number(server.port()), "--amministratore=" + administrator},
            passwords);
    };
    db.send_batch("create user weak; grant select, insert, create, drop, create user on *.* to weak");
    EXPECT_TRUE(install("root", "\n\n\n").contains("deve avere una password"));
    EXPECT_TRUE(install("root", "\nuna\naltra\n").contains("sono diverse"));
    EXPECT_TRUE(install("weak", "\nuna\nuna\n")
                    .contains(QRegularExpression("non eseguita.*l'utente weak non ha accesso.*\nstatus 1")));
    db.send("create user ''@localhost");
    EXPECT_THAT(install("root", "\nuna\nuna\n").toStdString(),
                testing::AllOf(testing::HasSubstr("account anonimi (''@'localhost')"),
                               testing::HasSubstr("\n\ndrop user ''@'localhost';\n\n"),
                               testing::HasSubstr("--togli-diritti-pubblici")));
    db.send("drop user ''@localhost");
    EXPECT_FALSE(db.exists("show databases like 'arc%'"));
    EXPECT_TRUE(QDir(parent.path()).isEmpty());

    db.send("create database arc_demo");
    EXPECT_TRUE(install("root", "\nuna\nuna\n").contains("contiene già il database arc_demo"));
    EXPECT_TRUE(db.exists("show databases like 'arc_demo'"));
    io::make_folder(parent.filePath("zetra/exe"));
    EXPECT_TRUE(first_install({}).contains("non è vuota"));
}

TEST(FirstInstall, RequiresTlsOfAServerThatOffersItAndChecksItsCertificate) {
    const QTemporaryDir parent, certificates, others;
    qputenv("ZT_HOME", parent.filePath("zetra").toUtf8());
    const Server server(empty_data_folder(), tls_options(certificates.path()));
    sql::Connection(server.settings()).send("create database arc_demo");
    const auto install = [&](const QStringList& tls) {
        return first_install(QStringList{"--server=127.0.0.1", "--porta=" + QString::number(server.port())} + tls,
                             "\nuna\nuna\n");
    };
    const QString refused =
        QString("il server del database 127.0.0.1, porta %1, non offre una connessione cifrata o il "
                "suo certificato non è attendibile")
            .arg(server.port());
    EXPECT_TRUE(install({}).contains(refused.toUtf8()));
    EXPECT_TRUE(install({"--certificato-ca=" + make_authority(others.path())}).contains(refused.toUtf8()));
    // Past the link, to the first check of the server.
    EXPECT_TRUE(install({"--certificato-ca=" + certificates.filePath("authority.pem")})
                    .contains("contiene già il database arc_demo"));
    EXPECT_TRUE(install({"--tls-facoltativo"}).contains("contiene già il database arc_demo"));
    EXPECT_TRUE(QDir(parent.path()).isEmpty());
}

} // namespace
} // namespace zt::test
