#include "install/prima_installazione.h"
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

} // namespace
} // namespace zt::test
