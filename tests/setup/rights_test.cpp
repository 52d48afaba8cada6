#include "core/credenziali.h"
#include "install/upgrade/avanzamento.h"
#include "install/upgrade/diritti/diritti.h"
#include "tests/kit/company/company.h"

#include <QRegularExpression>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The tables of `arc` on which a user's account holds no right at all.
QStringList without_rights() {
    QStringList tables{tabella_segreti, tabella_tentativi};
    for (const TabellaRiservata& table : tabelle_riservate)
        tables << table.tabella;
    return tables;
}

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
    // A database made by hand is the suite's and a user's once opened to them, as the upgrade opens a company's.
    as_administrator("grant alter, create routine on `arc\\_demo`.* to CLERK1;"
                     "grant select, insert, update, delete on `arc\\_b`.* to CLERK1;"
                     "grant select, insert, update, delete, execute, trigger on `arc\\_b`.* to zt_procedura@localhost;"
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
    TMyConnection_zt root(settings());
    EXPECT_THAT(Company::texts(root.select("select descrizione, " + planted + " from arc_b.tlv")),
                ElementsAre("listino|valore"));
    EXPECT_NO_THROW(root.value("select max(authentication_string) from mysql.user"));
    for (TMyConnection_zt* caller : {&link, &ARC.arcdit, &root})
        EXPECT_THROW(caller->value("select F_PIANTATA()"), sql::ServerError);
}

TEST_F(ServerRights, ASupervisorChangesNoAccount) {
    ZT_SKIP_FOR_CLERKS();
    ASSERT_EQ(ARC.arc.value("select supervisore from utn where codice = 'DEMO'"), "si");
    for (const char* statement :
         {"alter user boss@'%' identified by 'pwned'", "drop user boss@'%'", "create user DARIO",
          "grant select on *.* to CLERK1", "revoke all privileges, grant option from CLERK1", "flush privileges",
          "create database arc_qualsiasi", "select count(*) from mysql.user"})
        EXPECT_THROW(ARC.arc.send(statement), sql::ServerError) << statement;
    EXPECT_NO_THROW(TMyConnection_zt(account("boss", "capo")).connect());
}

// The passwords of users and programs are read by no user's account, not even in its own row, which the login reads
// through the view of the suite's account that gives the caller's row alone: their columns are empty.
TEST_F(ServerRights, AClerkReadsNoPasswordButItsOwnThroughTheView) {
    as_administrator("update arc.utn set user_password = concat('posta-', codice), "
                     "user_password_pec = concat('pec-', codice) where codice in ('DEMO', 'CLERK1');"
                     "insert into arc.prw (prg_codice, codice_accesso) values ('STAMPA', md5('apriti'))");
    sql::ConnectionSettings on_arc = clerk();
    on_arc.database = "arc";
    TMyConnection_zt link(on_arc);
    for (const char* statement :
         {"select * from utn where codice = 'CLERK1'", "select user_password from utn",
          "select codice from utn where user_password_pec <> ''",
          "select codice_accesso from utn where codice_accesso <> ''", "select * from prw where codice_accesso <> ''"})
        EXPECT_THAT(Company::texts(link.select(statement)).join(' ').toStdString(),
                    testing::Not(testing::AnyOf(HasSubstr("posta-"), HasSubstr("pec-"))))
            << statement;
    EXPECT_FALSE(link.exists("select 1 from prw where codice_accesso = md5('apriti')"));
    EXPECT_THAT(Company::texts(link.select("select codice, descrizione from utn where codice in ('DEMO', 'CLERK1') "
                                           "order by codice")),
                ElementsAre("CLERK1|CLERK1", "DEMO|Utente dimostrativo"));
    EXPECT_THAT(Company::texts(link.select("select prg_codice from prw")), ElementsAre("STAMPA"));
    // No MD5 of the login's password: the server checks it.
    EXPECT_THAT(Company::texts(link.select("select codice, user_password, user_password_pec, codice_accesso is null "
                                           "from utente_collegato")),
                ElementsAre("CLERK1|posta-CLERK1|pec-CLERK1|1"));
    EXPECT_THROW(link.send("update utente_collegato set user_password = 'altra'"), sql::ServerError);

    // Every other table and view of the system database, whole.
    TMyConnection_zt root(settings("arc"));
    QStringList tables = Company::texts(
        root.select("select table_name from information_schema.tables where table_schema = 'arc' order by 1"));
    for (const QString& hidden : without_rights())
        tables.removeAll(hidden);
    EXPECT_GT(tables.size(), 50);
    // Of the views that write others' private rows, `id` alone.
    for (const QString& table : tables)
        EXPECT_NO_THROW(
            link.fetch(QString("select %1 from %2 limit 0")
                           .arg(table.endsWith(suffisso_scrittura_riservata) ? "id" : "*", sql::quote_name(table))))
            << table.toStdString();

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
                     "insert into arc.utn (codice) values ('NUOVO');"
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
        // Whole tables; views read alone, but those that insert and delete others' private rows, of which `id` alone.
        const bool view = root.exists("select 1 from information_schema.views where table_schema = 'arc' "
                                      "and table_name = :name",
                                      table.captured(2).replace("``", "`"));
        const bool written = table.captured(2).endsWith(suffisso_scrittura_riservata) &&
                             without_rights().contains(table.captured(2).chopped(10));
        EXPECT_EQ(table.captured(1), !view     ? "SELECT, INSERT, UPDATE, DELETE"
                                     : written ? "SELECT (`id`), INSERT, DELETE"
                                               : "SELECT")
            << grant.toStdString();
    }
    objects.sort();
    QStringList expected = Company::texts(
        root.select("select replace(table_name, '`', '``') from information_schema.tables where table_schema = 'arc'"));
    for (const QString& hidden : without_rights())
        expected.removeAll(hidden);
    // Each database by its exact name, the views of the work tables and the company, and a limit of connections.
    expected << "GRANT EXECUTE ON `arc`.* TO `NUOVO`@`%`"
             << "GRANT SELECT, INSERT, UPDATE, DELETE ON `arc\\_ordinamento\\_utente`.* TO `NUOVO`@`%`"
             << "GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE ON `arc\\_demo`.* TO `NUOVO`@`%`"
             << "GRANT SHOW VIEW ON `arc\\_ordinamento`.* TO `NUOVO`@`%`"
             << "GRANT USAGE ON *.* TO `NUOVO`@`%` WITH MAX_USER_CONNECTIONS 30";
    expected.sort();
    EXPECT_EQ(objects, expected);

    TMyConnection_zt link(clerk());
    const QStringList before = Company::texts(root.select("show grants for CLERK1@'%'"));
    EXPECT_THAT(refusal_of(link, "call arc.P_DIRITTI_UTENTE('CLERK1')").toStdString(),
                HasSubstr("l'utente CLERK1 non ha accesso"));
    EXPECT_EQ(Company::texts(root.select("show grants for CLERK1@'%'")), before);
}

/// Tries, whenever the making of a company starts a release of its steps, whether an account reaches its database.
struct Probe : Avanzamento {
    void gruppo(const QString& /*testo*/) override {
        ++tries;
        try {
            TMyConnection_zt(account).connect();
            reached = true;
        } catch (const sql::ServerError&) {
        }
    }
    sql::ConnectionSettings account;
    int tries = 0;
    bool reached = false;
};

// A user's rights on the companies' databases go by their exact names: a copy that an administrator makes, or a
// database whose name differs only where a pattern's '_' would stand, is no user's; a company made after the
// installation opens to users only once its triggers and routines are there.
TEST_F(ServerRights, ACompanysDatabaseOpensToUsersByItsExactNameOnceComplete) {
    for (const char* copy : {"arc_copia", "arcxdemo"})
        as_administrator(QString("create database %1 collate utf8_bin; create table %1.tdo like arc_demo.tdo;"
                                 "insert into %1.tdo select * from arc_demo.tdo")
                             .arg(copy));
    TMyConnection_zt link(clerk());
    EXPECT_NO_THROW(link.value("select count(*) from arc_demo.tdo"));
    for (const char* copy : {"arc_copia", "arcxdemo"})
        EXPECT_THROW(link.value(QString("select count(*) from %1.tdo").arg(copy)), sql::ServerError) << copy;

    Probe probe;
    probe.account = clerk();
    probe.account.database = "arc_alfa";
    add_company("ALFA", &probe);
    EXPECT_GT(probe.tries, 0);
    EXPECT_FALSE(probe.reached);
    // Opened, with the triggers that keep a clerk's writes.
    TMyConnection_zt in_the_new_one(probe.account);
    EXPECT_NO_THROW(in_the_new_one.value("select count(*) from art"));
    in_the_new_one.send("insert into tdo (codice, descrizione) values ('ZZ', 'prova')");
    EXPECT_THAT(refusal_of(in_the_new_one, "update tdo set server_ftp = 'ftp.altrove.example' where codice = 'ZZ'")
                    .toStdString(),
                HasSubstr("occorre un supervisore"));
}

// One account cannot take every connection of the server: past its limit the server refuses it, in Italian, while
// other accounts still connect; the procedure run again keeps the limit, and one that an administrator gave.
TEST_F(ServerRights, AnAccountsConnectionPastItsLimitIsRefusedWhileOthersConnect) {
    add_user("CLERK2");
    std::vector<std::unique_ptr<TMyConnection_zt>> held;
    for (int connection = 0; connection < connessioni_utente; ++connection)
        held.emplace_back(std::make_unique<TMyConnection_zt>(clerk()))->connect();
    try {
        TMyConnection_zt(clerk()).connect();
        ADD_FAILURE() << "CLERK1 went past its limit";
    } catch (const sql::ServerError& error) {
        EXPECT_EQ(error.number(), 1226);
        EXPECT_THAT(error.message().toStdString(),
                    HasSubstr("l'utente CLERK1 ha già aperto tutte le connessioni al server che il suo account "
                              "consente"));
    }
    EXPECT_NO_THROW(TMyConnection_zt(account("CLERK2", password_of("CLERK2"))).connect());
    held.clear();

    const QString limit = "select max_user_connections from mysql.user where user = 'CLERK1' and host = '%'";
    as_administrator("call arc.P_DIRITTI_UTENTE('CLERK1')");
    EXPECT_EQ(TMyConnection_zt(settings()).value(limit), connessioni_utente);
    as_administrator("alter user CLERK1@'%' with max_user_connections 45; call arc.P_DIRITTI_UTENTE('CLERK1')");
    EXPECT_EQ(TMyConnection_zt(settings()).value(limit), 45);
}

/// What a user who is no supervisor may not write in the system database, refused to a clerk and to a user whose
/// `supervisore` is NULL, and taken from a supervisor.
const char* const others_writes[] = {
    "update arc.prg set programma_esterno = '/bin/true' where codice = 'GESMOV'",
    "update arc.prg set testo_excel = 'select 1' where codice = 'STAORDPETI'",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement over two lines
    "update arc.pgp set testo_excel = 'select 1', programma_automatico_collegato = '/bin/true' "
    "where prg_codice = 'GESFLT'",
    "update arc.ggg set set_nuova_password = 'no'",
    "update arc.prg set codice = 'GESFLT_X' where codice = 'GESFLT'",
    "delete from arc.mnu where prg_codice_figlio = 'GESFLT'",
    "delete from arc.abm where utn_codice = 'CLERK1'",
    "update arc.utn set accettazione_ordini_produzione = 'si', tag_filtro = 'no', importi_magazzino = 'visualizza' "
    "where codice = 'CLERK1'",
    "update arc.utn set supervisore = 'si' where codice in ('CLERK1', 'NULLSUP')",
    "update arc.utn set descrizione = 'io' where codice = 'CLERK1'",
    "update arc.utn set codice_lingua = '01' where codice = 'CLERK2'",
    "insert into arc.utn (codice) values ('CLERK3')",
    "update arc.las set nome_file = '/etc/hostname'",
    "update arc.torder set testo = 'codice' where prg_codice = 'STAORDPETI'",
    "update arc.twhere set testo = '1 = 1' where prg_codice = 'STAORDPETI'",
    "insert into arc.abp (utn_codice, prg_codice, abilitato) values ('CLERK1', 'GESFLT', 'si')",
    "update arc.dit set descrizione1 = 'x'",
    "insert into arc.ese (dit_codice, codice) values ('DEMO', '1999')",
    "update arc.prs set valore = 1 where codice = 'CONTATORE'",
    "update arc.prs set valore = valore + 5 where codice = 'CONTATORE'",
    "insert into arc.prs (codice, codice_ditta, valore) values ('ALTRO', '', 40)",
    "update arc.utp set template = 'x'",
    "update arc.scd set descrizione = 'x'",
    "insert into arc.flt (tbl_codice, filtro) values ('ART', 'mio')",
    "update arc.flt set operatore_02 = 'and' where filtro = 'di tutti'",
    "delete from arc.flt where filtro = 'di tutti'",
};

/// Others' own rows, which no user reads either, supervisors included. No account may name the tables of private
/// rows at all, not even for its own: every statement there is refused by the account's rights, before the triggers.
const char* const others_rows[] = {
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement over two lines
    "insert into arc.msg (progressivo, descrizione, utn_codice_destinatario, mittente) values (99, 'x', 'DEMO', "
    "'CLERK2')",
    "update arc.msg set letto = 'si' where utn_codice_destinatario = 'CLERK2'",
    "insert into arc.msg_risp (id_msg, riga, mittente, utn_codice_destinatario) select id, 9, 'CLERK1', 'DEMO' "
    "from arc.msg where mittente = 'DEMO' and utn_codice_destinatario = 'CLERK2'",
    "update arc.msg set letto = 'si' where id > 0",
    "insert into arc.msg_risp (id_msg, riga, mittente, utn_codice_destinatario) select min(id), 9, 'CLERK1', 'DEMO' "
    "from arc.msg",
    "update arc.pit set note = 'x' where utn_codice = 'DEMO'",
    "update arc.pit set note = 'x' where id > 0",
    "delete from arc.pit where id > 0",
    "update arc.parsel set utn_codice = 'CLERK1' where id > 0",
    "insert into arc.pit (utn_codice, tabella, note) values ('DEMO', 'art', 'x')",
    "update arc.parsel set privato = 'no' where utn_codice = 'DEMO'",
    "insert into arc.pit (dit_codice, utn_codice, tabella, id_archivio, note) values ('DEMO', 'CLERK1', 'art', 1, 'x')",
    "delete from arc.parsel where utn_codice = 'CLERK1'",
    "update arc.laydx set layout = 'x' where utn_codice = 'DEMO'",
    "delete from arc.vis where utn_codice = 'DEMO'",
};

/// A server installation with the clerks CLERK1 and CLERK2, the user NULLSUP whose `supervisore` is NULL, and DEMO's
/// own rows that nobody else is to read or write.
class ClerkWrites : public ServerRights {
protected:
    ClerkWrites() {
        add_user("CLERK2");
        add_user("NULLSUP");
        as_administrator(
            "update arc.utn set supervisore = null where codice = 'NULLSUP';"
            "insert into arc.pgp (prg_codice, descrizione) values ('GESFLT', 'filtri');"
            "insert into arc.abm (utn_codice, modello) values ('CLERK1', 'ordine');"
            "insert into arc.msg (progressivo, descrizione, utn_codice_destinatario, mittente) values "
            "(1, 'per te', 'CLERK2', 'DEMO'), (2, 'per CLERK1', 'CLERK1', 'DEMO');"
            "insert into arc.pit (dit_codice, utn_codice, tabella, id_archivio, note, privato) values "
            "('DEMO', 'DEMO', 'art', 1, 'nota privata', 'si'), ('DEMO', 'DEMO', 'art', 1, 'nota di tutti', 'no');"
            "insert into arc.parsel (prg_codice, utn_codice, descrizione, campi_valori, privato) values "
            "('STAORDPETI', 'DEMO', 'miei', 'v_da=1;', 'si');"
            "insert into arc.laydx (prg_codice, utn_codice, que_codice, layout) values ('Q', 'DEMO', 'Q', 'l');"
            "insert into arc.vis (utn_codice, codice, testo_sql) values ('DEMO', 'ART', 'select 1');"
            "insert into arc.las (codice, nome_file, mantieni_file) values ('L', 'lettore.txt', 'no');"
            "insert into arc.torder (prg_codice, descrizione, testo) values ('STAORDPETI', 'per data', 'data');"
            "insert into arc.twhere (prg_codice, descrizione, testo) values ('STAORDPETI', 'aperti', 'evaso = 0');"
            "insert into arc.prs (codice, codice_ditta, valore) values ('CONTATORE', '', 7);"
            "insert into arc.utp (utn_codice, prg_codice, template) values ('DEMO', 'STAORDPETI', 'p');"
            "insert into arc.scd (utn_codice, descrizione) values ('DEMO', 'scadenza');"
            "insert into arc.flt (tbl_codice, filtro) values ('ART', 'di tutti')");
    }

    TMyConnection_zt link(const QString& user) const {
        sql::ConnectionSettings on_arc = account(user, password_of(user));
        on_arc.database = "arc";
        return TMyConnection_zt(on_arc);
    }
};

TEST_F(ClerkWrites, OthersWritesAreRefusedToAClerkAndToANullSupervisorAndTakenFromASupervisor) {
    std::vector<const char*> refused(std::begin(others_writes), std::end(others_writes));
    refused.insert(refused.end(), std::begin(others_rows), std::end(others_rows));
    for (const QString user : {"CLERK1", "NULLSUP"}) {
        TMyConnection_zt clerk = link(user);
        for (const QString statement : refused) {
            try {
                clerk.send(statement);
                ADD_FAILURE() << user.toStdString() << " ran: " << statement.toStdString();
            } catch (const sql::ServerError& error) {
                // A statement that names others' rows by what it may not read is refused before the triggers.
                const QString refusal = error.state() == "80000" ? "l'utente %1 non può modificare la tabella"
                                                                 : "l'utente %1 non ha accesso";
                EXPECT_THAT(error.message().toStdString(), HasSubstr(refusal.arg(user).toStdString()))
                    << statement.toStdString();
            }
        }
    }
    EXPECT_THAT(rows("select codice, coalesce(supervisore, 'NULL') from arc.utn where codice in ('CLERK1', 'NULLSUP') "
                     "order by 1"),
                ElementsAre("CLERK1|no", "NULLSUP|NULL"));

    // A supervisor keeps the maintenance of all of it, and NULLSUP made one writes from its next statement.
    ZT_SKIP_FOR_CLERKS();
    for (const QString statement : others_writes) {
        sql::Transaction undone(ARC.arc);
        EXPECT_NO_THROW(ARC.arc.send(statement)) << statement.toStdString();
    }
    ARC.arc.send("update utn set supervisore = 'si' where codice = 'NULLSUP'");
    EXPECT_NO_THROW(link("NULLSUP").send("update arc.prg set testo_excel = 'select 2' where codice = 'STAORDPETI'"));
}

// What the programs write as a clerk: its messages, its notes, selections, layouts and lookups, the counters moved on,
// its company, year and language; and a maintainer the shared filters.
TEST_F(ClerkWrites, AClerkStillWritesWhatItsProgramsWrite) {
    const QString msg = ARC.tabella_riservata("msg"), msg_risp = ARC.tabella_riservata("msg_risp"),
                  pit = ARC.tabella_riservata("pit"), parsel = ARC.tabella_riservata("parsel");
    EXPECT_THAT((QStringList{msg, msg_risp, pit, parsel}),
                ElementsAre("msg_utente", "msg_risp_utente", "pit_utente", "parsel_utente"));
    const sql::WriteTarget to_msg = ARC.scrittura_riservata("msg"), to_msg_risp = ARC.scrittura_riservata("msg_risp"),
                           to_pit = ARC.scrittura_riservata("pit"), to_parsel = ARC.scrittura_riservata("parsel");
    EXPECT_THAT((QStringList{to_msg.table, to_msg_risp.table, to_pit.table, to_parsel.table}),
                ElementsAre("msg_scrittura", "msg_risp_scrittura", "pit_scrittura", "parsel_scrittura"));
    TMyConnection_zt clerk = link("CLERK1");
    TMyConnection_zt root(settings());
    const qint64 received = root.value("select id from arc.msg where progressivo = 2").integer();
    try {
        const qint64 sent = to_msg.insert_row(
            clerk,
            {{"progressivo", 3}, {"descrizione", "ciao"}, {"utn_codice_destinatario", "DEMO"}, {"mittente", "CLERK1"}});
        EXPECT_EQ(clerk.select("select * from " + msg + " where id = :id", sent).record_count(), 1);
        for (const auto& [message, row, to] : {std::tuple{sent, 1, "DEMO"}, {received, 2, "DEMO"}})
            to_msg_risp.insert_row(clerk, {{"id_msg", message},
                                           {"riga", row},
                                           {"descrizione", "ciao"},
                                           {"mittente", "CLERK1"},
                                           {"utn_codice_destinatario", to}});
        EXPECT_EQ(clerk.value("select max(riga) from " + msg_risp + " where id_msg = :id", received), 2);
        EXPECT_TRUE(to_msg.update_row(clerk, received, {{"letto", "si"}}));
        const qint64 note = to_pit.insert_row(
            clerk, {{"dit_codice", "DEMO"}, {"utn_codice", "CLERK1"}, {"tabella", "art"}, {"id_archivio", 1}});
        EXPECT_TRUE(to_pit.update_row(clerk, note, {{"note", "b"}, {"privato", "si"}, {"id_archivio", Variant()}}));
        const qint64 selection = to_parsel.insert_row(
            clerk, {{"prg_codice", "STA"}, {"utn_codice", "CLERK1"}, {"descrizione", "p"}, {"campi_valori", "x"}});
        EXPECT_TRUE(to_parsel.update_row(clerk, selection, {{"campi_valori", "y"}}));
        EXPECT_FALSE(to_parsel.update_row(clerk, 0, {{"campi_valori", "y"}}));
        const qint64 layout = clerk.insert(
            "laydx", {{"prg_codice", "Q"}, {"utn_codice", "CLERK1"}, {"que_codice", "Q"}, {"layout", "l"}});
        clerk.update("laydx", layout, {{"layout", "m"}});
        clerk.send_batch("insert into vis (utn_codice, codice, testo_sql) values ('CLERK1', 'ART', 'select 2');"
                         "update vis set testo_sql = 'select 3' where utn_codice = 'CLERK1';"
                         "insert into prs (codice, codice_ditta, valore) values ('NUOVO', '', 0);"
                         "update prs set valore = coalesce(valore, 0) + 1 where codice in ('NUOVO', 'CONTATORE');"
                         "insert into prs (codice, codice_ditta, valore) values ('CONTATORE', '', 1) "
                         "on duplicate key update valore = valore + 1;"
                         "update utn set dit_codice = 'DEMO', ese_codice = '2020', codice_lingua = '01' "
                         "where codice = 'CLERK1'");
        EXPECT_THAT(Company::texts(root.select("select utn_codice, note, privato, id_archivio is null from arc.pit "
                                               "where id = :id",
                                               note)),
                    ElementsAre("CLERK1|b|si|1"));
        EXPECT_EQ(root.value("select campi_valori from arc.parsel where id = :id", selection), "y");
        EXPECT_EQ(to_parsel.delete_row(clerk, selection), 1);
        EXPECT_EQ(to_pit.delete_row(clerk, note), 1);
    } catch (const sql::ServerError& error) {
        ADD_FAILURE() << error.message().toStdString();
    }
    EXPECT_THAT(rows("select codice, valore from arc.prs where codice in ('NUOVO', 'CONTATORE') order by 1"),
                ElementsAre("CONTATORE|9", "NUOVO|1"));
    EXPECT_THAT(
        Company::texts(root.select("select letto from arc.msg where progressivo in (1, 2) order by progressivo")),
        ElementsAre("no", "si"));
    EXPECT_THAT(rows("select codice_lingua, dit_codice from arc.utn where codice = 'CLERK1'"), ElementsAre("01|DEMO"));

    as_administrator("update arc.utn set manutentore = 'si' where codice = 'CLERK2'");
    try {
        link("CLERK2").send_batch("insert into flt (tbl_codice, filtro) values ('ART', 'mio');"
                                  "update flt set operatore_02 = 'and' where filtro in ('mio', 'di tutti');"
                                  "delete from flt where filtro = 'mio'");
    } catch (const sql::ServerError& error) {
        ADD_FAILURE() << error.message().toStdString();
    }
    EXPECT_THAT(rows("select filtro, operatore_02 from arc.flt where filtro in ('mio', 'di tutti')"),
                ElementsAre("di tutti|and"));
}

/// What a clerk may try on others' messages, notes and selections through the views and the procedure that write
/// them, which hold its own rows, DEMO's public note and a message from DEMO: what it may not read is not there, so
/// that the statement touches nothing, and a write that would make a row another's, or change another's, is refused;
/// so is any update but the procedure's, and any condition on what the clerk may not read.
struct ThroughAView {
    const char* statement;
    bool refused;
};
const ThroughAView others_through_views[] = {
    {"delete from msg_scrittura where id = {DEMO_A_CLERK2}", false},
    {"insert into msg_risp_scrittura (id_msg, riga, mittente, utn_codice_destinatario) select id, 9, 'CLERK1', 'DEMO' "
     "from msg_utente where utn_codice_destinatario = 'CLERK2'",
     false},
    {"delete from parsel_scrittura where id in (select id from parsel_utente where utn_codice = 'DEMO')", false},
    {"call P_AGGIORNA_RISERVATA('pit', {NOTA_PRIVATA}, '{\"note\": \"x\"}')", false},
    {"call P_AGGIORNA_RISERVATA('msg', {DEMO_A_CLERK2}, '{\"letto\": \"si\"}')", false},
    {"update msg_utente set letto = 'si' where utn_codice_destinatario = 'CLERK1'", true},
    {"delete from pit_utente where utn_codice = 'CLERK1'", true},
    {"update msg_scrittura set letto = 'si' where id > 0", true},
    {"delete from pit_scrittura where privato = 'si'", true},
    {"insert into msg_scrittura (progressivo, descrizione, utn_codice_destinatario, mittente) values "
     "(99, 'x', 'CLERK2', 'DEMO')",
     true},
    {"insert into msg_risp_scrittura (id_msg, riga, mittente, utn_codice_destinatario) values "
     "({DEMO_A_CLERK2}, 9, 'CLERK1', 'DEMO')",
     true},
    {"insert into pit_scrittura (id, dit_codice, utn_codice, tabella, id_archivio, note, privato) values "
     "({NOTA_PRIVATA}, 'DEMO', 'CLERK1', 'art', 1, 'x', 'no') on duplicate key update privato = 'no'",
     true},
    {"delete from pit_scrittura where id in (select id from pit_utente where privato = 'no')", true},
    {"call P_AGGIORNA_RISERVATA('pit', {NOTA_DI_TUTTI}, '{\"note\": \"x\"}')", true},
    {"insert into pit_scrittura (dit_codice, utn_codice, tabella, id_archivio, note, privato) values "
     "('DEMO', 'DEMO', 'art', 1, 'x', 'si')",
     true},
    {"call P_AGGIORNA_RISERVATA('pit', {MIA}, '{\"utn_codice\": \"CLERK2\"}')", true},
    {"call P_AGGIORNA_RISERVATA('pit', {MIA}, '{\"note\": \"x\", \"altro\": 1}')", true},
    {"call P_AGGIORNA_RISERVATA('utn', 1, '{\"supervisore\": \"si\"}')", true},
    {"insert into parsel_scrittura (prg_codice, utn_codice, descrizione, campi_valori, privato) values "
     "('STA', 'CLERK2', 'x', 'x', 'si')",
     true},
    {"call P_AGGIORNA_RISERVATA('parsel', {MIEI}, '{\"utn_codice\": \"DEMO\", \"privato\": \"no\"}')", true},
};

/// Every row of the private tables, as the administrator reads them.
QStringList every_private_row(TMyConnection_zt& root) {
    QStringList texts;
    for (const TabellaRiservata& reserved : tabelle_riservate)
        texts << Company::texts(root.select("select * from " + sql::quote_name(reserved.tabella) + " order by id"));
    return texts;
}

TEST_F(ClerkWrites, ThroughTheViewsAUserFindsNoOthersPrivateRowsAndMakesNoneTheirs) {
    as_administrator("insert into arc.pit (dit_codice, utn_codice, tabella, id_archivio, note, privato) values "
                     "('DEMO', 'CLERK1', 'art', 2, 'mia', 'si');"
                     "insert into arc.parsel (prg_codice, utn_codice, descrizione, campi_valori, privato) values "
                     "('STA', 'CLERK1', 'miei', 'x', 'si')");
    TMyConnection_zt root(settings("arc"));
    const auto every_row = [&root] { return every_private_row(root); };
    const QStringList before = every_row();
    const std::pair<const char*, QString> ids[] = {
        {"{DEMO_A_CLERK2}", root.value("select id from msg where progressivo = 1").text()},
        {"{NOTA_PRIVATA}", root.value("select id from pit where note = 'nota privata'").text()},
        {"{NOTA_DI_TUTTI}", root.value("select id from pit where note = 'nota di tutti'").text()},
        {"{MIA}", root.value("select id from pit where note = 'mia'").text()},
        {"{MIEI}", root.value("select id from parsel where utn_codice = 'CLERK1'").text()}};

    TMyConnection_zt clerk = link("CLERK1");
    for (const auto& [text, refused] : others_through_views) {
        QString statement = text;
        for (const auto& [name, id] : ids)
            statement.replace(name, id);
        try {
            // The procedure answers how many rows it found.
            if (statement.startsWith("call"))
                EXPECT_EQ(clerk.value(statement), 0) << statement.toStdString();
            else
                EXPECT_EQ(clerk.send(statement), 0) << statement.toStdString();
            EXPECT_FALSE(refused) << "ran: " << statement.toStdString();
        } catch (const sql::ServerError& error) {
            EXPECT_TRUE(refused) << error.message().toStdString() << ": " << statement.toStdString();
        }
    }
    EXPECT_EQ(every_row(), before);
    EXPECT_THAT(Company::texts(clerk.select("select utn_codice, note from pit_utente order by id")),
                ElementsAre("DEMO|nota di tutti", "CLERK1|mia"));

    // A supervisor's account names no such table either, reads no other's private note through its view, and may not
    // make one there.
    EXPECT_THROW(ARC.arc.value("select count(*) from arc.pit"), sql::ServerError);
    EXPECT_EQ(ARC.arc.value("select count(*) from pit_utente where utn_codice = 'CLERK1'"), 0);
    EXPECT_THROW(ARC.arc.send("insert into pit_scrittura (dit_codice, utn_codice, tabella, id_archivio, note, privato) "
                              "values ('DEMO', 'CLERK1', 'art', 3, 'x', 'si')"),
                 sql::ServerError);
    EXPECT_EQ(every_row(), before);
}

/// A caller's own conditions that would tell another's private row by a warning or an error, were the server to
/// evaluate them on it before the view's filter: `{colonne}` stands for the table's columns, `{testo}` for its text.
const char* const telling_conditions[] = {
    "cast(concat_ws('|', {colonne}) as signed) = 0",
    "if({testo} like 'xsegreto%', exp(710), 0) = 0",
    "if(locate('xsegreto', concat_ws('|', {colonne})) > 0, exp(710), 0) = 0",
};

/// Where a clerk may put them: reads, joins and subqueries of the views that read, and writes of every object.
const char* const telling_statements[] = {
    "select count(*) from {lettura} where {condizione}",
    "select count(*) from {lettura} t join utn on utn.codice = t.{chiave} where {condizione}",
    "select (select count(*) from {lettura} where {condizione}) from dual",
    "update ignore {lettura} set {testo} = {testo} where {condizione}",
    "delete ignore from {lettura} where {condizione}",
    "update ignore {scrittura} set id = id where {condizione}",
    "delete ignore from {scrittura} where {condizione}",
    "insert ignore into {scrittura} (id) select id from {scrittura} where {condizione}",
};

// Whatever order the server evaluates a condition in, a clerk's own condition meets nothing of another's private
// rows: not in a warning, not by an error, and no row changes.
TEST_F(ClerkWrites, ACallersOwnConditionFindsNothingOfAnothersPrivateRow) {
    as_administrator(
        "insert into arc.msg (progressivo, descrizione, utn_codice_destinatario, mittente) values "
        "(5, 'xsegreto del messaggio', 'CLERK2', 'DEMO');"
        "insert into arc.msg_risp (id_msg, riga, descrizione, mittente, utn_codice_destinatario) "
        "select id, 1, 'xsegreto della risposta', 'DEMO', 'CLERK2' from arc.msg where progressivo = 5;"
        "insert into arc.pit (dit_codice, utn_codice, tabella, id_archivio, note, privato) values "
        "('DEMO', 'DEMO', 'art', 3, 'xsegreto della nota', 'si'), ('DEMO', 'CLERK1', 'art', 3, 'mia', 'si');"
        "insert into arc.parsel (prg_codice, utn_codice, descrizione, campi_valori, privato) values "
        "('STA', 'DEMO', 'xsegreto', 'xsegreto dei parametri', 'si')");
    const struct {
        const char* tabella;
        const char* testo;
        const char* chiave;
    } tables[] = {{"msg", "descrizione", "mittente"},
                  {"msg_risp", "descrizione", "mittente"},
                  {"pit", "note", "utn_codice"},
                  {"parsel", "campi_valori", "utn_codice"}};
    TMyConnection_zt root(settings("arc"));
    const auto every_row = [&root] { return every_private_row(root); };
    const QStringList before = every_row();

    TMyConnection_zt clerk = link("CLERK1");
    for (const auto& table : tables) {
        const QString columns =
            Company::texts(root.select("select group_concat(column_name order by ordinal_position) from "
                                       "information_schema.columns where table_schema = 'arc' and table_name = :t",
                                       QString(table.tabella)))
                .join(',');
        for (const QString condition : telling_conditions)
            for (const QString text : telling_statements) {
                const QString statement =
                    QString(text)
                        .replace("{condizione}", condition)
                        .replace("{colonne}", columns)
                        .replace("{testo}", table.testo)
                        .replace("{chiave}", table.chiave)
                        .replace("{lettura}", table.tabella + QString(suffisso_lettura_riservata))
                        .replace("{scrittura}", table.tabella + QString(suffisso_scrittura_riservata));
                QString told;
                try {
                    clerk.send(statement);
                } catch (const sql::ServerError& error) {
                    // Refused by the account's rights, or as a view that is not written, before any row is read.
                    if (error.number() == 1690)
                        told = error.message();
                }
                for (const QString& warning : Company::texts(clerk.select("show warnings")))
                    if (warning.contains("xsegreto"))
                        told = warning;
                EXPECT_EQ(told, "") << statement.toStdString();
            }
    }
    EXPECT_EQ(every_row(), before);
    // The same conditions still meet the clerk's own rows.
    EXPECT_EQ(clerk.value("select count(*) from pit_utente where cast(concat_ws('|', note, id) as signed) = 0 "
                          "and utn_codice = 'CLERK1'"),
              1);
    EXPECT_THAT(Company::texts(clerk.select("show warnings")).join(' ').toStdString(), HasSubstr("mia|"));
    EXPECT_THROW(clerk.value("select count(*) from pit_utente where if(note like 'mi%', exp(710), 0) = 0"),
                 sql::ServerError);
}

// In the work database each user reads and writes its own rows alone, on every table: its next labels and prints are
// its own. The account reaches the tables through the views of its rows, under the tables' names.
TEST_F(ClerkWrites, InTheWorkDatabaseAClerkWritesItsOwnRowsAlone) {
    as_administrator("insert into arc_ordinamento.etiartmo (utn_codice, codice, etichette) values ('DEMO', 'A', 1);"
                     "insert into arc_ordinamento.staven (utn_codice, tdo_codice) values ('DEMO', 'F')");
    TMyConnection_zt root(settings("arc_ordinamento"));
    EXPECT_EQ(root.value("select count(*) from information_schema.triggers where trigger_schema = database() "
                         "and trigger_name like 'T\\_%\\_UTENTE\\_B_'"),
              3 * root.value("select count(*) from information_schema.columns where table_schema = database() "
                             "and column_name = 'utn_codice'")
                      .integer());
    // Each view's filter reads the caller's rows by an index.
    EXPECT_THAT(Company::texts(root.select(
                    "select c.table_name from information_schema.columns c where c.table_schema = database() "
                    "and c.column_name = 'utn_codice' and not exists (select 1 from information_schema.statistics s "
                    "where s.table_schema = c.table_schema and s.table_name = c.table_name "
                    "and s.column_name = 'utn_codice' and s.seq_in_index = 1)")),
                testing::IsEmpty());
    sql::ConnectionSettings work = account("CLERK1", password_of("CLERK1"));
    work.database = "arc_ordinamento_utente";
    TMyConnection_zt clerk(work);
    for (const char* statement : {"select * from arc_ordinamento.etiartmo", "handler arc_ordinamento.staven open",
                                  "insert into arc_ordinamento.etiartmo (utn_codice, codice) values ('CLERK1', 'C')"})
        EXPECT_THROW(clerk.send(statement), sql::ServerError) << statement;
    clerk.send("insert into etiartmo (utn_codice, codice) values ('CLERK1', 'C')");
    EXPECT_THAT(Company::texts(clerk.select("select utn_codice, codice from etiartmo")), ElementsAre("CLERK1|C"));
    for (const char* statement : {"insert into etiartmo (utn_codice, codice, etichette) values ('DEMO', 'B', 1)",
                                  "insert into staven (utn_codice, tdo_codice) values ('DEMO', 'F')",
                                  "insert into etiartmo (utn_codice, codice) values ('demo', 'B')",
                                  "insert into staven (tdo_codice) values ('F')",
                                  "update etiartmo set utn_codice = 'DEMO' where utn_codice = 'CLERK1'"})
        EXPECT_THAT(refusal_of(clerk, statement).toStdString(),
                    HasSubstr("l'utente CLERK1 non può modificare le righe di altri utenti nella tabella"))
            << statement;
    EXPECT_EQ(clerk.send("update etiartmo set etichette = 5"), 1);
    EXPECT_EQ(clerk.send("update staven set tdo_codice = 'X' where utn_codice = 'DEMO'"), 0);
    EXPECT_EQ(clerk.send("delete from staven"), 0);
    // Whatever the server evaluates first, a caller's own condition changes no other's row; DEMO's rows hold only
    // what every user reads in the company's database.
    for (
        const char* statement :
        {"update ignore staven set tdo_codice = 'X' where cast(concat_ws('|', utn_codice, tdo_codice) as signed) = 0",
         "update ignore etiartmo set utn_codice = 'CLERK1' where cast(concat_ws('|', codice, utn_codice) as signed) = 0",
         "delete ignore from staven where cast(concat_ws('|', utn_codice, tdo_codice) as signed) = 0"})
        try {
            clerk.send(statement);
        } catch (const sql::ServerError&) { // a refusal of the triggers changes nothing either
        }
    EXPECT_NO_THROW(clerk.send_batch("insert into staven (utn_codice, tdo_codice) values ('CLERK1', 'F');"
                                     "update staven set tdo_codice = 'G' where utn_codice = 'CLERK1';"
                                     "update etiartmo set etichette = 2 where utn_codice = 'CLERK1';"
                                     "delete from etiartmo where utn_codice = 'CLERK1' and codice = 'C'"));
    EXPECT_THAT(Company::texts(root.select("select utn_codice, codice, etichette from etiartmo order by id")),
                ElementsAre("DEMO|A|1"));
    EXPECT_THAT(Company::texts(root.select("select utn_codice, tdo_codice from staven order by id")),
                ElementsAre("DEMO|F", "CLERK1|G"));

    // A supervisor's programs too reach its own rows alone; the tables themselves are the administrator's.
    ZT_SKIP_FOR_CLERKS();
    EXPECT_EQ(ARC.arcsor.send("update staven set tdo_codice = 'H' where utn_codice = 'CLERK1'"), 0);
    EXPECT_EQ(ARC.arcsor.send("delete from etiartmo where utn_codice = 'DEMO'"), 1);
}

// Of others' messages, private notes and selections a clerk reads nothing, nor the passwords kept for checking or for
// sending, whose columns are empty; the programs read its own through the views.
TEST_F(ClerkWrites, AClerkReadsNoOtherUsersPrivateRowsNorTheCompanysPasswords) {
    as_administrator("update arc.dit set pswd_documento_in_modifica = 'apriti', password_sdi = 'sdi', "
                     "password_sms = 'sms'; update arc.dit03 set pswd_storno_fatture_ven = 'storno';"
                     "insert into arc.utnb2b (codice, codice_accesso) values ('B2B', 'segreto')");
    TMyConnection_zt clerk = link("CLERK1");
    EXPECT_THAT(Company::texts(clerk.select("select concat_ws('|', pswd_documento_in_modifica, password_sdi, "
                                            "password_sms, pswd_storno_fatture_ven, utnb2b.codice_accesso) from dit "
                                            "left join dit03 on dit03.codice = dit.codice join utnb2b")),
                ElementsAre(""));
    for (const char* statement :
         {"select * from msg", "select descrizione from msg", "select mittente from msg",
          "select descrizione from msg_risp", "select note from pit", "select campi_valori from parsel",
          "select utn_codice from parsel", "update msg set letto = 'si' where descrizione = 'per te'"}) {
        try {
            clerk.value(statement);
            ADD_FAILURE() << "read: " << statement;
        } catch (const sql::ServerError& error) {
            EXPECT_THAT(error.message().toStdString(), HasSubstr("l'utente CLERK1 non ha accesso")) << statement;
        }
    }
    EXPECT_THAT(Company::texts(clerk.select("select descrizione from msg_utente order by progressivo")),
                ElementsAre("per CLERK1"));
    EXPECT_THAT(Company::texts(clerk.select("select note from pit_utente order by id")), ElementsAre("nota di tutti"));
    EXPECT_EQ(clerk.value("select count(*) from parsel_utente"), 0);
    EXPECT_TRUE(
        ARC.scrittura_riservata("msg").update_row(clerk, clerk.value("select id from msg_utente"), {{"letto", "si"}}));
    EXPECT_EQ(link("CLERK2").value("select descrizione from msg_utente"), "per te");
    EXPECT_EQ(ARC.arc.value("select count(*) from msg_utente"), 2);

    // The password that opens a document in use is checked, not read.
    for (const auto& [password, answer] :
         std::vector<std::pair<QString, QString>>{{"", "no"}, {"sbagliata", "no"}, {"apriti", "si"}})
        EXPECT_EQ(clerk.value("select F_PASSWORD_DOCUMENTO('DEMO', :p)", password), answer) << password.toStdString();
    as_administrator("update arc.dit set pswd_documento_in_modifica = ''");
    EXPECT_EQ(clerk.value("select F_PASSWORD_DOCUMENTO('DEMO', '')"), "si");
}

// A removed user leaves nothing of its own behind: a new user given the same code reads none of its rows, and the
// party still there keeps its conversation.
TEST_F(ClerkWrites, ARemovedUsersCodeMadeAgainReadsNoneOfItsRows) {
    as_administrator(
        "create user CLERK2@'10.9.9.9' identified by 'altra';"
        "insert into arc.msg (progressivo, descrizione, utn_codice_destinatario, mittente) values "
        "(6, 'vecchio a DEMO', 'DEMO', 'CLERK2'), (7, 'vecchio a se', 'CLERK2', 'CLERK2'), "
        "(8, 'vecchio a chi se ne va', 'CLERK2', 'ANDATO');"
        "insert into arc.msg_risp (id_msg, riga, descrizione, mittente, utn_codice_destinatario) "
        "select id, 1, concat(descrizione, ' risposta'), utn_codice_destinatario, mittente from arc.msg;"
        "insert into arc.pit (dit_codice, utn_codice, tabella, id_archivio, note, privato) values "
        "('DEMO', 'CLERK2', 'art', 1, 'vecchio privato', 'si'), ('DEMO', 'CLERK2', 'art', 1, 'vecchio pubblico', 'no');"
        "insert into arc.parsel (prg_codice, utn_codice, descrizione, campi_valori, privato) values "
        "('STA', 'CLERK2', 'vecchio', 'vecchio', 'si');"
        "insert into arc.vis (utn_codice, codice, testo_sql) values ('CLERK2', 'ART', 'vecchio');"
        "insert into arc.laydx (prg_codice, utn_codice, que_codice, layout) values ('Q', 'CLERK2', 'Q', 'vecchio');"
        "insert into arc.abp (utn_codice, prg_codice, abilitato) values ('CLERK2', 'GESFLT', 'si');"
        "insert into arc_ordinamento.staven (utn_codice, tdo_codice) values ('CLERK2', 'VEC')");
    TMyConnection_zt root(settings("arc"));
    const auto remaining = [&root] {
        return Company::texts(root.select("select concat(m.descrizione, ':', coalesce(m.mittente, 'NULL'), '>', "
                                          "coalesce(m.utn_codice_destinatario, 'NULL')) from msg m order by m.id"));
    };

    // Only who may drop accounts removes a user.
    EXPECT_THROW(link("CLERK1").send("call arc.P_ELIMINA_UTENTE('CLERK2')"), sql::ServerError);
    EXPECT_TRUE(root.exists("select 1 from utn where codice = 'CLERK2'"));
    // The server would take 'CLERK1 ' for CLERK1.
    EXPECT_THROW(root.send("call P_ELIMINA_UTENTE('CLERK1 ')"), sql::ServerError);
    EXPECT_TRUE(root.exists("select 1 from mysql.user where user = 'CLERK1'"));

    root.send("call P_ELIMINA_UTENTE('CLERK2')");
    EXPECT_FALSE(root.exists("select 1 from mysql.user where user = 'CLERK2'"));
    EXPECT_FALSE(root.exists("select 1 from utn where codice = 'CLERK2'"));
    // DEMO keeps what it exchanged with CLERK2, which no code names any more; what only CLERK2 could read is gone.
    EXPECT_THAT(remaining(), ElementsAre("per te:DEMO>NULL", "per CLERK1:DEMO>CLERK1", "vecchio a DEMO:NULL>DEMO"));
    EXPECT_EQ(root.value("select count(*) from msg_risp").integer(), 3);
    EXPECT_NO_THROW(root.send("call P_ELIMINA_UTENTE('CLERK2')"));

    add_user("CLERK2");
    TMyConnection_zt again = link("CLERK2");
    QStringList read;
    for (const char* statement :
         {"select * from msg_utente", "select * from msg_risp_utente", "select * from pit_utente",
          "select * from parsel_utente", "select * from vis where utn_codice = 'CLERK2'",
          "select * from laydx where utn_codice = 'CLERK2'", "select * from abp where utn_codice = 'CLERK2'",
          "select * from arc_ordinamento_utente.staven"})
        read << Company::texts(again.select(statement));
    EXPECT_THAT(read.join(' ').toStdString(), testing::Not(testing::AnyOf(HasSubstr("vecchio"), HasSubstr("VEC"))));
    EXPECT_THAT(read.join(' ').toStdString(), HasSubstr("nota di tutti"));
}

} // namespace
} // namespace zt::test
