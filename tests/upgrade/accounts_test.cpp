#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/account_utente.h"
#include "install/upgrade/migrazioni.h"
#include "tests/kit/installed/installed.h"
#include "tests/upgrade/fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A server of an installation with the users ANNA, a supervisor, and BRUNO, who have no accounts yet.
class UserAccounts : public testing::Test {
protected:
    UserAccounts() {
        root.send_batch("update arc.ggg set set_nuova_password = 'no';"
                        "insert into arc.utn (codice, supervisore) values ('ANNA', 'si'), ('BRUNO', 'no')");
        folders.write("exe/zt.cfg", "[gestione archivi]\npassword_iniziale=nuova\n");
    }

    sql::ConnectionSettings account(const QString& user, const QString& password) const {
        sql::ConnectionSettings settings = server.settings();
        settings.user = user;
        settings.password = password;
        return settings;
    }

    /// The statements of `statements` that the account may run.
    QStringList allowed(const QString& user, const QStringList& statements) const {
        TMyConnection_zt connection(account(user, "nuova"));
        QStringList done;
        for (const QString& statement : statements) {
            try {
                connection.send(statement);
                done += statement;
            } catch (const sql::ServerError&) {
            }
        }
        return done;
    }

    Server server{installed_folder(Stage::structure)};
    TMyConnection_zt root{server.settings()};
    Folders folders;
    Report report;
};

TEST_F(UserAccounts, ASupervisorMakesTheAccountsOfUsersWhoReachOnlyTheSuitesDatabases) {
    root.send("create user ANNA identified by 'sua'");
    assegna_diritti(root, "'ANNA'@'%'", true);
    Connessioni anna(account("ANNA", "sua"));
    Schema sistema(anna.arc, anna.arc, report);
    reimposta_password(sistema, anna, folders.exe());
    EXPECT_THAT(report.refusals, IsEmpty());

    // What the suite does at work: rows in every database, work tables, the list of connected users.
    TMyConnection_zt bruno(account("BRUNO", "nuova"));
    bruno.send_batch(
        "insert into arc.utn (codice) values ('CARLA'); update arc_demo.art set descrizione1 = 'x';"
        "create temporary table arc_ordinamento.lavoro (id int); drop temporary table arc_ordinamento.lavoro;"
        "create database arc_nuova; create table arc_nuova.gio (id int)");
    EXPECT_TRUE(bruno.exists("select 1 from information_schema.processlist where user = 'ANNA'"));

    folders.write("segreto.txt", "riservato");
    const QString host_file = "select load_file(" + sql::quote(folders.root() + "/segreto.txt") + ")";
    EXPECT_EQ(root.value(host_file).text(), "riservato");
    EXPECT_TRUE(bruno.value(host_file).is_null());
    EXPECT_TRUE(anna.arc.value(host_file).is_null());

    const QStringList harmful{
        "drop database arc_demo",
        "create database altro",
        "select count(*) from mysql.user",
        "create user DARIO",
        "grant all on *.* to BRUNO",
        "set global max_connections = 5",
        "shutdown",
    };
    EXPECT_THAT(allowed("BRUNO", harmful), IsEmpty());
    EXPECT_THAT(allowed("ANNA", harmful), ElementsAre("create user DARIO"));
}

TEST_F(UserAccounts, TheUpgradeNarrowsTheAccountsOfAnOlderReleaseButTheOneRunningIt) {
    root.send_batch("update arc.ggg set set_nuova_password = 'si';"
                    "insert into arc.utn (codice, supervisore) values ('CARLA', 'si');"
                    "create user ANNA identified by 'nuova'; grant all on *.* to ANNA with grant option;"
                    "create user BRUNO identified by 'nuova'; grant all on *.* to BRUNO;"
                    "create user CARLA identified by 'nuova'; grant all on *.* to CARLA with grant option");
    Connessioni carla(account("CARLA", "nuova"));
    Aggiornamento upgrade(
        carla, {.cartella_installazione = folders.exe(), .trigger_stored = OperazioneOggetti::aggiornamento}, report);
    upgrade.aggiorna_database_sistema();
    upgrade.aggiorna_database_sistema();

    EXPECT_THAT(report.messages, ElementsAre("i diritti degli utenti ANNA, BRUNO sono ora limitati agli archivi della "
                                             "procedura"));
    const auto statements = [](const QString& user) {
        return QStringList{"create database arc_" + user, "create table arc_" + user + ".t (id int)",
                           "create user DARIO_" + user, "drop database arc_" + user};
    };
    EXPECT_EQ(allowed("ANNA", statements("ANNA")), statements("ANNA").first(3));
    EXPECT_EQ(allowed("BRUNO", statements("BRUNO")), statements("BRUNO").first(2));
    EXPECT_EQ(allowed("CARLA", statements("CARLA")), statements("CARLA"));

    // Without the right to read the accounts, a supervisor's run passes over.
    Connessioni anna(account("ANNA", "nuova"));
    Report refused;
    Schema della_supervisora(anna.arc, anna.arc, refused);
    restringi_diritti(della_supervisora, anna);
    EXPECT_EQ(refused.refusals.size(), 1);
}

} // namespace
} // namespace zt::test
