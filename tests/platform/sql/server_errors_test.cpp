#include "platform/sql/embedded.h"
#include "platform/sql/text.h"
#include "tests/kit/database/server.h"

namespace zt::sql {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

ServerError refusal(const std::function<void()>& work) {
    try {
        work();
    } catch (const ServerError& error) {
        return error;
    }
    return {0, "no refusal"};
}

class ServerErrors : public testing::Test {
protected:
    test::Server server;
    Connection db{server.settings()};
};

TEST_F(ServerErrors, AreToldInItalianWithWhatToDoAndTheServersTextIsKeptApart) {
    struct Case {
        int server_number;
        const char* server_text;
        int number;
        const char* told;
    };
    for (const auto& [server_number, server_text, number, told] : std::initializer_list<Case>{
             {1877, "Table `shop`.`item` is corrupted. Please drop the table and recreate.", ServerError::damaged_table,
              "la tabella shop.item del database è danneggiata: interrompere il lavoro, non eliminare né ricreare"},
             {1034, "Index for table 'mmr' is corrupt; try to repair it", ServerError::damaged_table,
              "ripristinare l'ultimo backup"},
             {1030, "Got error 145 \"Table was marked as crashed\" from storage engine Aria",
              ServerError::damaged_table, "una tabella del database è danneggiata"},
             {1114, "The table 'mmr' is full", ServerError::disk_full, "il disco del database è pieno"},
             {1030, "Got error 28 \"No space left on device\" from storage engine InnoDB", ServerError::disk_full,
              "liberare spazio su quel disco e riprovare"},
             {1142, "INSERT command denied to user 'anna'@'localhost' for table `arc_demo`.`mmr`", 1142,
              "l'utente root non ha accesso al database o a questa operazione"},
             {1030, "Got error 5 \"Input/output error\" from storage engine InnoDB", 1030, "Got error 5"},
         }) {
        const QString signal = QString("signal sqlstate 'HY000' set mysql_errno = %1, message_text = %2")
                                   .arg(server_number)
                                   .arg(quote(server_text));
        const ServerError error = refusal([&] { db.send("begin not atomic " + signal + "; end"); });
        EXPECT_EQ(error.number(), number) << server_text;
        EXPECT_THAT(error.message().toStdString(), HasSubstr(told));
        if (number != server_number) {
            EXPECT_THAT(error.message().toStdString(), Not(HasSubstr(server_text)));
            EXPECT_EQ(error.server_text(), QString(server_text) + " (" + QString::number(server_number) + ")");
        }
    }
}

TEST_F(ServerErrors, OfConnectingNameTheServerTheAccountOrTheDatabase) {
    const int closed_port = test::free_port();
    const ServerError refused = refusal([&] { Connection({.host = "127.0.0.1", .port = closed_port}).connect(); });
    EXPECT_EQ(refused.number(), ServerError::cannot_connect);
    EXPECT_THAT(refused.message().toStdString(),
                AllOf(HasSubstr("il server del database 127.0.0.1, porta " + std::to_string(closed_port) +
                                ", non è raggiungibile o rifiuta la connessione"),
                      Not(HasSubstr("Can't connect"))));
    EXPECT_THAT(refused.server_text().toStdString(), HasSubstr("Can't connect"));

    db.send("create user anna identified by 'giusta'");
    ConnectionSettings anna = server.settings();
    anna.user = "anna";
    anna.password = "sbagliata";
    EXPECT_THAT(refusal([&] { Connection(anna).connect(); }).message().toStdString(),
                HasSubstr("l'utente anna non ha accesso al database"));
    anna.password = "giusta";
    anna.database = "mysql";
    EXPECT_EQ(refusal([&] { Connection(anna).connect(); }).number(), 1044);

    const ServerError missing = refusal([&] { Connection(server.settings("arc_nessuna")).connect(); });
    EXPECT_EQ(missing.number(), ServerError::unknown_database);
    EXPECT_THAT(missing.message().toStdString(), HasSubstr("il database arc_nessuna non esiste sul server"));
    EXPECT_EQ(refusal([&] { db.send("use altra"); }).message(),
              "il database altra non esiste sul server: verificare il nome nella configurazione o eseguire "
              "l'installazione");
}

TEST(Tls, TheLinkIsEncryptedWhenTheServerOffersItAndInClearWithOneThatCannot) {
    const QTemporaryDir certificates;
    const test::Server secure(test::empty_data_folder(), test::tls_options(certificates.path()));
    const auto cipher = [](const test::Server& server) {
        return Connection(server.settings()).select("show session status like 'Ssl_cipher'")["value"].text();
    };
    EXPECT_NE(cipher(secure), "");
    const test::Server plain;
    EXPECT_EQ(Connection(plain.settings()).value("select 1"), 1);
    EXPECT_EQ(cipher(plain), "");
}

TEST(Tls, ARequiredLinkRefusesAServerWithoutTlsAndACertificateThatDoesNotCheck) {
    const QTemporaryDir certificates;
    const QTemporaryDir others;
    const test::Server secure(test::empty_data_folder(), test::tls_options(certificates.path()));
    const test::Server plain;
    const auto required = [](const test::Server& server, const QString& authority) {
        ConnectionSettings settings = server.settings();
        settings.tls_required = true;
        settings.tls_authority = authority;
        return settings;
    };
    EXPECT_NE(Connection(required(secure, certificates.filePath("authority.pem")))
                  .select("show session status like 'Ssl_cipher'")["value"]
                  .text(),
              "");

    const struct {
        const char* what;
        ConnectionSettings settings;
    } refused[] = {
        {"no TLS at all", required(plain, certificates.filePath("authority.pem"))},
        {"another authority", required(secure, test::make_authority(others.path()))},
        {"the system's authorities", required(secure, "")},
    };
    for (const auto& link : refused) {
        SCOPED_TRACE(link.what);
        const ServerError error = refusal([&] { Connection(link.settings).connect(); });
        EXPECT_EQ(error.number(), ServerError::cannot_connect);
        EXPECT_THAT(error.message().toStdString(),
                    HasSubstr(QString("il server del database 127.0.0.1, porta %1, non offre una connessione cifrata")
                                  .arg(link.settings.port)
                                  .toStdString()));
    }
}

TEST(EmbeddedDisk, WritesAreRefusedWhileItIsNearlyFullAndGoOnOnceThereIsRoom) {
    ConnectionSettings settings = test::embedded_settings();
    Connection db(settings);
    db.send_batch("create database shop; create table shop.item (code varchar(8)); insert into shop.item values ('A')");
    EXPECT_EQ(db.space_shortage(), "");

    // More than the disk can ever have free.
    settings.minimum_free_space = embedded::free_space(settings.embedded_folder) + (1LL << 50);
    db.configure(settings);
    const QString folder = QDir(settings.embedded_folder).absolutePath();
    EXPECT_THAT(db.space_shortage().toStdString(),
                AllOf(HasSubstr("sul disco del database (cartella " + folder.toStdString() + ") restano "),
                      HasSubstr(" MB liberi, meno dei ")));
    {
        Transaction transaction(db);
        EXPECT_EQ(db.value("select count(*) from shop.item"), 1);
        const ServerError refused = refusal([&] { db.execute("insert into shop.item values ('B')"); });
        EXPECT_EQ(refused.number(), ServerError::disk_full);
        EXPECT_THAT(refused.message().toStdString(),
                    AllOf(HasSubstr("l'operazione non è stata eseguita: sul disco del database (cartella " +
                                    folder.toStdString()),
                          HasSubstr("liberare spazio sul disco e riprovare")));
        EXPECT_EQ(refusal([&] { transaction.commit(); }).number(), ServerError::disk_full);
    }

    settings.minimum_free_space = 0;
    db.configure(settings);
    db.execute("insert into shop.item values ('C')");
    EXPECT_EQ(db.value("select group_concat(code order by code) from shop.item"), "A,C");
}

} // namespace
} // namespace zt::sql
