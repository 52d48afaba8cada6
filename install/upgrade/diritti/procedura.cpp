#include "install/upgrade/diritti/procedura.h"

#include "core/database.h"

#include <QRegularExpression>

namespace zt {

const char* const account_procedura = "'zt_procedura'@'localhost'";

namespace {

/// As for a user's account, "arc\_%" takes in the companies, their history, the work database and a cloud suffix.
constexpr const char* database_procedura[] = {"`arc`", "`arc\\_%`"};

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
    for (const char* database : database_procedura)
        connessione.send(QString("GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE, TRIGGER ON %1.* TO %2")
                             .arg(database, account_procedura));
    // Whether the caller is one of the server's administrators, and nothing else of the accounts.
    connessione.send(QString("GRANT SELECT (user, host, create_user_priv, super_priv) ON mysql.user TO ") +
                     account_procedura);
    return manca;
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
