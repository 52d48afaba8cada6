#include "core/credenziali.h"
#include "install/upgrade/account_utente.h"
#include "tests/kit/company/company.h"

#include <QRegularExpression>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A server installation with the clerk CLERK1, whose account has the rights that the installation gives a user, and
/// the server's own administrator boss.
class ServerRights : public CompanyTest {
protected:
    ServerRights() {
        add_user("CLERK1");
        as_administrator("create user boss@'%' identified by 'capo'; grant all on *.* to boss@'%' with grant option");
    }

    sql::ConnectionSettings account(const QString& user, const QString& password) const {
        sql::ConnectionSettings connection = settings();
        connection.user = user;
        connection.password = password;
        return connection;
    }

    sql::ConnectionSettings clerk() const { return account("CLERK1", password_of("CLERK1")); }
};

TEST_F(ServerRights, EveryRoutineTriggerAndViewIsTheSuitesAccountsWhichCannotLogIn) {
    TMyConnection_zt root(settings());
    const QString objects = "select definer from information_schema.%1 where %2 like 'arc%'";
    EXPECT_THAT(Company::texts(root.select(objects.arg("routines", "routine_schema") + " union " +
                                           objects.arg("triggers", "trigger_schema") + " union " +
                                           objects.arg("views", "table_schema"))),
                ElementsAre("zt_procedura@localhost"));
    EXPECT_GT(root.value("select count(*) from information_schema.triggers where trigger_schema = 'arc'").integer(), 0);
    EXPECT_THAT(root.value("show create user 'zt_procedura'@'localhost'").text().toStdString(),
                HasSubstr("ACCOUNT LOCK"));
    EXPECT_THROW(TMyConnection_zt(account("zt_procedura", "")).connect(), sql::ServerError);
}

TEST_F(ServerRights, AClerkChangesNoStructureNorSeesOthersAtWork) {
    TMyConnection_zt link(clerk());
    // The first step of the reproduction, a column named to break out of its quotes, fails already.
    const QString planted = "`descrizione``=F_PIANTATA(),copia.``utente``=originale.``utente`";
    for (const QString& statement :
         {"alter table tlv add column " + planted + " varchar(40)",
          QString("create function F_PIANTATA() returns int return 1"),
          QString("create trigger T_PIANTATO before insert on tlv for each row set @x = 1"),
          QString("create table propria (id int)"), QString("drop table tlv"), QString("create database arc_qualsiasi"),
          QString("create user DARIO"), QString("grant select on *.* to CLERK1")})
        EXPECT_THROW(link.send(statement), sql::ServerError) << statement.toStdString();
    EXPECT_NO_THROW(link.send("update tlv set descrizione = descrizione"));

    // Nor does it see another user's statements, which the administrator still lists.
    const QString others = "select 1 from information_schema.processlist where user = 'DEMO'";
    EXPECT_FALSE(link.exists(others));
    EXPECT_TRUE(TMyConnection_zt(settings()).exists(others));
}

// With ALTER and CREATE ROUTINE given back by hand, the shared archive's copy takes the planted column as a column, and
// the clerk's function runs with the clerk's rights whoever calls it.
TEST_F(ServerRights, APlantedFunctionHasNoMoreThanTheClerksRights) {
    // On the pattern of the suite's own grants: the server would take a grant on arc_demo alone in their place.
    as_administrator("grant alter, create routine on `arc\\_%`.* to CLERK1;"
                     "insert into arc.dit (codice) values ('B'); create database arc_b collate utf8_bin;"
                     "create table arc_b.tlv like arc_demo.tlv;"
                     "insert into arc.prd (prg_codice, dit_codice, attivo) values ('GESTLV', 'DEMO', 'si'), "
                     "('GESTLV', 'B', 'si')");
    TMyConnection_zt link(clerk());
    const QString planted = "`descrizione``=F_PIANTATA(),copia.``utente``=originale.``utente`";
    link.send("create function F_PIANTATA() returns varchar(40) reads sql data "
              "return (select max(authentication_string) from mysql.user)");
    link.send("alter table tlv add column " + planted + " varchar(40)");
    as_administrator("alter table arc_b.tlv add column " + planted + " varchar(40)");
    link.send("insert into tlv (codice, descrizione, " + planted + ") values ('L1', 'listino', 'valore')");
    link.send("insert into arc_b.tlv (codice, descrizione) values ('L1', 'vecchio')");

    link.send("call P_INS_TLV_MULTI('L1')");
    EXPECT_THAT(rows("select descrizione, " + planted + " from arc_b.tlv"), ElementsAre("listino|valore"));
    TMyConnection_zt root(settings());
    EXPECT_NO_THROW(root.value("select max(authentication_string) from mysql.user"));
    for (TMyConnection_zt* caller : {&link, &ARC.arcdit, &root})
        EXPECT_THROW(caller->value("select F_PIANTATA()"), sql::ServerError);
}

TEST_F(ServerRights, ASupervisorChangesNoAccount) {
    ASSERT_EQ(ARC.arc.value("select supervisore from utn where codice = 'DEMO'"), "si");
    for (const char* statement :
         {"alter user boss@'%' identified by 'pwned'", "drop user boss@'%'", "create user DARIO",
          "grant select on *.* to CLERK1", "revoke all privileges, grant option from CLERK1", "flush privileges",
          "create database arc_qualsiasi", "select count(*) from mysql.user"})
        EXPECT_THROW(ARC.arc.send(statement), sql::ServerError) << statement;
    EXPECT_NO_THROW(TMyConnection_zt(account("boss", "capo")).connect());
}

// The passwords of users and programs are read by no user's account, not even in its own row, which the login reads
// through the view of the suite's account that gives the caller's row alone.
TEST_F(ServerRights, AClerkReadsNoPasswordButItsOwnThroughTheView) {
    as_administrator("update arc.utn set user_password = concat('posta-', codice), "
                     "user_password_pec = concat('pec-', codice) where codice in ('DEMO', 'CLERK1');"
                     "insert into arc.prw (prg_codice, codice_accesso) values ('STAMPA', md5('apriti'))");
    sql::ConnectionSettings on_arc = clerk();
    on_arc.database = "arc";
    TMyConnection_zt link(on_arc);
    for (const char* statement :
         {"select * from utn", "select * from utn where codice = 'CLERK1'", "select user_password from utn",
          "select codice from utn where user_password_pec <> ''", "select codice_accesso from utn", "select * from prw",
          "select codice_accesso from prw", "select * from arc.utn limit 0"}) {
        try {
            link.value(statement);
            ADD_FAILURE() << "read: " << statement;
        } catch (const sql::ServerError& error) {
            EXPECT_THAT(error.message().toStdString(), HasSubstr("l'utente CLERK1 non ha accesso")) << statement;
        }
    }
    EXPECT_THAT(Company::texts(link.select("select codice, descrizione from utn where codice in ('DEMO', 'CLERK1') "
                                           "order by codice")),
                ElementsAre("CLERK1|CLERK1", "DEMO|Utente dimostrativo"));
    EXPECT_THAT(Company::texts(link.select("select prg_codice from prw")), ElementsAre("STAMPA"));
    EXPECT_THAT(Company::texts(link.select("select codice, user_password, user_password_pec, codice_accesso = "
                                           "md5('segreta-clerk1') from utente_collegato")),
                ElementsAre("CLERK1|posta-CLERK1|pec-CLERK1|1"));
    EXPECT_THROW(link.send("update utente_collegato set user_password = 'altra'"), sql::ServerError);

    // Every other table and view of the system database, whole.
    TMyConnection_zt root(settings("arc"));
    const QStringList tables = Company::texts(
        root.select("select table_name from information_schema.tables where table_schema = 'arc' and table_name not in "
                    "('utn', 'prw') order by 1"));
    EXPECT_GT(tables.size(), 50);
    for (const QString& table : tables)
        EXPECT_NO_THROW(link.fetch("select * from " + sql::quote_name(table) + " limit 0")) << table.toStdString();

    // A program's password is checked, not read.
    const QString check = "select F_PASSWORD_PROGRAMMA(:programma, :codice)";
    for (const auto& [program, code, answer] :
         std::vector<std::tuple<QString, QString, QString>>{{"STAMPA", "", "no"},
                                                            {"STAMPA", md5_testo("sesamo"), "no"},
                                                            {"STAMPA", md5_testo("apriti"), "si"},
                                                            {"ALTRO", "", "si"}})
        EXPECT_EQ(link.value(check, program, code), answer) << program.toStdString() << ' ' << code.toStdString();
}

// The procedure that gives a user's rights: an administrator runs it, for a new account too; a clerk cannot.
TEST_F(ServerRights, TheProcedureGivesAnAccountAUsersRightsAndNoMore) {
    as_administrator("create table arc.`con``apice` (id int);"
                     "create user NUOVO@'%'; grant all on *.* to NUOVO@'%' with grant option;"
                     "grant select on arc.utn to NUOVO@'%'; call arc.P_DIRITTI_UTENTE('NUOVO')");
    TMyConnection_zt root(settings("arc"));
    const QStringList grants = Company::texts(root.select("show grants for NUOVO@'%'"));
    QStringList objects;
    for (const QString& grant : grants) {
        static const QRegularExpression on_table("^GRANT (.*) ON `arc`\\.`(.*)` TO `NUOVO`@`%`$");
        const QRegularExpressionMatch table = on_table.match(grant);
        if (!table.hasMatch()) {
            objects << grant;
            continue;
        }
        objects << table.captured(2);
        const bool secrets = table.captured(2) == "utn" || table.captured(2) == "prw";
        EXPECT_EQ(table.captured(1).startsWith("SELECT ("), secrets) << grant.toStdString();
        EXPECT_TRUE(table.captured(1).endsWith("INSERT, UPDATE, DELETE")) << grant.toStdString();
        for (const ColonnaSegreta& secret : colonne_segrete)
            EXPECT_FALSE(secret.tabella == table.captured(2) &&
                         table.captured(1).contains(QString("`%1`").arg(secret.campo)))
                << grant.toStdString();
    }
    objects.sort();
    QStringList expected = Company::texts(
        root.select("select replace(table_name, '`', '``') from information_schema.tables where table_schema = 'arc'"));
    expected << "GRANT EXECUTE ON `arc`.* TO `NUOVO`@`%`"
             << "GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE ON `arc\\_%`.* TO `NUOVO`@`%`"
             << "GRANT USAGE ON *.* TO `NUOVO`@`%`";
    expected.sort();
    EXPECT_EQ(objects, expected);

    TMyConnection_zt link(clerk());
    const QStringList before = Company::texts(root.select("show grants for CLERK1@'%'"));
    try {
        link.send("call arc.P_DIRITTI_UTENTE('CLERK1')");
        ADD_FAILURE() << "a clerk gave rights";
    } catch (const sql::ServerError& error) {
        EXPECT_THAT(error.message().toStdString(), HasSubstr("l'utente CLERK1 non ha accesso"));
    }
    EXPECT_EQ(Company::texts(root.select("show grants for CLERK1@'%'")), before);
}

// A clerk keeps its own preferences and its own lookups; the suite's rights and what others run are the supervisors'.
TEST_F(ServerRights, AClerkWritesNeitherTheRightsNorWhatOthersRun) {
    as_administrator("insert into arc.utn (codice, descrizione) values ('CLERK2', 'altro');"
                     "insert into arc.vis (utn_codice, codice, testo_sql) values ('DEMO', 'ART', 'select 1'),"
                     "('CLERK1', 'ART', 'select 2');"
                     "insert into arc.prg (codice, testo_query) values ('STAMPA', 'select 3');"
                     "insert into arc.pgp (prg_codice, testo_query) values ('STAMPA', 'select 4');"
                     "insert into arc.prw (prg_codice, codice_accesso) values ('STAMPA', md5('x'))");
    sql::ConnectionSettings on_arc = clerk();
    on_arc.database = "arc";
    TMyConnection_zt link(on_arc);
    const QString planted = "update arc.utn set supervisore = 'si'";
    const QStringList refused{
        "update utn set supervisore = 'si' where codice = 'CLERK1'",
        "update utn set vietata_modifica = 'si' where codice = 'CLERK1'",
        "update utn set codice_lingua = '01' where codice = 'CLERK2'",
        "insert into utn (codice) values ('CLERK3')",
        "delete from utn where codice = 'CLERK2'",
        "insert into abp (utn_codice, prg_codice, abilitato) values ('CLERK1', 'STAMPA', 'si')",
        "insert into abr (utn_codice, prg_codice) values ('CLERK2', 'STAMPA')",
        "update prw set codice_accesso = md5('mia')",
        "delete from prw",
        "insert into prd (prg_codice, dit_codice, attivo) values ('GESTLV', 'ALT', 'si')",
        "update prg set solo_supervisore = 'si'",
        "update prg set testo_query = " + sql::quote(planted) + " where codice = 'STAMPA'",
        "update pgp set testo_query = 'select 5'",
        "update ggg set utn_codice_manutenzione = 'CLERK1'",
        "update vis set testo_sql = " + sql::quote(planted) + " where utn_codice = 'DEMO'",
        "insert into vis (utn_codice, codice, testo_sql) values ('DEMO', 'NOM', 'select 6')",
        "delete from vis where utn_codice = 'DEMO'",
    };
    for (const QString& statement : refused) {
        try {
            link.send(statement);
            ADD_FAILURE() << "ran: " << statement.toStdString();
        } catch (const sql::ServerError& error) {
            EXPECT_EQ(error.state(), "80000") << statement.toStdString();
            EXPECT_THAT(error.message().toStdString(), HasSubstr("l'utente CLERK1 non può modificare la tabella"));
        }
    }
    EXPECT_NO_THROW(link.send_batch("update utn set codice_lingua = '01', dit_codice = 'DEMO', ese_codice = '2020', "
                                    "descrizione = 'io' where codice = 'CLERK1';"
                                    "update vis set testo_sql = 'select 7' where utn_codice = 'CLERK1';"
                                    "insert into vis (utn_codice, codice) values ('CLERK1', 'NOM');"
                                    "delete from vis where utn_codice = 'CLERK1' and codice = 'NOM';"
                                    "update prg set descrizione = 'stampa' where codice = 'STAMPA'"));
    EXPECT_THAT(rows("select codice, supervisore, codice_lingua from arc.utn where codice like 'CLERK%' order by 1"),
                ElementsAre("CLERK1|no|01", "CLERK2|no|00"));

    // A supervisor keeps the maintenance of all of it.
    EXPECT_NO_THROW(ARC.arc.send_batch(
        "update utn set supervisore = 'si', vietata_modifica = 'si' where codice = 'CLERK2';"
        "insert into abp (utn_codice, prg_codice, abilitato) values ('CLERK1', 'STAMPA', 'si');"
        "update prw set codice_accesso = md5('nuova'); update prg set testo_query = 'select 8', solo_supervisore = "
        "'si' where codice = 'STAMPA'; update pgp set testo_query = 'select 9'; update vis set testo_sql = 'select 10';"
        "insert into prd (prg_codice, dit_codice, attivo) values ('GESTLV', 'DEMO', 'si');"
        "update ggg set utn_codice_manutenzione = 'DEMO'; update ggg set utn_codice_manutenzione = ''"));
}

} // namespace
} // namespace zt::test
