#include "install/upgrade/ZZRELEASE/connessioni.h"
#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/avanzamento.h"
#include "install/upgrade/diritti/segreti.h"
#include "install/upgrade/diritti/supervisore.h"
#include "tests/kit/company/company.h"

#include <QElapsedTimer>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A server installation with the clerks CLERK1 and CLERK2, a marker of its own written as the administrator in every
/// password column of the system database and of the company's, and DEMO's private rows, a label of the work
/// database among them.
class Secrets : public CompanyTest {
protected:
    Secrets() {
        add_user("CLERK1");
        add_user("CLERK2");
        as_administrator("insert into arc.prw (prg_codice) values ('STAMPA');"
                         "insert into arc.utnb2b (codice) values ('B2B');"
                         "insert into arc.dit03 (codice) select 'DEMO' from dual "
                         "where not exists (select 1 from arc.dit03 where codice = 'DEMO');"
                         "insert into arc.dit04 (codice) select 'DEMO' from dual "
                         "where not exists (select 1 from arc.dit04 where codice = 'DEMO');"
                         "insert into arc_demo.tlv (codice, descrizione) values ('SEG', 'listino riservato');"
                         "insert into arc_demo.tdo (codice, descrizione) values ('SEG', 'documento riservato');"
                         "insert into arc_demo.tmage (codice, url, username) values ('SEG', 'https://shop.example', "
                         "'negozio');"
                         "insert into arc_demo.tsyn (codice, descrizione) values ('SEG', 'servizio riservato');"
                         "insert into arc.msg (progressivo, descrizione, utn_codice_destinatario, mittente) values "
                         "(1, 'Zk!msg privato', 'CLERK2', 'DEMO');"
                         "insert into arc.pit (dit_codice, utn_codice, tabella, id_archivio, note, privato) values "
                         "('DEMO', 'DEMO', 'art', 1, 'Zk!nota privata', 'si');"
                         "insert into arc.parsel (prg_codice, utn_codice, descrizione, campi_valori, privato) values "
                         "('STAORDPETI', 'DEMO', 'Zk!selezione privata', 'v_da=1;', 'si');"
                         "insert into arc_ordinamento.etiartmo (utn_codice, codice, quantita) values "
                         "('DEMO', 'Zk!etichetta', 1)");
        // Each column's marker, with the row's code after it.
        for (const ColonnaSegreta& secret : colonne_segrete)
            seed("arc", secret);
        for (const ColonnaSegreta& secret : colonne_segrete_ditta)
            seed("arc_demo", secret);
    }

    void seed(const QString& database, const ColonnaSegreta& secret) {
        const QString marker = "Zk!" + QString::number(markers.size()).rightJustified(2, '0');
        const QString key = QString(secret.tabella) == "prw" ? "prg_codice" : "codice";
        markers << marker;
        as_administrator(QString("update %1.%2 set %3 = concat(%4, %5) where %5 in ('DEMO', 'CLERK1', 'STAMPA', "
                                 "'B2B', 'SEG')")
                             .arg(database, QString(secret.tabella), QString(secret.campo), sql::quote(marker), key));
    }

    sql::ConnectionSettings as(const QString& user, const QString& database = "arc") const {
        sql::ConnectionSettings connection = settings(database);
        connection.user = user;
        connection.password = password_of(user);
        return connection;
    }

    /// What of the rows read holds a marker or "Zk!", the mark of DEMO's private rows.
    static QStringList leaked(const QStringList& lines) {
        QStringList found;
        for (const QString& line : lines)
            if (line.contains("Zk!"))
                found << line;
        return found;
    }

    QStringList markers;
};

// HANDLER reads a whole row whatever the grants: a clerk's reads of every table find no password and no private row.
TEST_F(Secrets, EveryReadOfEveryTableAsAClerkFindsNoPasswordNorAnotherUsersPrivateRow) {
    TMyConnection_zt root(settings("arc"));
    ASSERT_EQ(root.value("select count(distinct left(valore, 5)) from arc.segreti where valore like 'Zk!%'"),
              markers.size() - 1)
        << "every marker is in the store but the login's, which is kept nowhere";
    TMyConnection_zt clerk(as("CLERK1"));
    QStringList refused;
    int read = 0;
    for (const auto& table : root.select("select table_schema, table_name from information_schema.tables "
                                         "where table_schema in ('arc', 'arc_demo', 'arc_ordinamento') "
                                         "and table_type = 'BASE TABLE' order by 1, 2")) {
        const QString name = sql::quote_name(table.field(0).text()) + '.' + sql::quote_name(table.field(1).text());
        try {
            clerk.send("handler " + name + " open as h");
        } catch (const sql::ServerError&) {
            refused << table.field(0).text() + '.' + table.field(1).text();
            EXPECT_THROW(clerk.value("select * from " + name + " limit 1"), sql::ServerError) << name.toStdString();
            continue;
        }
        EXPECT_THAT(leaked(Company::texts(clerk.select("handler h read first limit 1000"))), IsEmpty())
            << name.toStdString();
        clerk.send("handler h close");
        EXPECT_THAT(leaked(Company::texts(clerk.select("select * from " + name))), IsEmpty()) << name.toStdString();
        ++read;
    }
    EXPECT_GT(read, 100);
    QStringList expected{"arc.msg", "arc.msg_risp", "arc.parsel", "arc.pit", "arc.segreti", "arc.tentativi_password"};
    for (const auto& table : root.select("select table_name from information_schema.tables "
                                         "where table_schema = 'arc_ordinamento' order by 1"))
        expected << "arc_ordinamento." + table.field(0).text();
    EXPECT_EQ(refused, expected) << "the work tables are reached through the views of the caller's rows alone";

    // Those views, one for each work table, give the clerk nothing of DEMO's.
    const QStringList views = Company::texts(root.select(
        "select table_name from information_schema.tables where table_schema = 'arc_ordinamento_utente' order by 1"));
    EXPECT_EQ(views.size(), expected.size() - 6 + 1) << "and the days booked in the planning";
    for (const QString& view : views) {
        const QString name = "arc_ordinamento_utente." + sql::quote_name(view);
        EXPECT_THROW(clerk.send("handler " + name + " open as h"), sql::ServerError) << view.toStdString();
        EXPECT_THAT(leaked(Company::texts(clerk.select("select * from " + name))), IsEmpty()) << view.toStdString();
    }
    EXPECT_EQ(TMyConnection_zt(as("DEMO")).value("select codice from arc_ordinamento_utente.etiartmo"), "Zk!etichetta");
    // Nor a column that names the password in a condition.
    EXPECT_FALSE(clerk.exists("select 1 from arc.utn where user_password like 'Zk!%'"));
    EXPECT_FALSE(clerk.exists("select 1 from arc_demo.tlv where password_sconto_massimo like 'Zk!%'"));
}

// The login's own row brings its passwords, but no MD5 of the login's: the server checks that one. A supervisor's write
// of a password keeps working, and a code changed takes its password along.
TEST_F(Secrets, TheCallersOwnRowBringsItsPasswordsAndTheWritesOfASupervisorHold) {
    TMyConnection_zt clerk(as("CLERK1"));
    const auto own = [&] {
        return Company::texts(clerk.select("select codice, user_password, user_password_pec, chiave_api_google_maps, "
                                           "coalesce(codice_accesso, 'nessuno') from utente_collegato"));
    };
    EXPECT_THAT(
        own(),
        ElementsAre(QString("CLERK1|%1CLERK1|%2CLERK1|%3CLERK1|nessuno").arg(markers[0], markers[1], markers[2])));
    // Nor another's key, nor the passwords of the services installed apart.
    as_administrator("update arc_demo.tmage set password = 'del connettore' where codice = 'SEG';"
                     "update arc_demo.tsyn set ws_password = 'del servizio' where codice = 'SEG'");
    EXPECT_THAT(Company::texts(clerk.select(
                    "select concat_ws('|', coalesce(u.chiave_api_google_maps, '-'), coalesce(m.password, '-'), "
                    "coalesce(s.ws_password, '-')) from utn u join arc_demo.tmage m join arc_demo.tsyn s "
                    "where u.codice = 'DEMO' and m.codice = 'SEG' and s.codice = 'SEG'")),
                ElementsAre("-|-|-"));
    TMyConnection_zt root(settings("arc"));
    EXPECT_EQ(root.value("select count(*) from arc.segreti where campo = 'codice_accesso' and tabella = 'utn'"), 0);

    // The clerk's own passwords are a supervisor's to change, and the rights triggers still see the clerk's try.
    EXPECT_THROW(clerk.send("update utn set user_password = 'mia' where codice = 'CLERK1'"), sql::ServerError);
    root.send("update utn set user_password = 'nuova', user_password_pec = '' where codice = 'CLERK1'");
    EXPECT_THAT(own(), ElementsAre(QString("CLERK1|nuova||%1CLERK1|nessuno").arg(markers[2])));
    root.send("update utn set user_password = 'due' where codice = 'CLERK2'");
    root.send("update utn set codice = 'CLERK9' where codice = 'CLERK2'");
    EXPECT_EQ(root.value("select group_concat(chiave order by chiave) from arc.segreti "
                         "where tabella = 'utn' and campo = 'user_password'"),
              "CLERK1,CLERK9,DEMO");
    root.send("delete from utn where codice = 'CLERK9'");
    EXPECT_EQ(root.value("select count(*) from arc.segreti where tabella = 'utn' and chiave like 'CLERK9'"), 0);
}

// The check-only passwords of a company are a supervisor's: a clerk's change is refused before the store takes it, one
// that would clear the password too, and the password still holds, also when the supervisors' triggers are made again
// after the store's. A supervisor's goes to the store, which it cannot read either, and follows the row's code.
TEST_F(Secrets, OnlyASupervisorSetsTheCheckOnlyPasswords) {
    as_administrator("update arc_demo.tlv set password_sconto_massimo = 'di listino' where codice = 'SEG'");
    Connessioni administrator(settings());
    administrator.nome_database_ditta("DEMO");
    administrator.arcdit.connect();
    Avanzamento report;
    Schema company(administrator.arcdit, administrator.arc, report);
    crea_trigger_supervisore(company);
    TMyConnection_zt clerk(as("CLERK1", "arc_demo"));
    for (const auto& [statement, table, column] :
         {std::tuple{"update tlv set password_sconto_massimo = '' where codice = 'SEG'", "tlv",
                     "password_sconto_massimo"},
          {"update tdo set password_chiusura_documento = 'mine' where codice = 'SEG'", "tdo",
           "password_chiusura_documento"},
          {"insert into tlv (codice, password_sconto_massimo) values ('MIO', 'mine')", "tlv",
           "password_sconto_massimo"}})
        EXPECT_THAT(refusal_of(clerk, statement).toStdString(),
                    HasSubstr(QString("l'utente CLERK1 non può impostare il campo %1 della tabella %2: occorre un "
                                      "supervisore")
                                  .arg(column, table)
                                  .toStdString()))
            << statement;
    EXPECT_EQ(clerk.value("select F_PASSWORD_SCONTO_MASSIMO('SEG', 'qualunque')"), "no");
    EXPECT_EQ(clerk.value("select F_PASSWORD_SCONTO_MASSIMO('SEG', 'di listino')"), "si");
    TMyConnection_zt root(settings("arc"));
    EXPECT_EQ(root.value("select valore from segreti where tabella = 'tdo' and campo = 'password_chiusura_documento' "
                         "and chiave = 'SEG'"),
              markers[colonne_segrete.size() + 1] + "SEG");

    as_administrator("update arc.utn set supervisore = 'si' where codice = 'CLERK2'");
    TMyConnection_zt supervisor(as("CLERK2", "arc_demo"));
    supervisor.send("update tlv set password_sconto_massimo = 'nuova' where codice = 'SEG'");
    EXPECT_EQ(supervisor.value("select coalesce(password_sconto_massimo, 'nessuna') from tlv where codice = 'SEG'"),
              "nessuna");
    EXPECT_EQ(clerk.value("select F_PASSWORD_SCONTO_MASSIMO('SEG', 'nuova')"), "si");
    supervisor.send("update tlv set codice = 'SEG2' where codice = 'SEG'");
    EXPECT_EQ(clerk.value("select F_PASSWORD_SCONTO_MASSIMO('SEG2', 'nuova')"), "si");
    supervisor.send("update tdo set password_chiusura_documento = '' where codice = 'SEG'");
    supervisor.send("delete from tlv where codice = 'SEG2'");
    EXPECT_EQ(root.value("select count(*) from segreti where tabella in ('tlv', 'tdo')"), 0);
}

// A column named as a password, a key or a token, in the system database, a company's or the work database, rests in
// the store, or is one that the programs send with; but the flags that only say whether to ask for one.
TEST_F(Secrets, EveryColumnOfAPasswordAKeyOrATokenIsInTheStoreOrSentByThePrograms) {
    QStringList decided{"arc.utn.salta_password", "arc.ggg.set_nuova_password"};
    for (const ColonnaSegreta& column : colonne_segrete)
        decided << QString("arc.%1.%2").arg(column.tabella, column.campo);
    for (const ColonnaSegreta& column : colonne_segrete_ditta)
        decided << QString("arc_demo.%1.%2").arg(column.tabella, column.campo);
    for (const ColonnaInviata& column : colonne_inviate)
        decided << QString("arc_demo.%1.%2").arg(column.tabella, column.campo);
    TMyConnection_zt root(settings("arc"));
    QStringList undecided;
    for (
        const QString& column : Company::texts(root.select(
            "select lower(concat(c.table_schema, '.', c.table_name, '.', c.column_name)) from information_schema.columns c "
            "join information_schema.tables t on t.table_schema = c.table_schema and t.table_name = c.table_name "
            "where c.table_schema in ('arc', 'arc_demo', 'arc_ordinamento') and t.table_type = 'BASE TABLE' "
            "and c.column_name rlike 'passw|pswd|pwd|token|secret|segret|chiave_api|api_key|apikey|^codice_accesso$' "
            "order by 1")))
        if (!decided.contains(column))
            undecided << column;
    EXPECT_THAT(undecided, IsEmpty());
}

/// A password check, in its database: `check` takes the guess, `guess` makes it of a number, `right` is the right one.
struct Check {
    const char* name;
    const char* set_up;
    const char* database;
    const char* check;
    const char* guess;
    const char* right;
};

const Check checks[] = {
    {"document", "update arc.dit set pswd_documento_in_modifica = 'p137' where codice = 'DEMO'", "arc",
     "F_PASSWORD_DOCUMENTO('DEMO', %1)", "concat('p', %1)", "'p137'"},
    {"program", "update arc.prw set codice_accesso = md5('p137') where prg_codice = 'STAMPA'", "arc",
     "F_PASSWORD_PROGRAMMA('STAMPA', %1)", "md5(concat('p', %1))", "md5('p137')"},
    {"discount", "update arc_demo.tlv set password_sconto_massimo = 'p137' where codice = 'SEG'", "arc_demo",
     "F_PASSWORD_SCONTO_MASSIMO('SEG', %1)", "concat('p', %1)", "'p137'"},
};

void PrintTo(const Check& check, std::ostream* out) {
    *out << check.name;
}

class Guesses : public Secrets, public testing::WithParamInterface<Check> {};
INSTANTIATE_TEST_SUITE_P(Of, Guesses, testing::ValuesIn(checks), [](auto& info) { return info.param.name; });

// 200 guesses, the right one the 138th, in one statement (and in a transaction that is rolled back) or over several
// connections, find nothing: after five wrong ones in a minute every check of the account says no. Someone else's
// right password still opens, and the account's own once the minute has passed.
TEST_P(Guesses, ACallerFindsNoPasswordAmong200GuessesWhileTheRightOneStillOpensForOthers) {
    const Check& check = GetParam();
    as_administrator(check.set_up);
    const QString call = QString("select ") + QString(check.check).arg(check.right);

    QElapsedTimer timer;
    timer.start();
    TMyConnection_zt one(as("CLERK1", check.database));
    one.send("start transaction");
    EXPECT_THAT(Company::texts(one.select(QString("select s.seq from arc_demo.seq_0_to_199 s where %1 = 'si'")
                                              .arg(QString(check.check).arg(QString(check.guess).arg("s.seq"))))),
                IsEmpty());
    one.send("rollback");
    EXPECT_EQ(one.value(call), "no");
    EXPECT_EQ(one.value("select arc.F_TROPPI_TENTATIVI()"), "si");

    // Four connections of another clerk, fifty guesses each, one a statement.
    std::vector<std::unique_ptr<TMyConnection_zt>> links;
    links.reserve(4);
    for (int link = 0; link < 4; ++link)
        links.push_back(std::make_unique<TMyConnection_zt>(as("CLERK2", check.database)));
    QStringList found;
    for (int guess = 0; guess < 200; ++guess) {
        const QString expression = QString(check.guess).arg(QString::number(guess));
        if (links[guess % 4]->value("select " + QString(check.check).arg(expression)) == "si")
            found << QString::number(guess);
    }
    EXPECT_THAT(found, IsEmpty());
    EXPECT_LT(timer.elapsed(), 20'000);

    TMyConnection_zt& demo = QString(check.database) == "arc" ? ARC.arc : ARC.arcdit;
    EXPECT_EQ(demo.value(call), "si");
    EXPECT_EQ(ARC.arc.value("select F_TROPPI_TENTATIVI()"), "no");
    TMyConnection_zt root(settings("arc"));
    EXPECT_EQ(root.value("select count(*) from arc.tentativi_password where account = 'CLERK1'"), tentativi_password);
    root.send("update arc.tentativi_password set momento = momento - interval 61 second");
    EXPECT_EQ(one.value(call), "si");
    EXPECT_EQ(one.value("select arc.F_TROPPI_TENTATIVI()"), "no");
}

// A password in its column, as a release before kept it or as a write with the triggers set aside leaves it, goes into
// the store at the upgrade, which makes the triggers again; the login's MD5 goes altogether, and '' clears.
TEST_F(Secrets, TheUpgradeMovesThePasswordsThatTheColumnsStillHold) {
    without_triggers("tlv", [&] {
        as_administrator("update arc_demo.tlv set password_sconto_massimo = 'vecchia' where codice = 'SEG'");
    });
    without_triggers(
        "tmage", [&] { as_administrator("update arc_demo.tmage set password = 'del negozio' where codice = 'SEG'"); });
    TMyConnection_zt root(settings("arc"));
    root.send_batch("drop trigger T_DIT_SEGRETI_BU; drop trigger T_UTN_SEGRETI_BU;"
                    "update dit set pswd_documento_in_modifica = 'vecchia', password_sms = '' where codice = 'DEMO';"
                    "update utn set codice_accesso = md5('parola'), user_password = 'posta', "
                    "chiave_api_google_maps = 'mappe' where codice = 'DEMO'");
    ASSERT_EQ(root.value("select pswd_documento_in_modifica from dit where codice = 'DEMO'"), "vecchia");

    Connessioni administrator(settings());
    administrator.arc.connect();
    administrator.nome_database_ditta("DEMO");
    administrator.arcdit.connect();
    Avanzamento report;
    Schema system(administrator.arc, administrator.arc, report);
    crea_trigger_segreti(system);
    custodisci_segreti(system);
    Schema company(administrator.arcdit, administrator.arc, report);
    custodisci_segreti(company);

    EXPECT_THAT(Company::texts(root.select("select concat_ws('|', coalesce(pswd_documento_in_modifica, 'NULL'), "
                                           "coalesce(password_sms, 'NULL'), coalesce(codice_accesso, 'NULL'), "
                                           "coalesce(user_password, 'NULL'), coalesce(password_sconto_massimo, "
                                           "'NULL'), coalesce(chiave_api_google_maps, 'NULL'), coalesce(password, "
                                           "'NULL')) from dit join utn on utn.codice = dit.codice "
                                           "join arc_demo.tlv on tlv.codice = 'SEG' join arc_demo.tmage "
                                           "on tmage.codice = 'SEG' where dit.codice = 'DEMO'")),
                ElementsAre("NULL|NULL|NULL|NULL|NULL|NULL|NULL"));
    EXPECT_THAT(Company::texts(
                    root.select("select concat_ws('|', tabella, campo, valore) from segreti "
                                "where chiave in ('DEMO', 'SEG') and valore not like 'Zk!%' order by tabella, campo")),
                ElementsAre("dit|pswd_documento_in_modifica|vecchia", "tlv|password_sconto_massimo|vecchia",
                            "tmage|password|del negozio", "utn|chiave_api_google_maps|mappe",
                            "utn|user_password|posta"));
    EXPECT_FALSE(root.exists("select 1 from segreti where chiave = 'DEMO' and campo in ('password_sms', "
                             "'codice_accesso')"));
    EXPECT_EQ(root.value("select F_PASSWORD_DOCUMENTO('DEMO', 'vecchia')"), "si");
    root.send("update dit set password_sdi = 'nuova' where codice = 'DEMO'");
    EXPECT_TRUE(root.value("select password_sdi from dit where codice = 'DEMO'").is_null());
}

} // namespace
} // namespace zt::test
