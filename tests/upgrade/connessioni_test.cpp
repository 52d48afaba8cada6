#include "tests/upgrade/fixture.h"

namespace zt::test {
namespace {

QString address(const sql::Connection& connection) {
    const sql::ConnectionSettings& s = connection.settings();
    return QString("%1:%2@%3:%4/%5").arg(s.user, s.password, s.host).arg(s.port).arg(s.database);
}

TEST(UpgradeConnections, TakeTheDefaultsWithoutAConfiguration) {
    const Folders folders;
    qputenv("ZT_PASSWORD_DATABASE", "shop");
    const auto restore = qScopeGuard([] { qunsetenv("ZT_PASSWORD_DATABASE"); });
    Connessioni connessioni;
    connessioni.imposta_connessioni(folders.exe(), {.utente = "MARIO"});
    connessioni.nome_database_ditta("DEMO_storico");

    EXPECT_EQ(address(connessioni.arc), "root:shop@localhost:3307/arc");
    EXPECT_EQ(address(connessioni.arcsor), "root:shop@localhost:3307/arc_ordinamento");
    EXPECT_EQ(address(connessioni.arcdit), "root:shop@localhost:3307/arc_demo_storico");

    folders.write("exe/zt.cfg", "[gestione archivi]\nserver=embedded\n");
    connessioni.imposta_connessioni(folders.exe());
    EXPECT_TRUE(connessioni.arc.is_embedded() && connessioni.arcsor.is_embedded() && connessioni.arcdit.is_embedded());

    folders.write("exe/zt.cfg", "[gestione archivi]\nserver=embedded\nserver_porta=33o7\n");
    connessioni.imposta_connessioni(folders.exe());
    EXPECT_TRUE(connessioni.embedded());

    // A damaged file is named, rather than taken for the default server.
    for (const QString text : {"[gestione archivi]\nserver_porta=33o7\n", "\n; vuoto\n"}) {
        folders.write("exe/zt.cfg", text);
        try {
            connessioni.imposta_connessioni(folders.exe());
            ADD_FAILURE() << text.toStdString();
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(io::join_path(folders.exe(), "zt.cfg").toStdString()));
        }
    }
}

TEST(UpgradeConnections, LogACloudUserInOnceAndKeepThatAccount) {
    const Folders folders;
    folders.write("exe/zt.cfg", "[gestione archivi]\nserver=db\nserver_porta=3310\ncodice_cliente_cloud=c7\n"
                                "utente_database=other\npassword_database=other\n");
    Connessioni connessioni;
    int logins = 0;
    connessioni.login_cloud = [&] {
        ++logins;
        EXPECT_EQ(connessioni.arc.database(), "arc_c7");
        return Connessioni::Credenziali{"ANNA", "secret"};
    };
    connessioni.imposta_connessioni(folders.exe());
    connessioni.imposta_connessioni(folders.exe());
    connessioni.nome_database_ditta("DEMO");

    EXPECT_EQ(logins, 1);
    EXPECT_EQ(address(connessioni.arcsor), "ANNA:secret@db:3310/arc_ordinamento_c7");
    EXPECT_EQ(address(connessioni.arcdit), "ANNA:secret@db:3310/arc_demo");
    EXPECT_EQ(connessioni.arcdit.suffisso(), "c7");
}

} // namespace
} // namespace zt::test
