#include "install/upgrade/diritti/ordinamento.h"

#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/diritti/chiamante.h"
#include "install/upgrade/diritti/procedura.h"

#include <QHash>

namespace zt {
namespace {

constexpr const char* colonna_utente = "utn_codice";

QString nome_trigger(const QString& tabella, const QString& evento) {
    return QString("T_%1_UTENTE_B%2").arg(tabella.toUpper(), evento.at(0).toUpper());
}

/// What the trigger does, as the server keeps it in `information_schema.triggers.action_statement`.
QString corpo(TMyConnection_zt& connessione, const QString& tabella, const QString& evento) {
    QStringList altrui;
    if (evento != "insert")
        altrui << "not " + e_il_chiamante(QString("old.") + colonna_utente);
    if (evento != "delete")
        altrui << "not " + e_il_chiamante(QString("new.") + colonna_utente);
    const QString messaggio =
        QString("'l''utente ', %1, ' non può modificare le righe di altri utenti nella tabella ', %2")
            .arg(chiamante, sql::quote(tabella));
    // A user's own row, the common case, is decided by the first comparison alone.
    return corpo_rifiuto(
        QString("(%1)\n      and not %2").arg(altrui.join(" or "), chiamante_oltre_consentito(connessione)), messaggio);
}

QStringList tabelle_con_utente(Schema& ordinamento) {
    return prima_colonna(ordinamento.connessione().select(
        "select table_name from information_schema.columns where table_schema = :database and column_name = :colonna "
        "order by table_name",
        ordinamento.database(), colonna_utente));
}

constexpr const char* vista_giorni = "datconfas_giorni";

/// Gives an index that begins with `utn_codice` to each of `con_utente` that has none, so that its view's filter
/// reads the caller's rows alone, and a statement of the caller's through the view reaches no other's row to lock.
void indicizza_utente(Schema& ordinamento, const QStringList& con_utente) {
    TMyConnection_zt& connessione = ordinamento.connessione();
    const QStringList indicizzate = prima_colonna(connessione.select(
        "select distinct table_name from information_schema.statistics where table_schema = :database "
        "and column_name = :colonna and seq_in_index = 1",
        ordinamento.database(), colonna_utente));
    for (const QString& tabella : con_utente) {
        if (indicizzate.contains(tabella))
            continue;
        ordinamento.annuncia("creazione indice utente tabella " + tabella);
        connessione.send(
            QString("alter table %1 add index %2 (%3)")
                .arg(sql::quote_name(tabella), sql::quote_name(tabella + '_' + colonna_utente), colonna_utente));
    }
}

/// The columns of each table or view of a database, in order.
QHash<QString, QStringList> colonne(TMyConnection_zt& connessione, const QString& database) {
    QHash<QString, QStringList> elenco;
    for (const auto& riga : connessione.select("select table_name, column_name from information_schema.columns "
                                               "where table_schema = :database order by table_name, ordinal_position",
                                               database))
        elenco[riga.field(0).text()] << riga.field(1).text();
    return elenco;
}

} // namespace

void crea_trigger_ordinamento(Schema& ordinamento) {
    TMyConnection_zt& connessione = ordinamento.connessione();
    if (!definisce_la_procedura(connessione))
        return;
    const QStringList con_utente = tabelle_con_utente(ordinamento);
    QHash<QString, QString> esistenti;
    for (const auto& trigger :
         connessione.select("select trigger_name, action_statement from information_schema.triggers "
                            "where trigger_schema = :database",
                            ordinamento.database()))
        esistenti.insert(trigger.field(0).text(), trigger.field(1).text());

    for (const QString& tabella : ordinamento.tabelle()) {
        for (const QString evento : {"insert", "update", "delete"}) {
            const QString nome = nome_trigger(tabella, evento);
            const QString voluto = con_utente.contains(tabella) ? corpo(connessione, tabella, evento) : QString();
            if (esistenti.value(nome) == voluto)
                continue;
            ordinamento.annuncia("creazione trigger utente tabella " + tabella);
            connessione.send("drop trigger if exists " + sql::quote_name(nome));
            if (!voluto.isEmpty())
                connessione.send(con_definer_procedura(
                    connessione, QString("create trigger %1 before %2 on %3 for each row\n%4")
                                     .arg(sql::quote_name(nome), evento, sql::quote_name(tabella), voluto)));
        }
    }
}

void crea_viste_ordinamento(Schema& ordinamento) {
    TMyConnection_zt& connessione = ordinamento.connessione();
    if (!definisce_la_procedura(connessione))
        return;
    const QString viste = database_lavoro_utente;
    connessione.send("create database if not exists " + sql::quote_name(viste));

    const QStringList con_utente = tabelle_con_utente(ordinamento);
    indicizza_utente(ordinamento, con_utente);
    const QHash<QString, QStringList> delle_tabelle = colonne(connessione, ordinamento.database());
    const QHash<QString, QStringList> delle_viste = colonne(connessione, viste);
    const QStringList tabelle = ordinamento.tabelle();
    for (const QString& tabella : tabelle) {
        if (delle_viste.value(tabella) == delle_tabelle.value(tabella))
            continue;
        ordinamento.annuncia("creazione vista utente tabella " + tabella);
        const QString origine = sql::quote_name(ordinamento.database()) + '.' + sql::quote_name(tabella);
        const QString righe = con_utente.contains(tabella)
                                  ? QString(" where %1 with cascaded check option").arg(e_il_chiamante(colonna_utente))
                                  : QString();
        connessione.send(con_definer_procedura(
            connessione, QString("create or replace algorithm = merge sql security definer view %1.%2 as "
                                 "select * from %3%4")
                             .arg(sql::quote_name(viste), sql::quote_name(tabella), origine, righe)));
    }
    if (tabelle.contains("datconfas") && !delle_viste.contains(vista_giorni))
        connessione.send(con_definer_procedura(
            connessione,
            QString("create or replace algorithm = temptable sql security definer view %1.%2 as "
                    "select distinct data from %3.`datconfas`")
                .arg(sql::quote_name(viste), sql::quote_name(vista_giorni), sql::quote_name(ordinamento.database()))));
    for (auto vista = delle_viste.keyBegin(); vista != delle_viste.keyEnd(); ++vista)
        if (!tabelle.contains(*vista) && (*vista != vista_giorni || !tabelle.contains("datconfas")))
            connessione.send("drop view " + sql::quote_name(viste) + '.' + sql::quote_name(*vista));
}

} // namespace zt
