#include "framework/ZZACCESSO.h"
#include "install/upgrade/ZZRELEASE/connessioni.h"
#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/diritti/account_utente.h"
#include "install/upgrade/migrazioni.h"
#include "install/upgrade/trigger_fissi.h"
#include "tests/kit/company/company.h"

#include <QRegularExpression>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Messages : Avanzamento {
    void messaggio(const QString& testo) override { messages << testo; }
    void rifiuto(const QString& istruzione, const sql::ServerError& errore) override {
        ADD_FAILURE() << istruzione.toStdString() << ": " << errore.message().toStdString();
    }
    QStringList messages;
};

/// Accounts that are not exactly a user, beside the clerk CLERK1 and the supervisor CAPO: NOUTN, made before its user
/// with the rights that an administrator gave by hand; EXCLERK, whose user's row was deleted; `demo`, DEMO in another
/// case; and DEMO@X, a user whose code holds an '@'. Each account holds the rights of a user or more. DEMO has a
/// private note, a message and a label of the work database.
class DenyByDefault : public CompanyTest {
protected:
    DenyByDefault() {
        add_user("CLERK1");
        add_user("CAPO", {{"supervisore", "si"}});
        add_user("EXCLERK");
        as_administrator("delete from arc.utn where codice = 'EXCLERK';"
                         "insert into arc.utn (codice, descrizione) values ('DEMO@X', 'con chiocciola');"
                         "update arc.prg set solo_supervisore = 'si' where codice = 'ETIART';"
                         "insert into arc.msg (progressivo, descrizione, utn_codice_destinatario, mittente) values "
                         "(1, 'per DEMO', 'DEMO', 'CAPO');"
                         "insert into arc.pit (dit_codice, utn_codice, tabella, id_archivio, note, privato) values "
                         "('DEMO', 'DEMO', 'art', 1, 'nota privata', 'si');"
                         "insert into arc_ordinamento.etiartmo (utn_codice, codice) values ('DEMO', 'SUA')");
        for (const QString& account : by_hand) {
            const QString name = sql::quote(account) + "@'%'";
            as_administrator("create user " + name + " identified by " + sql::quote(password_of(account)) +
                             "; grant select, insert, update, delete, execute on `arc`.* to " + name +
                             "; grant select, insert, update, delete, execute on `arc\\_%`.* to " + name);
        }
    }

    /// The host from which the server sees this test's connections come, quoted.
    QString client_host() const {
        TMyConnection_zt root(settings("arc"));
        return sql::quote(root.value("select substring_index(user(), '@', -1)").text());
    }

    TMyConnection_zt link(const QString& account) const {
        sql::ConnectionSettings on_arc = settings("arc");
        on_arc.user = account;
        on_arc.password = password_of(account);
        return TMyConnection_zt(on_arc);
    }

    const QStringList by_hand{"NOUTN", "demo", "DEMO@X"};
    const QStringList strangers{"NOUTN", "EXCLERK", "demo", "DEMO@X"};
};

/// What a clerk may not write, and the supervisors may: each must change a row.
const char* const beyond_a_clerk[] = {
    "update arc.utn set supervisore = 'si' where codice = 'CLERK1'",
    "update arc.prg set solo_supervisore = 'no' where codice = 'ETIART'",
    "update arc.prg set programma_esterno = '/bin/true' where codice = 'GESMOV'",
    "update arc.utn set supervisore = 'si' where codice = 'DEMO@X'",
};

TEST_F(DenyByDefault, AnAccountThatIsNotExactlyAUserWritesNoMoreThanAClerkNorIsTakenForOne) {
    // Beside DEMO's message as DEMO, which the triggers refuse even where the account may write the table.
    std::vector<QString> refused(std::begin(beyond_a_clerk), std::end(beyond_a_clerk));
    refused.emplace_back("insert into arc.msg (progressivo, descrizione, utn_codice_destinatario, mittente) "
                         "values (2, 'da DEMO', 'CLERK1', 'DEMO')");
    for (const QString& account : strangers + QStringList{"CLERK1"}) {
        TMyConnection_zt stranger = link(account);
        for (const QString& statement : refused) {
            try {
                stranger.send(statement);
                ADD_FAILURE() << account.toStdString() << " ran: " << statement.toStdString();
            } catch (const sql::ServerError& error) {
                // A table that the account may not name at all is refused before the triggers.
                static const QRegularExpression table(R"(arc\.(\w+))");
                if (error.state() == "80000") {
                    EXPECT_EQ(error.message(),
                              QString("l'utente %1 non può modificare la tabella %2: occorre un supervisore")
                                  .arg(account, table.match(statement).captured(1)));
                }
            }
        }
        // Nobody's row is its own but DEMO@X's, its own user's; and none of DEMO's rows is its to read.
        EXPECT_EQ(stranger.value("select group_concat(codice) from utente_collegato").text(),
                  account == "DEMO@X" || account == "CLERK1" ? account : QString())
            << account.toStdString();
        EXPECT_EQ(stranger.value("select count(*) from msg_utente where utn_codice_destinatario = 'DEMO'"), 0)
            << account.toStdString();
        EXPECT_EQ(stranger.value("select count(*) from pit_utente where privato = 'si'"), 0) << account.toStdString();
        EXPECT_EQ(stranger.value("select count(*) from arc_ordinamento_utente.etiartmo"), 0) << account.toStdString();
    }
    TMyConnection_zt root(settings("arc"));
    EXPECT_THAT(
        Company::texts(root.select("select codice, supervisore from utn where codice in ('CLERK1', 'DEMO@X') "
                                   "union all select codice, solo_supervisore from prg where codice = 'ETIART' "
                                   "union all select count(*), '' from prg where programma_esterno = '/bin/true' "
                                   "union all select count(*), '' from msg where mittente = 'DEMO'")),
        ElementsAre("CLERK1|no", "DEMO@X|no", "ETIART|si", "0|", "0|"));
}

TEST_F(DenyByDefault, TheSuitesAdministratorAndASupervisorStillWriteBeyondAClerk) {
    TMyConnection_zt root(settings("arc"));
    TMyConnection_zt supervisor = link("CAPO");
    for (TMyConnection_zt* writer : {&root, &supervisor})
        for (const QString statement : beyond_a_clerk) {
            sql::Transaction undone(*writer);
            EXPECT_EQ(writer->execute(statement), 1) << statement.toStdString();
        }
}

TEST_F(DenyByDefault, TheProcedureGivesNoRightsToACodeThatIsNoUserOrThatTheServerCouldConfuse) {
    as_administrator("insert into arc.utn (codice) values ('O''NEIL'), ('A\"B'), ('A`B'), ('A\\\\B'), ('DE MO'), "
                     "('TAB\\t'), ('A’B'), ('«A»')");
    const QString refused = "non può essere il nome di un account del server: deve avere da 1 a 8 caratteri, senza "
                            "spazi, caratteri di controllo, apici, virgolette, barre rovesciate né '@'";
    TMyConnection_zt root(settings("arc"));
    const QStringList before = Company::texts(root.select("show grants for 'DEMO@X'@'%'"));
    for (const QString code :
         {"DEMO@X", "O'NEIL", "A\"B", "A`B", "A\\B", "DE MO", "TAB\t", "A’B", "«A»", "", "NOVECARAT", "A\u200bB"}) {
        EXPECT_EQ(rifiuto_codice_account(code), "il codice utente " + code + ' ' + refused) << code.toStdString();
        try {
            root.execute("call P_DIRITTI_UTENTE(:code)", code);
            ADD_FAILURE() << "granted: " << code.toStdString();
        } catch (const sql::ServerError& error) {
            EXPECT_EQ(error.message(), "il codice utente " + code + ' ' + refused) << code.toStdString();
        }
    }
    for (const QString code : {"NOUTN", "demo", "EXCLERK"}) {
        EXPECT_EQ(rifiuto_codice_account(code), "");
        try {
            root.execute("call P_DIRITTI_UTENTE(:code)", code);
            ADD_FAILURE() << "granted: " << code.toStdString();
        } catch (const sql::ServerError& error) {
            EXPECT_EQ(error.message(), "il codice " + code +
                                           " non è un utente della procedura: occorre prima aggiungere l'utente "
                                           "(tabella utn), poi assegnare i diritti al suo account");
        }
    }
    EXPECT_EQ(Company::texts(root.select("show grants for 'DEMO@X'@'%'")), before);
    for (const QString code : {"M.ROSSI", "ROSSÌ", "R_1-2"})
        EXPECT_EQ(rifiuto_codice_account(code), "") << code.toStdString();
}

// A user's code is one account: USER() gives the client's host, not the account that the server took, so beside
// 'CLERK2'@'%' an account of that name at another host holding CREATE USER leaves the clerk a clerk, and a second
// DEMO at the host the clients come from is none of DEMO's: no supervisor, no row of its own, no rights given.
TEST_F(DenyByDefault, AnAccountOfAUsersCodeAtAnotherHostMakesNeitherOfThemTheUser) {
    add_user("CLERK2");
    as_administrator("create user CLERK2@'10.9.9.9'; grant create user on *.* to CLERK2@'10.9.9.9';"
                     "insert into arc.prs (codice, codice_ditta, valore) values ('CONTATORE', '', 7);"
                     "insert into arc_demo.tdo (codice, descrizione) values ('ZZ', 'prova')");
    TMyConnection_zt clerk = link("CLERK2");
    for (const char* statement : {"update arc.utn set supervisore = 'si' where codice = 'CLERK2'",
                                  "update arc_demo.tdo set server_ftp = 'ftp.altrove.example' where codice = 'ZZ'",
                                  "update arc.prs set valore = valore + 5 where codice = 'CONTATORE'"})
        EXPECT_THAT(refusal_of(clerk, statement).toStdString(), HasSubstr("l'utente CLERK2 non può")) << statement;

    const QString here = client_host();
    as_administrator("update arc.utn set user_password = 'posta-DEMO' where codice = 'DEMO';"
                     "create user 'DEMO'@" +
                     here +
                     " identified by 'altra';"
                     "grant execute on arc.* to 'DEMO'@" +
                     here + "; grant select on arc.utente_collegato to 'DEMO'@" + here +
                     "; grant select, update on arc.prg to 'DEMO'@" + here);
    sql::ConnectionSettings second = settings("arc");
    second.user = "DEMO";
    second.password = "altra";
    TMyConnection_zt other(second);
    const QString accounts = "'DEMO'@" + here;
    for (TMyConnection_zt* demo : {&ARC.arc, &other}) {
        EXPECT_EQ(demo->value("select count(*) from utente_collegato"), 0);
        EXPECT_THROW(demo->send("update prg set programma_esterno = '/bin/true' where codice = 'GESMOV'"),
                     sql::ServerError);
        EXPECT_THAT(demo->value("select F_ACCOUNT_CHIAMANTE()").text().toStdString(),
                    HasSubstr("il codice utente DEMO ha account del server anche a un host diverso da '%'"));
    }
    TMyConnection_zt root(settings("arc"));
    const QStringList before = Company::texts(root.select("show grants for 'DEMO'@'%'"));
    EXPECT_EQ(refusal_of(root, "call P_DIRITTI_UTENTE('DEMO')"),
              "il codice utente DEMO ha altri account sul server oltre a quello all'host '%': " + accounts +
                  "; un utente è un solo account, e con più account nessuno di essi ha diritti "
                  "sugli archivi della procedura: eliminare gli altri (DROP USER), poi "
                  "assegnare di nuovo i diritti");
    EXPECT_EQ(Company::texts(root.select("show grants for 'DEMO'@'%'")), before);
}

// A name is compared exactly, trailing blanks included: through an anonymous account a client that calls itself
// "DEMO " is no DEMO, though the databases' collation pads the shorter of two texts.
TEST_F(DenyByDefault, ANameWithATrailingBlankIsNoUser) {
    const QString here = client_host();
    as_administrator("update arc.utn set user_password = 'posta-DEMO' where codice = 'DEMO';"
                     "create user ''@" +
                     here +
                     " identified by 'anonimo';"
                     "grant select, insert, update, delete, execute on arc.* to ''@" +
                     here);
    sql::ConnectionSettings blank = settings("arc");
    blank.user = "DEMO ";
    blank.password = "anonimo";
    TMyConnection_zt link(blank);
    ASSERT_EQ(link.value("select user() like 'DEMO @%'"), 1);
    EXPECT_EQ(link.value("select count(*) from utente_collegato"), 0);
    EXPECT_EQ(link.value("select count(*) from msg_utente"), 0);
    EXPECT_EQ(link.value("select count(*) from pit_utente where privato = 'si'"), 0);
    EXPECT_EQ(refusal_of(link, "update prg set programma_esterno = '/bin/true' where codice = 'GESMOV'"),
              "l'utente DEMO  non può modificare la tabella prg: occorre un supervisore");
    TACCESSO access;
    EXPECT_FALSE(access.verifica_accesso("DEMO ", "anonimo"));
    EXPECT_THAT(access.risposta().toStdString(), HasSubstr("non è un utente della procedura"));
}

// The upgrade takes every right on the suite's databases away from an account that is no user, and says which.
TEST_F(DenyByDefault, TheUpgradeTakesTheSuitesRightsFromEveryAccountThatIsNoUser) {
    as_administrator("create user ALTROVE@'%'; grant select on mysql.help_topic to ALTROVE@'%';"
                     "grant select on arc.utn to ALTROVE@'%'; create user INTRUSO@localhost;"
                     "grant select (codice) on arc.ggg to INTRUSO@localhost");
    Connessioni administrator(settings("arc"));
    Messages report;
    Schema sistema(administrator.arc, administrator.arc, report);
    restringi_diritti(sistema, administrator);

    EXPECT_THAT(
        report.messages,
        ElementsAre("gli account 'ALTROVE'@'%', 'DEMO@X'@'%', 'EXCLERK'@'%', 'INTRUSO'@'localhost', "
                    "'NOUTN'@'%', 'demo'@'%' non sono utenti della procedura: non hanno più alcun diritto sugli "
                    "archivi della procedura; per un nuovo utente occorre prima aggiungerlo agli utenti (tabella utn), "
                    "poi assegnare i diritti al suo account con arc.P_DIRITTI_UTENTE"));
    for (const QString& account : strangers) {
        try {
            link(account).connect();
            ADD_FAILURE() << account.toStdString() << " still reaches arc";
        } catch (const sql::ServerError& error) {
            EXPECT_EQ(error.number(), 1044) << account.toStdString();
        }
    }
    TMyConnection_zt root(settings("arc"));
    EXPECT_THAT(
        Company::texts(root.select("show grants for ALTROVE@'%'")),
        ElementsAre("GRANT USAGE ON *.* TO `ALTROVE`@`%`", "GRANT SELECT ON `mysql`.`help_topic` TO `ALTROVE`@`%`"));
    EXPECT_NO_THROW(link("CLERK1").send("update utn set codice_lingua = '01' where codice = 'CLERK1'"));

    Messages again;
    Schema di_nuovo(administrator.arc, administrator.arc, again);
    restringi_diritti(di_nuovo, administrator);
    EXPECT_THAT(again.messages, IsEmpty());
}

// The audit takes the server's clock and the whole account, on the system database and in a company's.
TEST_F(DenyByDefault, TheAuditStampsTheServersDayAndTheWholeAccountWhateverTheSessionsTime) {
    TMyConnection_zt at_x = link("DEMO@X");
    at_x.send("set timestamp = 946684800");
    at_x.execute("insert into laydx (prg_codice, utn_codice, que_codice, layout) values ('Q', 'DEMO@X', 'Q', 'l')");
    EXPECT_EQ(at_x.value("select concat(utente_creazione, ' ', utente, ' ', date(data_ora_creazione) = "
                         "date(sysdate()), ' ', data_ora = data_ora_creazione, ' ', current_date()) from laydx "
                         "where utn_codice = 'DEMO@X'"),
              "DEMO@X DEMO@X 1 1 2000-01-01");
    ARC.arcdit.send("set timestamp = 946684800");
    ARC.arcdit.execute("insert into tum (codice) values ('ORA')");
    EXPECT_EQ(value("select concat(utente_creazione, ' ', date(data_ora_creazione) = date(sysdate())) from tum "
                    "where codice = 'ORA'"),
              "DEMO 1");
    ARC.arcdit.send("set timestamp = default");
}

// An audit trigger of an older release is made again where it stood; one that a script makes is the script's.
TEST_F(DenyByDefault, TheUpgradeBringsTheAuditTriggersOfAnOlderReleaseToTheServersClock) {
    TMyConnection_zt root(settings("arc"));
    const auto order = [&] {
        return Company::texts(root.select("select trigger_name from information_schema.triggers "
                                          "where trigger_schema = 'arc' and event_object_table = 'laydx' "
                                          "order by action_timing, event_manipulation, action_order"));
    };
    const QStringList before = order();
    ASSERT_THAT(before, testing::Contains("T_LAYDX_DIRITTI_BI"));
    const QString old = "create trigger T_LAYDX_%1 before %2 on laydx for each row %3 "
                        "set new.utente = left(substring_index(user(), '@', 1), 8), new.data_ora = current_timestamp()";
    root.send_batch("drop trigger T_LAYDX_BI; drop trigger T_LAYDX_BU;" +
                    old.arg("BI", "insert", "precedes T_LAYDX_DIRITTI_BI") + ';' +
                    old.arg("BU", "update", "precedes T_LAYDX_DIRITTI_BU"));
    ASSERT_EQ(order(), before);

    Messages report;
    Schema sistema(root, root, report);
    rinnova_trigger_di_controllo(sistema, {"T_LAYDX_BU"});
    rinnova_trigger_di_controllo(sistema, {"T_LAYDX_BU"});
    EXPECT_EQ(order(), before);
    TMyConnection_zt at_x = link("DEMO@X");
    at_x.send("set timestamp = 946684800");
    at_x.execute("insert into laydx (prg_codice, utn_codice, que_codice, layout) values ('Q', 'DEMO@X', 'Q', 'l')");
    at_x.execute("update laydx set layout = 'm' where utn_codice = 'DEMO@X'");
    EXPECT_EQ(at_x.value("select concat(utente_creazione, ' ', date(data_ora_creazione) = date(sysdate()), ' ', "
                         "utente, ' ', data_ora) from laydx where utn_codice = 'DEMO@X'"),
              "DEMO@X 1 DEMO 2000-01-01 00:00:00");
}

} // namespace
} // namespace zt::test
