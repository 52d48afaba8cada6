#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/migrazioni.h"
#include "tests/kit/installed/installed.h"
#include "tests/upgrade/fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

QString riassegnati(const QString& users) {
    return "i diritti degli utenti " + users +
           " sono stati riassegnati: leggono e scrivono le righe degli archivi della procedura, tabelle e colonne "
           "nuove comprese, e non leggono le password degli utenti e dei programmi";
}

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

TEST_F(UserAccounts, TheResetMakesAccountsThatOnlyWorkWithTheRowsOfTheSuite) {
    Connessioni administrator(server.settings());
    Schema sistema(administrator.arc, administrator.arc, report);
    reimposta_password(sistema, administrator, folders.exe());
    EXPECT_THAT(report.refusals, IsEmpty());

    // What the suite does at work: rows in every database.
    TMyConnection_zt bruno(account("BRUNO", "nuova"));
    bruno.send_batch("insert into arc.utn (codice) values ('CARLA'); update arc_demo.art set descrizione1 = 'x';"
                     "delete from arc.utn where codice = 'CARLA'");

    folders.write("segreto.txt", "riservato");
    const QString host_file = "select load_file(" + sql::quote(folders.root() + "/segreto.txt") + ")";
    EXPECT_EQ(root.value(host_file).text(), "riservato");
    EXPECT_TRUE(bruno.value(host_file).is_null());

    // A supervisor's account is a user's: neither changes structure or accounts, or sees who else is at work.
    const QStringList harmful{
        "drop database arc_demo",
        "create database arc_nuova",
        "create database altro",
        "create table arc_demo.propria (id int)",
        "alter table arc_demo.art add column altra int",
        "create procedure arc_demo.propria() begin end",
        "create temporary table arc_ordinamento.lavoro (id int)",
        "select count(*) from mysql.user",
        "create user DARIO",
        "alter user ANNA identified by 'altra'",
        "grant all on *.* to BRUNO",
        "set global max_connections = 5",
        "shutdown",
    };
    EXPECT_THAT(allowed("BRUNO", harmful), IsEmpty());
    EXPECT_THAT(allowed("ANNA", harmful), IsEmpty());
    TMyConnection_zt anna(account("ANNA", "nuova"));
    anna.send("select 1");
    EXPECT_FALSE(bruno.exists("select 1 from information_schema.processlist where user = 'ANNA'"));
}

TEST_F(UserAccounts, TheUpgradeNarrowsTheAccountsOfAnOlderReleaseButTheOneRunningIt) {
    root.send_batch("update arc.ggg set set_nuova_password = 'si';"
                    "insert into arc.utn (codice, supervisore) values ('CARLA', 'si');"
                    "create user ANNA identified by 'nuova'; grant all on *.* to ANNA with grant option;"
                    "create user BRUNO identified by 'nuova'; grant all on *.* to BRUNO;"
                    "create user CARLA identified by 'nuova'; grant all on *.* to CARLA with grant option;"
                    // The form of the release before: rights of its own on the suite's databases, and PROCESS.
                    "insert into arc.utn (codice) values ('DARIA'); create user DARIA identified by 'nuova';"
                    "grant select, insert, update, delete, create, alter, create routine, trigger on `arc\\_%`.* "
                    "to DARIA; grant process on *.* to DARIA");
    Connessioni carla(account("CARLA", "nuova"));
    Aggiornamento upgrade(
        carla, {.cartella_installazione = folders.exe(), .trigger_stored = OperazioneOggetti::aggiornamento}, report);
    upgrade.aggiorna_database_sistema();
    upgrade.aggiorna_database_sistema();

    EXPECT_THAT(report.messages, ElementsAre(riassegnati("ANNA, BRUNO, DARIA")));
    const auto statements = [](const QString& user) {
        return QStringList{"update arc.utn set codice_lingua = '01' where codice = '" + user + "'",
                           "create database arc_" + user, "create user ELIA_" + user, "drop database arc_" + user};
    };
    for (const QString user : {"ANNA", "BRUNO", "DARIA"})
        EXPECT_EQ(allowed(user, statements(user)), statements(user).first(1)) << user.toStdString();
    EXPECT_EQ(allowed("CARLA", statements("CARLA")), statements("CARLA"));

    // Without the right to read the accounts, a supervisor's run passes over.
    Connessioni anna(account("ANNA", "nuova"));
    Report refused;
    Schema della_supervisora(anna.arc, anna.arc, refused);
    restringi_diritti(della_supervisora, anna);
    EXPECT_EQ(refused.refusals.size(), 1);
}

// The upgrade grants by exact names alone, and takes away the patterns of the release before, from the users' accounts
// and from the suite's; a code with an account at another host loses the suite's rights on all of them, and the run
// says so each time, with what to do.
TEST_F(UserAccounts, TheUpgradeGrantsByExactNamesAndTakesEveryRightFromACodeOfTwoAccounts) {
    root.send_batch("update arc.ggg set set_nuova_password = 'si'; create database arc_copia;"
                    "create user ANNA identified by 'nuova';"
                    "grant select, insert, update, delete, execute on `arc\\_%`.* to ANNA;"
                    "create user BRUNO identified by 'nuova'; grant all on `arc`.* to BRUNO;"
                    "create user BRUNO@'10.9.9.9' identified by 'altra'; grant create user on *.* to BRUNO@'10.9.9.9';"
                    "grant select, insert, update, delete, execute on `arc\\_%`.* to BRUNO@'10.9.9.9';"
                    "grant select, insert, update, delete, execute, trigger on `arc\\_%`.* to zt_procedura@localhost");
    Connessioni administrator(server.settings());
    Aggiornamento upgrade(administrator,
                          {.cartella_installazione = folders.exe(), .trigger_stored = OperazioneOggetti::aggiornamento},
                          report);
    upgrade.aggiorna_database_sistema();

    EXPECT_THAT(report.messages,
                ElementsAre("il codice utente BRUNO ha più account sul server ('BRUNO'@'%', 'BRUNO'@'10.9.9.9'): un "
                            "utente è un solo account, all'host '%', e finché ne ha altri nessuno di essi ha diritti "
                            "sugli archivi della procedura; occorre eliminare gli altri account (DROP USER), poi "
                            "assegnare i diritti a quello dell'utente con arc.P_DIRITTI_UTENTE",
                            riassegnati("ANNA")));
    EXPECT_THAT(rows(root, "select user, host, db from mysql.db where db like 'arc%' order by 1, 2, 3"),
                ElementsAre("ANNA|%|arc", "ANNA|%|arc\\_demo", "ANNA|%|arc\\_ordinamento",
                            "ANNA|%|arc\\_ordinamento\\_utente", "zt_procedura|localhost|arc",
                            "zt_procedura|localhost|arc\\_demo", "zt_procedura|localhost|arc\\_ordinamento",
                            "zt_procedura|localhost|arc\\_ordinamento\\_utente"));
    EXPECT_THAT(allowed("ANNA", {"select count(*) from arc_demo.art", "create table arc_copia.mia (id int)"}),
                ElementsAre("select count(*) from arc_demo.art"));
    try {
        TMyConnection_zt(account("BRUNO", "nuova")).value("select count(*) from arc.utn");
        ADD_FAILURE() << "BRUNO still reads arc";
    } catch (const sql::ServerError& error) {
        EXPECT_EQ(error.number(), 1142);
    }
}

// The release before gave an account every column of `arc`, and had no view of the login's row. The upgrade moves the
// passwords into the store that no account reads, gives the account its rights, says so once, and at every run grants
// each user what the run has added.
TEST_F(UserAccounts, TheUpgradeHidesThePasswordsAndGrantsWhatALaterReleaseAdds) {
    root.send_batch("drop view arc.utente_collegato; update arc.ggg set set_nuova_password = 'si';"
                    "update arc.utn set user_password = 'posta-anna' where codice = 'ANNA';"
                    "create user BRUNO identified by 'nuova';"
                    "grant select, insert, update, delete, execute on `arc`.* to BRUNO;"
                    "grant select, insert, update, delete, execute on `arc\\_%`.* to BRUNO");
    const QStringList secrets{"select user_password from arc.utn where codice = 'ANNA'", "select * from arc.utn",
                              "select codice_accesso from arc.prw"};
    ASSERT_EQ(allowed("BRUNO", secrets), secrets);
    Connessioni administrator(server.settings());
    Aggiornamento upgrade(administrator,
                          {.cartella_installazione = folders.exe(), .trigger_stored = OperazioneOggetti::aggiornamento},
                          report);
    upgrade.aggiorna_database_sistema();
    upgrade.aggiorna_database_sistema();

    EXPECT_THAT(report.messages, ElementsAre(riassegnati("BRUNO")));
    TMyConnection_zt bruno(account("BRUNO", "nuova"));
    EXPECT_TRUE(bruno.value("select user_password from arc.utn where codice = 'ANNA'").is_null());
    EXPECT_THROW(bruno.value("select valore from arc.segreti"), sql::ServerError);
    EXPECT_EQ(root.value("select valore from arc.segreti where chiave = 'ANNA' and campo = 'user_password'"),
              "posta-anna");
    const QStringList work{"select codice, descrizione from arc.utn", "select user_password from arc.utente_collegato",
                           "select prg_codice from arc.prw", "update arc_demo.art set descrizione1 = 'x'"};
    EXPECT_EQ(allowed("BRUNO", work), work);

    root.send_batch("alter table arc.utn add column nuova_scelta int; create table arc.nuova (id int)");
    upgrade.aggiorna_database_sistema();
    const QStringList added{"select nuova_scelta from arc.utn", "select nuova_scelta from arc.utente_collegato",
                            "select id from arc.nuova"};
    EXPECT_EQ(allowed("BRUNO", added), added);
    // BRUNO is no supervisor: a table that no list of a clerk's writes names is the supervisors' to write.
    try {
        TMyConnection_zt(account("BRUNO", "nuova")).send("insert into arc.nuova (id) values (1)");
        ADD_FAILURE() << "a clerk wrote a new table";
    } catch (const sql::ServerError& error) {
        EXPECT_EQ(error.message(), "l'utente BRUNO non può modificare la tabella nuova: occorre un supervisore");
    }
    EXPECT_THAT(report.messages, ElementsAre(riassegnati("BRUNO"), riassegnati("BRUNO")));

    // An account that reads the accounts but may not grant takes nothing away.
    root.send_batch("create user GIANNI identified by 'nuova'; grant all on *.* to GIANNI");
    Connessioni gianni(account("GIANNI", "nuova"));
    Report refused;
    Schema sistema(gianni.arc, gianni.arc, refused);
    restringi_diritti(sistema, gianni);
    EXPECT_EQ(refused.refusals.size(), 1);
    EXPECT_EQ(allowed("BRUNO", work), work);
}

} // namespace
} // namespace zt::test
