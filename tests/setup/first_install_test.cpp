#include "install/prima_installazione.h"
#include "install/upgrade/ZZRELEASE/connessioni.h"
#include "install/upgrade/aggiornamento.h"
#include "install/upgrade/avanzamento.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "programs/archive/archive.h"
#include "tests/kit/database/server.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

/// Every account of the server with its rights and its lock, in a fixed order.
QStringList accounts(sql::Connection& db) {
    QStringList found;
    for (const auto& account : db.select("select user, host from mysql.user order by user, host")) {
        const QString name = sql::quote(account["user"].text()) + '@' + sql::quote(account["host"].text());
        QStringList grants;
        for (const auto& grant : db.select("show grants for " + name))
            grants << grant.field(0).text();
        grants.sort();
        found << db.select("show create user " + name).field(0).text() + ": " + grants.join("; ");
    }
    return found;
}

/// A fault when the release's steps are done: the suite's account, DEMO and the databases are there by then.
class Fault : public Avanzamento {
public:
    explicit Fault(std::function<void()> fault) : fault_(std::move(fault)) {}
    void concluso() override { fault_(); }

private:
    std::function<void()> fault_;
};

TEST(FirstInstall, AFailureLeavesTheServerAndItsAccountsAsItFoundThem) {
    const Server server;
    sql::Connection db(server.settings());
    const QTemporaryDir parent;
    const QString folder = parent.filePath("zetra");
    struct Case {
        const char* what;
        /// What an administrator or an earlier installation left on the server.
        const char* before;
        std::function<void()> fault;
        const char* error;
    };
    for (const Case& run : {
             Case{"a step fails", "", [] { throw Error("il file temporaneo del server è sparito"); },
                  "il file temporaneo del server è sparito"},
             // The installation folder is taken, which is found at the very end, after DEMO's account is made.
             Case{"the folder is taken",
                  "create user zt_procedura@localhost; grant select on altro.* to "
                  "zt_procedura@localhost",
                  [&] {
                      io::make_folder(folder);
                      io::write_text(folder + "/intruso.txt", "x");
                  },
                  "non è possibile creare la cartella"},
         }) {
        SCOPED_TRACE(run.what);
        db.send_batch(run.before);
        const QStringList before = accounts(db);
        Fault fault(run.fault);
        try {
            installa({.cartella = folder,
                      .archivio = archivio_installazione(),
                      .demo = archivio_demo(),
                      .server = server.settings(),
                      .password_utente = "prova"},
                     fault);
            ADD_FAILURE() << "installed";
        } catch (const Error& error) {
            EXPECT_THAT(error.message().toStdString(), testing::HasSubstr(run.error));
        }
        EXPECT_EQ(accounts(db), before);
        EXPECT_FALSE(db.exists("show databases like 'arc%'"));
        QDir(folder).removeRecursively();
        EXPECT_TRUE(QDir(parent.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
}

// What PUBLIC holds, as mariadb-install-db gives it on the test databases, an anonymous account, and the rights left of
// one that is gone would be every user's: the installation refuses such a server and names the statements to run,
// and with the administrator's yes runs them before it begins. The upgrade refuses them too.
TEST(FirstInstall, RefusesAServerThatGivesRightsToEveryAccountOrTakesThemAwayWhenAsked) {
    const Server server;
    sql::Connection db(server.settings());
    db.send_batch(
        "grant all on test.* to PUBLIC; grant select, create on `test\\_%`.* to PUBLIC;"
        "create user ''@'localhost';"
        "insert into mysql.db (host, db, user, select_priv) values ('%', 'altro', '', 'Y'); flush privileges");
    const QString given = "select count(*) from mysql.db where user in ('', 'PUBLIC')";
    ASSERT_EQ(db.value(given), 3);
    const QTemporaryDir parent;
    prima_installazione request{.cartella = parent.filePath("zetra"),
                                .archivio = archivio_installazione(),
                                .demo = archivio_demo(),
                                .server = server.settings(),
                                .password_utente = "prova"};
    Avanzamento silence;
    const auto refused = [&](const std::function<void()>& run, const std::vector<std::string>& statements) {
        try {
            run();
            ADD_FAILURE() << "ran";
        } catch (const Error& error) {
            for (const std::string& statement : statements)
                EXPECT_THAT(error.message().toStdString(), testing::HasSubstr(statement + ';'));
        }
    };
    refused([&] { installa(request, silence); },
            {"drop user ''@'localhost'", "revoke all privileges, grant option from PUBLIC",
             "delete from mysql.db where user = ''", "flush privileges"});
    EXPECT_EQ(db.value(given), 3);
    EXPECT_FALSE(db.exists("show databases like 'arc%'"));
    EXPECT_FALSE(QFileInfo::exists(request.cartella));

    request.togli_diritti_pubblici = true;
    installa(request, silence);
    EXPECT_EQ(db.value(given), 0);
    EXPECT_FALSE(db.exists("select 1 from mysql.user where user = ''"));
    EXPECT_TRUE(db.exists("show databases like 'arc_demo'"));

    db.send("grant select on test.* to PUBLIC");
    Connessioni connections(server.settings());
    refused(
        [&] {
            Aggiornamento(connections, {.cartella_installazione = request.cartella + "/exe"}, silence).esegui_release();
        },
        {"revoke all privileges, grant option from PUBLIC"});
}

} // namespace
} // namespace zt::test
