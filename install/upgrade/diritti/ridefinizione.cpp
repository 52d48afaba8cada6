#include "install/upgrade/diritti/ridefinizione.h"

#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/diritti/procedura.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <functional>

namespace zt {
namespace {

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

int ridefinisci_oggetti(Schema& schema) {
    if (!definisce_la_procedura(schema.connessione()))
        return 0;
    return ridefinisci_routine(schema) + ridefinisci_trigger(schema) + ridefinisci_viste(schema);
}

} // namespace zt
