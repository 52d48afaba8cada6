#include "install/upgrade/diritti/procedura.h"

#include "core/database.h"
#include "install/upgrade/ZZRELEASE/schema.h"

#include <QRegularExpression>

namespace zt {

const char* const account_procedura = "'zt_procedura'@'localhost'";

const char* const database_ditte =
    "select s.schema_name from information_schema.schemata s join arc.dit "
    "on s.schema_name in (lower(concat('arc_', dit.codice)), lower(concat('arc_', dit.codice, '_storico'))) "
    "order by 1";

namespace {

/// The grant of an older release, which took in every database whose name begins with "arc_".
constexpr const char* database_schema_procedura = "arc\\_%";

/// The rights that the bodies of the routines and triggers need, and TRIGGER so that those of the tables they write
/// fire.
constexpr const char* diritti_procedura = "SELECT, INSERT, UPDATE, DELETE, EXECUTE, TRIGGER";

QString definer() {
    return QString("DEFINER = ") + account_procedura + ' ';
}

} // namespace

bool definisce_la_procedura(const TMyConnection_zt& connessione) {
    return !connessione.is_embedded() && connessione.suffisso().isEmpty();
}

bool crea_account_procedura(TMyConnection_zt& connessione) {
    const bool manca = !connessione.exists("select 1 from mysql.user where user = :utente and host = :host",
                                           QString(utente_procedura), QString(host_procedura));
    if (manca)
        connessione.send(QString("CREATE USER ") + account_procedura + " ACCOUNT LOCK");
    else
        connessione.send(QString("ALTER USER ") + account_procedura + " ACCOUNT LOCK");
    if (connessione.exists("select 1 from mysql.db where user = :utente and host = :host and db = :database",
                           QString(utente_procedura), QString(host_procedura), QString(database_schema_procedura)))
        connessione.send(
            QString("REVOKE ALL PRIVILEGES ON `%1`.* FROM %2").arg(database_schema_procedura, account_procedura));
    // And the database the connection is on, where a stored object of the suite's may be about to be made.
    QStringList database{"arc", "arc_ordinamento", database_lavoro_utente};
    if (!connessione.database().isEmpty() && !database.contains(connessione.database()))
        database << connessione.database();
    if (connessione.exists("select 1 from information_schema.tables where table_schema = 'arc' and table_name = 'dit'"))
        database << prima_colonna(connessione.select(database_ditte));
    for (const QString& nome : database)
        concedi_database_procedura(connessione, nome);
    // Who the caller is: the name, the host and the administrators' rights of each account, and nothing else of them.
    QStringList colonne{"user", "host"};
    for (const char* diritto : diritti_amministratore)
        colonne << diritto;
    connessione.send(QString("GRANT SELECT (%1) ON mysql.user TO %2").arg(colonne.join(", "), account_procedura));
    return manca;
}

void concedi_database_procedura(TMyConnection_zt& connessione, const QString& database) {
    connessione.send(
        QString("GRANT %1 ON %2.* TO %3").arg(diritti_procedura, database_esatto(database), account_procedura));
}

QString database_esatto(const QString& database) {
    // A dot is part of the name here, not a qualifier.
    return '`' + sql::escape_like(database).replace('`', "``") + '`';
}

QString database_completo(const QString& database) {
    return QString("exists (select 1 from information_schema.triggers where trigger_schema = %1 and definer = %2)")
        .arg(database, sql::quote(QString(utente_procedura) + '@' + host_procedura));
}

QString con_definer_procedura(TMyConnection_zt& connessione, const QString& script) {
    if (!definisce_la_procedura(connessione))
        return script;
    if (!connessione.exists("select 1 from mysql.user where user = :utente and host = :host", QString(utente_procedura),
                            QString(host_procedura)))
        crea_account_procedura(connessione);
    // The definer that a statement names, quoted in any of the server's ways, or the current user.
    static const QRegularExpression creazione(
        R"((^|[#;]\s*|\n\s*)(create\s+(?:or\s+replace\s+)?(?:algorithm\s*=\s*\w+\s+)?))"
        R"((?:definer\s*=\s*(?:current_user(?:\s*\(\s*\))?|(?:`[^`]*`|'[^']*'|"[^"]*"|[\w.$-]+))"
        R"((?:\s*@\s*(?:`[^`]*`|'[^']*'|"[^"]*"|[\w.%$-]+))?)\s+)?)"
        R"(((?:sql\s+security\s+\w+\s+)?(?:function|procedure|trigger|view|aggregate\s+function)\b))",
        QRegularExpression::CaseInsensitiveOption);
    QString risultato = script;
    risultato.replace(creazione, "\\1\\2" + definer() + "\\3");
    return risultato;
}

} // namespace zt
