#include "install/upgrade/diritti/scritture.h"

#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/diritti/chiamante.h"
#include "install/upgrade/diritti/diritti.h"
#include "install/upgrade/diritti/procedura.h"

#include <map>

namespace zt {
namespace {

/// The columns that the server stamps on every update, whoever writes.
const QStringList timbri{"utente", "data_ora"};

const ScritturaConsentita* consentita(const QString& tabella, const QString& evento) {
    for (const ScritturaConsentita& scrittura : scritture_consentite)
        if (tabella == scrittura.tabella && evento == scrittura.evento)
            return &scrittura;
    return nullptr;
}

/// When an account that may not write beyond the list may make the write: never, unless `scritture_consentite` names
/// it.
QString permesso(const ScritturaConsentita* scrittura, const QString& evento, const QStringList& colonne) {
    if (!scrittura)
        return "false";
    QStringList condizioni;
    if (scrittura->riga_propria) {
        const QString colonna = sql::quote_name(scrittura->riga_propria);
        if (evento != "insert")
            condizioni << e_il_chiamante("old." + colonna);
        if (evento != "delete")
            condizioni << e_il_chiamante("new." + colonna);
    }
    if (evento == "update" && QString(scrittura->campi) != "*") {
        const QStringList modificabili = QString(scrittura->campi).split(", ", Qt::SkipEmptyParts);
        for (const QString& colonna : colonne)
            if (!modificabili.contains(colonna) && !timbri.contains(colonna))
                condizioni << QString("new.%1 <=> old.%1").arg(sql::quote_name(colonna));
    }
    if (scrittura->condizione)
        condizioni << '(' + con_chiamante(scrittura->condizione) + ')';
    return condizioni.isEmpty() ? "true" : condizioni.join("\n      and ");
}

QString nome_trigger(const QString& tabella, const QString& evento) {
    return QString("T_%1_DIRITTI_B%2").arg(tabella.toUpper(), evento.at(0).toUpper());
}

/// The write that the list allows comes first: it is the cheaper test, and the one that a clerk's writes meet.
QString istruzione(const QString& tabella, const QString& evento, const QStringList& colonne, const QString& oltre) {
    const QString messaggio =
        QString("'l''utente ', %1, ' non può modificare la tabella ', %2, ': occorre un supervisore'")
            .arg(chiamante, sql::quote(tabella));
    return QString("create trigger %1 before %2 on %3 for each row\n%4")
        .arg(sql::quote_name(nome_trigger(tabella, evento)), evento, sql::quote_name(tabella),
             corpo_rifiuto(QString("not (%1)\n      and not %2")
                               .arg(permesso(consentita(tabella, evento), evento, colonne), oltre),
                           messaggio));
}

/// Every table's columns in their order, in a single pass: a read per table would open each one.
std::map<QString, QStringList> colonne_tabelle(Schema& sistema) {
    std::map<QString, QStringList> colonne;
    for (const auto& riga : sistema.connessione().select(
             "select columns.table_name, lower(columns.column_name) from information_schema.columns "
             "join information_schema.tables on tables.table_schema = columns.table_schema "
             "and tables.table_name = columns.table_name and tables.table_type = 'BASE TABLE' "
             "where columns.table_schema = :database order by columns.table_name, columns.ordinal_position",
             sistema.database()))
        colonne[riga.field(0).text()] << riga.field(1).text();
    return colonne;
}

} // namespace

void crea_trigger_diritti(Schema& sistema) {
    TMyConnection_zt& connessione = sistema.connessione();
    const QString oltre = chiamante_oltre_consentito(connessione, sistema.database());
    for (const auto& [tabella, colonne] : colonne_tabelle(sistema)) {
        sistema.annuncia("creazione trigger diritti tabella " + tabella);
        for (const QString evento : {"insert", "update", "delete"}) {
            connessione.send("drop trigger if exists " + sql::quote_name(nome_trigger(tabella, evento)));
            connessione.send(con_definer_procedura(connessione, istruzione(tabella, evento, colonne, oltre)));
        }
    }
}

} // namespace zt
