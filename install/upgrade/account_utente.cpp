#include "install/upgrade/account_utente.h"

#include "platform/sql/connection.h"

namespace zt {
namespace {

constexpr const char* diritti_database = "SELECT, INSERT, UPDATE, DELETE, EXECUTE";

/// The server matches an account's database rights by the first pattern that fits, never by several together: the
/// two do not overlap, and "arc\_%" takes in `arc_ordinamento` and the cloud suffixes.
constexpr const char* database_procedura[] = {"`arc`", "`arc\\_%`"};

} // namespace

void assegna_diritti_utente(sql::Connection& connessione, const QString& account) {
    for (const char* database : database_procedura)
        connessione.send(QString("GRANT %1 ON %2.* TO %3").arg(diritti_database, database, account));
}

QString diritti_diversi_da_utente() {
    const QString altri = "'Y' in (%1.create_priv, %1.drop_priv, %1.grant_priv, %1.references_priv, %1.index_priv, "
                          "%1.alter_priv, %1.create_tmp_table_priv, %1.lock_tables_priv, %1.create_view_priv, "
                          "%1.show_view_priv, %1.create_routine_priv, %1.alter_routine_priv, %1.event_priv, "
                          "%1.trigger_priv)";
    const QString proprio = "db.user = mysql.user.user and db.host = mysql.user.host";
    return "('Y' in (mysql.user.select_priv, mysql.user.insert_priv, mysql.user.update_priv, mysql.user.delete_priv, "
           "mysql.user.execute_priv, mysql.user.process_priv, mysql.user.reload_priv, mysql.user.file_priv, "
           "mysql.user.super_priv, mysql.user.shutdown_priv, mysql.user.create_user_priv, mysql.user.grant_priv) "
           "or " +
           altri.arg("mysql.user") + " or exists (select 1 from mysql.db where " + proprio + " and (" +
           altri.arg("db") + " or db.db not in ('arc', 'arc\\\\_%'))) or (select count(*) from mysql.db where " +
           proprio +
           " and db.db in ('arc', 'arc\\\\_%') and db.select_priv = 'Y' and db.insert_priv = 'Y' and "
           "db.update_priv = 'Y' and db.delete_priv = 'Y' and db.execute_priv = 'Y') < 2)";
}

} // namespace zt
