#include "install/upgrade/diritti/procedura.h"

#include "install/upgrade/ZZRELEASE/schema.h"

#include <QRegularExpression>

namespace zt {

const char* const account_procedura = "'zt_procedura'@'localhost'";

namespace {

constexpr const char* utente_procedura = "zt_procedura";
constexpr const char* host_procedura = "localhost";

/// As for a user's account, "arc\_%" takes in the companies, their history, the work database and a cloud suffix.
constexpr const char* database_procedura[] = {"`arc`", "`arc\\_%`"};

QString definer() {
    return QString("DEFINER = ") + account_procedura + ' ';
}

/// Runs `lavoro` under an object's own SQL mode, and puts the connection's back.
void con_sql_mode(TMyConnection_zt& connessione, const QString& modo, const std::function<void()>& lavoro) {
    const Variant precedente = connessione.value("select @@session.sql_mode");
    connessione.set_session("sql_mode", modo);
    const auto ripristino = qScopeGuard([&] { connessione.set_session("sql_mode", precedente); });
    lavoro();
}

int ridefinisci_routine(Schema& schema) {
    TMyConnection_zt& connessione = schema.connessione();
    int quante = 0;
    for (const auto& routine :
         connessione.select("select routine_type tipo, routine_name nome from information_schema.routines "
                            "where routine_schema = database() and definer <> :definer order by 1, 2",
                            QString(utente_procedura) + '@' + host_procedura)) {
        const QString tipo = routine["tipo"].text().toLower();
        const QString nome = sql::quote_name(routine["nome"].text());
        schema.annuncia("ridefinizione " + tipo + ' ' + routine["nome"].text());
        const auto testo = connessione.select("show create " + tipo + ' ' + nome);
        const QString istruzione = con_definer_procedura(connessione, testo.field(2).text());
        con_sql_mode(connessione, testo["sql_mode"].text(), [&] {
            connessione.send("drop " + tipo + ' ' + nome);
            connessione.send(istruzione);
        });
        ++quante;
    }
    return quante;
}

/// A trigger created again fires after those already there: every trigger of a table goes and comes back in order.
int ridefinisci_trigger(Schema& schema) {
    TMyConnection_zt& connessione = schema.connessione();
    int quanti = 0;
    for (const QString& tabella :
         prima_colonna(connessione.select("select distinct event_object_table from information_schema.triggers "
                                          "where trigger_schema = database() and definer <> :definer order by 1",
                                          QString(utente_procedura) + '@' + host_procedura))) {
        schema.annuncia("ridefinizione trigger tabella " + tabella);
        std::vector<std::pair<QString, QString>> trigger; // SQL mode and statement
        for (const QString& nome : prima_colonna(connessione.select(
                 "select trigger_name from information_schema.triggers where trigger_schema = database() "
                 "and event_object_table = :tabella order by event_manipulation, action_timing, action_order",
                 tabella))) {
            const auto testo = connessione.select("show create trigger " + sql::quote_name(nome));
            trigger.emplace_back(testo["sql_mode"].text(),
                                 con_definer_procedura(connessione, testo["SQL Original Statement"].text()));
            ++quanti;
        }
        for (const QString& nome : prima_colonna(connessione.select(
                 "select trigger_name from information_schema.triggers where trigger_schema = database() "
                 "and event_object_table = :tabella",
                 tabella)))
            connessione.send("drop trigger " + sql::quote_name(nome));
        for (const auto& voce : trigger)
            con_sql_mode(connessione, voce.first, [&] { connessione.send(voce.second); });
    }
    return quanti;
}

int ridefinisci_viste(Schema& schema) {
    TMyConnection_zt& connessione = schema.connessione();
    int quante = 0;
    for (const QString& vista : prima_colonna(connessione.select(
             "select table_name from information_schema.views where table_schema = database() and definer <> :definer "
             "order by 1",
             QString(utente_procedura) + '@' + host_procedura))) {
        schema.annuncia("ridefinizione vista " + vista);
        const auto testo = connessione.select("show create view " + sql::quote_name(vista));
        connessione.send(con_definer_procedura(connessione, testo["Create View"].text())
                             .replace(QRegularExpression("^create\\s", QRegularExpression::CaseInsensitiveOption),
                                      "create or replace "));
        ++quante;
    }
    return quante;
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

int ridefinisci_oggetti(Schema& schema) {
    if (!definisce_la_procedura(schema.connessione()))
        return 0;
    return ridefinisci_routine(schema) + ridefinisci_trigger(schema) + ridefinisci_viste(schema);
}

} // namespace zt
