#include "install/upgrade/diritti/diritti.h"
#include "tests/kit/company/company.h"

namespace zt::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// A server installation with the clerk CLERK1, the shop's settings, and NOUTN, an account that is no user of `utn`
/// but writes the company's tables.
class SupervisorColumns : public CompanyTest {
protected:
    SupervisorColumns() {
        add_user("CLERK1");
        as_administrator("insert into arc_demo.tng (codice) select 'TNG' from dual "
                         "where not exists (select 1 from arc_demo.tng where codice = 'TNG');"
                         "insert into arc_demo.tmage (codice) values ('SUP');"
                         "insert into arc_demo.tsyn (codice) values ('SUP');"
                         "create user NOUTN@'%' identified by 'nessuno';"
                         "grant select, insert, update on `arc\\_%`.* to NOUTN@'%'");
    }

    TMyConnection_zt link(const QString& user, const QString& password) const {
        sql::ConnectionSettings connection = settings();
        connection.user = user;
        connection.password = password;
        return TMyConnection_zt(connection);
    }
    TMyConnection_zt clerk() const { return link("CLERK1", password_of("CLERK1")); }

    struct Column {
        QString table, name, change;
    };
    /// Every column of the list, with an update that changes it in every row, whatever its kind: a password that the
    /// store keeps reads NULL.
    std::vector<Column> columns() const {
        TMyConnection_zt root(settings());
        std::vector<Column> all;
        for (const ColonneDiSupervisore& list : colonne_di_supervisore)
            for (const QString& name : QString(list.campi).split(", ")) {
                const auto kind = root.select("select data_type, character_maximum_length from "
                                              "information_schema.columns where table_schema = 'arc_demo' "
                                              "and table_name = :table and column_name = :name",
                                              QString(list.tabella), name);
                EXPECT_FALSE(kind.empty()) << list.tabella << '.' << name.toStdString();
                const QString column = sql::quote_name(name);
                const QString change = kind["data_type"] == "int" ? column + " + 1"
                                       : kind["character_maximum_length"].integer() < 8
                                           ? "if(" + column + " = 'si', 'no', 'si')"
                                           : "concat(coalesce(" + column + ", ''), 'x')";
                all.push_back({list.tabella, name, change});
            }
        return all;
    }
};

QString refusal(const QString& user, const QString& table, const QString& column) {
    return QString("l'utente %1 non può impostare il campo %2 della tabella %3: occorre un supervisore")
        .arg(user, column, table);
}

/// The update of one column of the list, on every row of its table.
QString update(const QString& table, const QString& column, const QString& change) {
    return QString("update %1 set %2 = %3").arg(sql::quote_name(table), sql::quote_name(column), change);
}

TEST_F(SupervisorColumns, AClerkOrAnAccountThatIsNoUserChangesNoneOfThemNorInsertsThem) {
    const std::vector<Column> all = columns();
    ASSERT_GT(all.size(), 20U);
    for (const auto& [user, password] : {std::pair{QString("CLERK1"), password_of("CLERK1")}, {"NOUTN", "nessuno"}}) {
        TMyConnection_zt account = link(user, password);
        for (const auto& [table, name, change] : all) {
            const QString statement = update(table, name, change);
            EXPECT_THAT(refusal_of(account, statement).toStdString(),
                        HasSubstr(refusal(user, table, name).toStdString()))
                << statement.toStdString();
        }
    }
    TMyConnection_zt account = clerk();
    for (const char* statement :
         {"insert into tdo (codice, descrizione, server_ftp) values ('FTPX', 'altrove', 'ftp.altrove.example')",
          "insert into tdo (codice, cartella_allegati_automatici) values ('ALLX', '/home')",
          "insert into tma (codice, cartella_scontrini) values ('CASX', '/tmp')"})
        EXPECT_THROW(account.send(statement), sql::ServerError) << statement;
    EXPECT_EQ(count("tdo where codice in ('FTPX', 'ALLX')") + count("tma where codice = 'CASX'"), 0);
    EXPECT_THAT(rows("select distinct server_ftp from tdo where server_ftp <> ''"), IsEmpty());
}

// The rest of those tables is the clerks' as before, and a row made with the defaults of the list's columns too.
TEST_F(SupervisorColumns, AClerksOrdinaryEditOfDocumentTypesAndWarehousesPasses) {
    TMyConnection_zt account = clerk();
    EXPECT_NO_THROW(
        account.send_batch("update tdo set descrizione = concat(descrizione, ' (2)'), giorni_consegna_ordini = 3;"
                           "update tma set descrizione = concat(descrizione, ' (2)');"
                           "update tdo set server_ftp = server_ftp, user_host = user_host;"
                           "insert into tdo (codice, descrizione, tipo_documento) values ('NUOV', 'nuovo', 'ordine');"
                           "insert into tma (codice, descrizione, cartella_scontrini) values ('NUOV', 'nuovo', '');"
                           "delete from tdo where codice = 'NUOV'"));
    EXPECT_EQ(count("tma where codice = 'NUOV'"), 1);
}

TEST_F(SupervisorColumns, ASupervisorAndTheServersAdministratorSetThem) {
    TMyConnection_zt root(settings());
    for (const auto& [table, name, change] : columns()) {
        sql::Transaction undone(root);
        EXPECT_NO_THROW(root.send(update(table, name, change))) << name.toStdString();
    }
    ZT_SKIP_FOR_CLERKS();
    for (const auto& [table, name, change] : columns()) {
        sql::Transaction undone(ARC.arcdit);
        EXPECT_NO_THROW(ARC.arcdit.send(update(table, name, change))) << name.toStdString();
    }
    EXPECT_NO_THROW(ARC.arcdit.send("insert into tdo (codice, server_ftp, utente_ftp, password_ftp) "
                                    "values ('FTPX', 'ftp.ditta.example', 'ditta', 'segreta')"));
    EXPECT_NO_THROW(ARC.arcdit.send("update tma set cartella_scontrini = '/srv/cassa' where codice = 'SEDE'"));

    // A clerk promoted writes them from its next statement, and one demoted no longer.
    as_administrator("update arc.utn set supervisore = 'si' where codice = 'CLERK1'");
    TMyConnection_zt account = clerk();
    EXPECT_NO_THROW(account.send("update tdo set server_ftp = 'ftp.nuovo.example' where codice = 'FTPX'"));
    as_administrator("update arc.utn set supervisore = 'no' where codice = 'CLERK1'");
    EXPECT_THROW(account.send("update tdo set server_ftp = '' where codice = 'FTPX'"), sql::ServerError);
}

// A new company's database gets them as it is made, by the upgrade that makes every trigger again.
TEST_F(SupervisorColumns, ANewCompanyHasThemFromTheStart) {
    add_company("NUO");
    TMyConnection_zt account = clerk();
    try {
        account.send("insert into arc_nuo.tdo (codice, user_host) values ('FATT', 'smtp.altrove.example')");
        ADD_FAILURE() << "inserted";
    } catch (const sql::ServerError& error) {
        EXPECT_THAT(error.message().toStdString(), HasSubstr(refusal("CLERK1", "tdo", "user_host").toStdString()));
    }
    EXPECT_NO_THROW(account.send("insert into arc_nuo.tdo (codice, descrizione) values ('FATT', 'fattura')"));
}

} // namespace
} // namespace zt::test
