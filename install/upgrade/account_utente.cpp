#include "install/upgrade/account_utente.h"

#include "platform/sql/connection.h"

namespace zt {
namespace {

/// All that "all privileges" gives on a database, but DROP, which would drop the database itself.
constexpr const char* diritti_database = "SELECT, INSERT, UPDATE, DELETE, CREATE, REFERENCES, INDEX, ALTER, "
                                         "CREATE TEMPORARY TABLES, LOCK TABLES, EXECUTE, CREATE VIEW, SHOW VIEW, "
                                         "CREATE ROUTINE, ALTER ROUTINE, EVENT, TRIGGER, DELETE HISTORY";

/// The server matches an account's database rights by the first pattern that fits, never by several together: the
/// two do not overlap, and "arc\_%" takes in `arc_ordinamento` and the cloud suffixes.
constexpr const char* database_procedura[] = {"`arc`", "`arc\\_%`"};

} // namespace

void assegna_diritti_utente(sql::Connection& connessione, const QString& account) {
    for (const char* database : database_procedura)
        connessione.send(QString("GRANT %1 ON %2.* TO %3").arg(diritti_database, database, account));
    connessione.send("GRANT PROCESS ON *.* TO " + account);
}

void assegna_diritti_supervisore(sql::Connection& connessione, const QString& account) {
    connessione.send("GRANT PROCESS, CREATE USER, RELOAD ON *.* TO " + account + " WITH GRANT OPTION");
}

void assegna_diritti(sql::Connection& connessione, const QString& account, bool supervisore) {
    assegna_diritti_utente(connessione, account);
    if (supervisore)
        assegna_diritti_supervisore(connessione, account);
}

} // namespace zt
