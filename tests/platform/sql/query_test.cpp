#include "platform/sql/columns.h"
#include "platform/sql/embedded.h"
#include "platform/sql/insert_rows.h"
#include "platform/sql/script.h"
#include "tests/kit/database/server.h"

#include <unistd.h>

namespace zt::sql {
namespace {

using testing::HasSubstr;

void create_shop(Connection& db, ConnectionSettings settings) {
    db.configure(settings);
    Script{db, R"(
        drop database if exists shop; create database shop collate utf8_bin; use shop;
        create table unit (id int auto_increment primary key, code varchar(4), name varchar(20));
        create table item (id int auto_increment primary key, code varchar(8) unique, name varchar(40) default '',
            unit_code varchar(4) default 'pz', price decimal(18,4) default 1.5, stock int default 0, since date,
            seen datetime, notes text, picture blob, changes int default 0, author varchar(40));
        insert into unit (id, code, name) values (2, 'pz', 'pezzi');
        insert into item (code, name) values ('A', 'Vite'), ('B', 'dado'), ('C', 'Chiodo');
        create trigger item_bi before insert on item for each row set new.author = user();
        create trigger item_bu before update on item for each row set new.changes = old.changes + 1)"}
        .execute();
    settings.database = "shop";
    db.configure(settings);
}

int error_number(const std::function<void()>& work) {
    try {
        work();
    } catch (const ServerError& error) {
        return error.number();
    }
    return 0;
}

/// Each of these runs on a stand-alone server and on the embedded one.
class Queries : public testing::TestWithParam<std::string> {
protected:
    Queries() { create_shop(db, GetParam() == "embedded" ? test::embedded_settings() : server.emplace().settings()); }

    std::optional<test::Server> server;
    Connection db;
};
INSTANTIATE_TEST_SUITE_P(On, Queries, testing::Values("server", "embedded"), [](auto& info) { return info.param; });

TEST_P(Queries, ValuesComeBackUnchanged) {
    const QString awkward = R"(l'olio "extra" \' :code -- più 5 €\)";
    const QByteArray picture("\0\xff'\\", 4);
    const DateTime seen(Date(2026, 3, 29), 2, 30, 5);
    const auto id = db.insert("item", {{"code", "N"},
                                       {"name", awkward},
                                       {"price", -1234.5678},
                                       {"seen", seen},
                                       {"since", Date()},
                                       {"notes", "a\r\nb "},
                                       {"picture", picture}});
    const auto item =
        db.select("select * from item /* :no */ where id = :id and ':no' <> :text and name = :text", id, awkward);
    EXPECT_EQ(item["NAME"].text(), awkward);
    EXPECT_EQ(item["price"].text(), "-1234,5678");
    EXPECT_EQ(item["seen"].date_time(), seen);
    EXPECT_TRUE(item["since"].is_null() && item["since"].date().empty());
    EXPECT_EQ(item["notes"].text(), "a\r\nb ");
    EXPECT_EQ(item["picture"].blob(), picture);
    EXPECT_EQ(item["name"].column().size, 40);
    EXPECT_EQ(item["notes"].column().kind, FieldKind::memo);
    EXPECT_THROW(db.insert("item", {{"price", NAN}}), Error);
}

TEST_P(Queries, ManyRowsGoInByOneStatementWithTheirValuesUnchanged) {
    const QString awkward = R"(l'olio "extra" \' :code -- più 5 €\)";
    const QStringList columns{"code", "name", "price", "since"};
    int statements = 0;
    const auto watching = db.sending.subscribe([&](const QString&) { ++statements; });
    insert_rows(db, "item", columns, {{"N1", awkward, -1234.5678, Date(2026, 3, 29)}, {"N2", ":name", 0, Date()}});
    insert_rows(db, "item", columns, {});
    EXPECT_EQ(statements, 1);
    const auto items = db.select("select * from item where code like 'N%' order by code");
    EXPECT_EQ(items["name"].text(), awkward);
    EXPECT_EQ(items["price"].number(), -1234.5678);
    EXPECT_EQ(items["since"].date(), Date(2026, 3, 29));
    EXPECT_EQ(db.value("select name from item where code = 'N2'"), ":name");
    EXPECT_THROW(insert_rows(db, "item", columns, {{"N3", "short"}}), Error);
}

TEST_P(Queries, TwoDatasetsAndATriggerChangeOneRowAndNothingIsLost) {
    auto one =
        db.select("select unit.id, unit.name unit, i.* from item i join unit on unit.code = i.unit_code order by i.id");
    auto other = db.select("select * from item where code = 'A'");
    one.edit();
    other.edit();
    one["price"] = 9.99;
    one["unit"] = "local only";
    other["stock"] = "12";
    other.post();
    one.next();

    ASSERT_TRUE(other.refresh_record());
    EXPECT_EQ(other["price"].number(), 9.99);
    EXPECT_EQ(other["stock"].integer(), 12);
    EXPECT_EQ(other["changes"].integer(), 2);
    EXPECT_EQ(db.value("select name from unit"), "pezzi");
}

TEST_P(Queries, AppendFillsDefaultsAndARefusedPostStaysInEdit) {
    auto items = db.select("select * from item where code = :code", "none");
    EXPECT_EQ(items["name"].text(), "");
    items.append();
    EXPECT_EQ(items["price"].number(), 1.5);
    items["code"] = "A";
    EXPECT_EQ(error_number([&] { items.post(); }), ServerError::duplicate_key);
    ASSERT_EQ(items.state(), State::insert);

    items["code"] = "LONGER THAN 8";
    items.post();
    EXPECT_EQ(items["code"].text(), "LONGER T");
    EXPECT_EQ(items["id"].value(), db.value("select max(id) from item"));
    EXPECT_TRUE(items["author"].text().startsWith("root"));

    items.edit();
    items["name"] = "too late";
    db.execute("delete from item");
    EXPECT_THROW(items.post(), Error);
}

TEST_P(Queries, AnInsertReadsBackOnlyTheColumnsNamedAndTheId) {
    auto items = db.select("select * from item where code = :code", "none");
    items.set_read_back({"PRICE"});
    QStringList sent;
    const auto watching = db.sending.subscribe([&](const QString& statement) { sent << statement; });
    items.append();
    items["code"] = "N";
    items["price"] = 2.123456;
    items.post();
    ASSERT_FALSE(sent.empty());
    EXPECT_THAT(sent.back().toStdString(), testing::EndsWith("returning `id`,`price`"));
    EXPECT_EQ(items["id"].value(), db.value("select max(id) from item"));
    EXPECT_EQ(items["price"].number(), 2.1235);
    // The trigger's value is stored, and the dataset shows what was posted.
    EXPECT_TRUE(items["author"].is_null());
    EXPECT_EQ(db.value("select count(*) from item where author like 'root%'").integer(), 1);

    items.edit();
    items["name"] = "Rondella";
    items.post();
    EXPECT_EQ(db.value("select concat(name, ' ', price) from item where code = 'N'"), "Rondella 2.1235");
}

TEST_P(Queries, RefreshKeepsTheRowAndAHandlerMayReopenTheQueryThatIsPosting) {
    Query items(db, "select * from item where code >= :low order by code");
    items.open("A");
    items.locate("code", "B");
    db.execute("delete from item where code = 'A'");
    items.refresh();
    EXPECT_EQ(items["code"].text(), "B");

    items.set_sql("select * from item where code >= :low order by code desc");
    items.after_post.connect([&] { items.open(); });
    items.open();
    items.append();
    items["code"] = "D";
    items.post();
    EXPECT_EQ(items["code"].text(), "D");
    items.remove();
    EXPECT_EQ(db.value("select group_concat(code order by code) from item"), "B,C");
}

// Rows read from a view that cannot be written go to where they can: a new row is read back from the view.
TEST_P(Queries, ADatasetWritesThroughItsWriteTargetAndReadsBackFromWhereItReads) {
    db.send("create view item_read as select if(code <> 'C', id, null) id, if(code <> 'C', code, null) code, "
            "if(code <> 'C', name, null) name, if(code <> 'C', author, null) author from item where code <> 'C'");
    QStringList updates;
    auto items = db.select("select * from item_read order by code");
    items.set_write_target(
        {.table = "item", .update = [&](Connection& connection, const Variant& id, const Values& changes) {
             for (const auto& [name, value] : changes)
                 updates << name + '=' + value.text();
             return connection.update("item", id, changes);
         }});
    items.edit();
    items["name"] = "Vite M6";
    items.post();
    EXPECT_THAT(updates, testing::ElementsAre("name=Vite M6"));

    items.append();
    EXPECT_EQ(items["name"].text(), "");
    items["code"] = "D";
    items.post();
    EXPECT_EQ(items["id"].value(), db.value("select id from item where code = 'D'"));
    EXPECT_TRUE(items["author"].text().startsWith("root"));
    EXPECT_TRUE(items.refresh_record());
    items.first();
    items.remove();
    EXPECT_EQ(db.value("select group_concat(concat(code, ' ', name) order by code) from item"), "B dado,C Chiodo,D ");
}

TEST_P(Queries, TransactionsJoinAndRollBackUnlessCommitted) {
    {
        Transaction outer(db);
        Transaction inner(db);
        db.execute("delete from item");
        inner.commit();
    }
    EXPECT_EQ(db.value("select count(*) from item"), 3);
    Transaction kept(db);
    EXPECT_EQ(db.execute("delete from item where code in (:codes)", Variant::List{"A", "B"}), 2);
    kept.commit();
    EXPECT_EQ(Connection(db.settings()).value("select count(*) from item"), 1);
}

TEST_P(Queries, ALockWaitThatTimesOutStoresNoHalfOfTheTransaction) {
    Connection other(db.settings());
    Transaction holding(other);
    other.execute("update item set stock = 9 where code = 'A'");

    db.set_session("innodb_lock_wait_timeout", 1);
    Transaction transaction(db);
    db.execute("update item set stock = 5 where code = 'B'");
    EXPECT_THAT([&] { db.execute("update item set stock = 5 where code = 'A'"); },
                testing::ThrowsMessage<ServerError>(HasSubstr("un altro utente sta usando gli stessi dati")));
    // The server undid only the statement that waited; the rest must not be stored either.
    EXPECT_EQ(error_number([&] { transaction.commit(); }), ServerError::lock_timeout);
    db.rollback();
    EXPECT_EQ(db.value("select sum(stock) from item"), 0);
}

TEST_P(Queries, SeveralStatementsRunOnlyWhereAskedForAndEveryResultIsDrained) {
    db.send_batch("select 1; update item set stock = 1; select 2");
    EXPECT_THROW(db.execute("select 1; delete from item"), ServerError);
    EXPECT_EQ(error_number([&] { db.send_batch("select 1; select * from missing; delete from item"); }),
              ServerError::unknown_table);
    Script{db, "create procedure two() body:begin select 7 a; select '#' b; end#\n", '#'}.execute();
    EXPECT_EQ(db.value("call two()"), 7);
    EXPECT_EQ(db.value("select sum(stock) from item"), 3);
}

// A select that the server keeps prepared answers as the same select sent whole, a second time with only the values,
// and sent whole where a value is a list; one that the server has forgotten is prepared again.
TEST_P(Queries, APreparedSelectAnswersAsTheSelectSentWhole) {
    const QString text = "select code, name from item where (name = :name or code in (:codes) or since = :since)"
                         " and ':codes' <> '' /* :name */ order by code";
    const QString awkward = R"(l'olio "extra" \' :code)";
    db.insert("item", {{"code", "N"}, {"name", awkward}, {"since", Date(2026, 3, 29)}});
    const std::vector<std::tuple<Variant, Variant, Variant, QString>> cases{
        {awkward, "A", Date(), "A N"},
        {"dado", Variant::List{"A", "C"}, Date(2026, 3, 29), "A B C N"},
        {Variant(), "X", Date(2026, 3, 29), "N"},
        {"Vite", Variant(), Variant(), "A"},
    };
    QStringList sent;
    const auto watching = db.sending.subscribe([&](const QString& statement) { sent << statement; });
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, codes, since, expected] : cases) {
            QStringList codes_found;
            for (const auto& row : db.select_prepared(text, name, codes, since))
                codes_found << row["code"].text();
            EXPECT_EQ(codes_found.join(' '), expected) << name.text().toStdString();
            EXPECT_EQ(db.select(text, name, codes, since).record_count(), codes_found.size());
        }
        if (server && round == 0)
            db.send("deallocate prepare zt_1");
    }
    if (!server)
        return;
    const QString statements = sent.join('\n');
    EXPECT_EQ(statements.count("prepare zt_"), 2 + 1) << statements.toStdString(); // with the deallocation
    EXPECT_THAT(statements.toStdString(), HasSubstr("execute zt_2 using 'Vite', NULL, NULL"));
    EXPECT_THAT(statements.toStdString(), HasSubstr("in ('A', 'C')"));
}

// A table with column rights refuses "*" to an account that may read only some columns: it selects those instead.
TEST_P(Queries, InPlaceOfTheStarAnAccountSelectsTheColumnsItMayRead) {
    EXPECT_EQ(readable_columns(db, "item"), "*");
    EXPECT_EQ(readable_columns(db, "shop.item"), "*");
    if (!server)
        return;
    db.send_batch("create user clerk identified by 'x'; grant select (id, `code`), insert on shop.item to clerk;"
                  "grant select on shop.unit to clerk");
    ConnectionSettings settings = server->settings("shop");
    settings.user = "clerk";
    settings.password = "x";
    Connection clerk(settings);
    EXPECT_EQ(readable_columns(clerk, "item"), "`id`, `code`");
    EXPECT_EQ(readable_columns(clerk, "shop.item"), "`id`, `code`");
    EXPECT_EQ(readable_columns(clerk, "unit"), "*");
    EXPECT_EQ(readable_columns(clerk, "missing"), "*");
    EXPECT_NE(error_number([&] { clerk.fetch("select * from item"); }), 0);
    EXPECT_EQ(clerk.fetch("select " + readable_columns(clerk, "item") + " from item").rows.size(), 3);
}

class LostLink : public testing::Test {
protected:
    LostLink() { create_shop(db, server.settings()); }

    test::Server server;
    Connection db;
};

TEST_F(LostLink, OutsideATransactionTheSessionIsRestored) {
    db.set_session("@user", "LUCA");
    db.connect();
    server.kill();
    EXPECT_EQ(error_number([&] { db.value("select 1"); }), ServerError::cannot_connect);
    server.start();
    db.connect();
    server.stop();
    server.start();
    db.execute("insert into item (code, name) values ('D', @user)");
    EXPECT_EQ(db.value("select name from item where code = 'D'"), "LUCA");
}

TEST_F(LostLink, APreparedSelectIsPreparedAgainOnTheNewLinkButNeverInsideATransaction) {
    const QString text = "select name from item where code = :code";
    EXPECT_EQ(db.select_prepared(text, "A")["name"], "Vite");
    server.kill();
    server.start();
    EXPECT_EQ(db.select_prepared(text, "B")["name"], "dado");
    EXPECT_EQ(db.select_prepared(text, "C")["name"], "Chiodo");
    Transaction transaction(db);
    server.kill();
    server.start();
    EXPECT_EQ(error_number([&] { db.select_prepared(text, "A"); }), ServerError::connection_lost);
}

TEST_F(LostLink, NoHalfOfATransactionIsStored) {
    Transaction transaction(db);
    db.execute("update item set stock = 5 where code = 'A'");
    server.kill();
    server.start();
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(error_number([&] { db.execute("update item set stock = 5"); }), ServerError::connection_lost);
    EXPECT_THROW(transaction.commit(), ServerError);
    db.rollback();
    EXPECT_EQ(db.value("select sum(stock) from item"), 0);
}

TEST_F(LostLink, AWriteThatMayHaveBeenAppliedIsNotRepeated) {
    db.send("create procedure load_and_die() begin update item set stock = stock + 1; kill connection_id(); end");
    EXPECT_EQ(error_number([&] { db.execute("call load_and_die()"); }), ServerError::connection_lost);
    EXPECT_EQ(db.value("select max(stock) from item"), 1);
}

TEST(EmbeddedServer, WorksOnAThreadOfItsOwnAndItsRefusalsReachTheCaller) {
    Connection db;
    create_shop(db, test::embedded_settings());
    EXPECT_NE(db.value("select tid from information_schema.processlist where id = connection_id()"), gettid());
    EXPECT_EQ(error_number([&] { db.execute("insert into item (code) values ('A')"); }), 1062);
    EXPECT_EQ(db.value("select count(*) from item"), 3);
}

/// A temporary table that keeps its rows in files of the server's temporary folder.
void make_temporary_table(Connection& db) {
    db.execute("create temporary table scratch (code varchar(8)) engine = Aria");
    db.execute("insert into scratch values ('A')");
}

// A server that starts clears the temporary tables of its temporary folder: one shared with another server loses them.
TEST(PrivateServers, StartedSideBySideKeepTheirTemporaryTables) {
    std::vector<std::unique_ptr<test::Server>> servers;
    std::vector<std::unique_ptr<Connection>> sessions;
    for (int i = 0; i < 8; ++i) {
        auto& db = *sessions.emplace_back(
            std::make_unique<Connection>(servers.emplace_back(std::make_unique<test::Server>())->settings("mysql")));
        make_temporary_table(db);
    }
    for (int i = 0; i < 8; ++i)
        servers.push_back(std::make_unique<test::Server>());
    for (const auto& db : sessions) {
        EXPECT_EQ(db->value("select code from scratch"), "A");
        EXPECT_NO_THROW(db->execute("drop temporary table scratch"));
    }
}

TEST(EmbeddedFolder, KeepsItsTemporaryFilesInAFolderOfItsOwnBesideIt) {
    Connection db(test::embedded_settings(test::empty_data_folder(), "mysql"));
    const QString folder = embedded::temporary_folder(db.settings().embedded_folder);
    make_temporary_table(db);
    EXPECT_THAT(QDir(folder).entryList({"#sql*"}, QDir::Files), testing::Not(testing::IsEmpty()));
    db.execute("drop temporary table scratch");
    EXPECT_THAT(QDir(folder).entryList({"#sql*"}, QDir::Files), testing::IsEmpty());
}

// The tool ends what the server said with a page of general advice, longer than a message can hold.
TEST(EmbeddedFolder, ThatCannotBeMadeSaysWhatTheServerSaid) {
    const QTemporaryDir scratch;
    QFile tool(scratch.filePath("mariadb-install-db"));
    ASSERT_TRUE(tool.open(QFile::WriteOnly));
    tool.write("#!/bin/sh\n"
               "echo \"Installing MariaDB/MySQL system tables in '/proc/self/cwd' ...\"\n"
               "echo \"2026-01-01  5:43:18 1 [Warning] Could not remove temporary table: '/x/#sql-temptable-1'\"\n"
               "echo \"ERROR: 1051  Unknown table 'mysql.tmp_user_sys'\"\n"
               "for i in $(seq 100); do echo 'The problem could be conflicting information in an external file'; done\n"
               "exit 1\n");
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", scratch.path().toUtf8() + ':' + qgetenv("PATH"));
    const QString folder = scratch.filePath("database");
    try {
        embedded::create_folder(folder);
        ADD_FAILURE() << "made";
    } catch (const Error& error) {
        const QString message = error.what();
        EXPECT_THAT(message.toStdString(), HasSubstr("non è possibile creare il database in " + folder.toStdString()));
        EXPECT_THAT(message.toStdString(), HasSubstr("Could not remove temporary table"));
        EXPECT_THAT(message.toStdString(), HasSubstr("ERROR: 1051  Unknown table 'mysql.tmp_user_sys'"));
        EXPECT_THAT(message.toStdString(), testing::Not(HasSubstr("conflicting information")));
    }
}

TEST(EmbeddedFolder, IsRefusedWhileAnotherProcessUsesIt) {
    const test::Server server;
    EXPECT_THAT([&] { embedded::start(server.folder()); }, testing::ThrowsMessage<Error>(HasSubstr("già in uso")));
    EXPECT_THAT([] { embedded::start("/nowhere"); }, testing::ThrowsMessage<Error>(HasSubstr("non contiene")));
    EXPECT_EQ(Connection(server.settings()).value("select 1"), 1);
}

TEST(EmbeddedFolder, IsRefusedToASecondCopyOfTheProgram) {
    if (const QString folder = qEnvironmentVariable("FOLDER_IN_USE"); !folder.isEmpty()) {
        EXPECT_THAT([&] { embedded::start(folder); }, testing::ThrowsMessage<Error>(HasSubstr("già in uso")));
        return;
    }
    Connection db;
    create_shop(db, test::embedded_settings());
    qputenv("FOLDER_IN_USE", db.settings().embedded_folder.toUtf8());
    EXPECT_EQ(QProcess::execute(QCoreApplication::applicationFilePath(), {"--gtest_filter=*SecondCopy*"}), 0);
    EXPECT_EQ(db.execute("delete from item"), 3);
}

} // namespace
} // namespace zt::sql
