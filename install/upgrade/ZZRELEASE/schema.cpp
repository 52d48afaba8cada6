#include "install/upgrade/ZZRELEASE/schema.h"

#include "install/upgrade/diritti/procedura.h"
#include "install/upgrade/trigger_fissi_testo.h"

#include <QScopeGuard>

namespace zt {
namespace {

constexpr qsizetype lunghezza_massima_campo = 50;
constexpr qsizetype lunghezza_massima_descrizione = 60;

/// The refusals that replaying the steps relies on.
bool rifiuto_atteso(const sql::ServerError& errore) {
    switch (errore.number()) {
    case 1050: // the table exists
    case 1051: // no such table to drop
    case 1054: // no such column
    case 1060: // the column exists
    case 1061: // the index exists
    case 1062: // duplicate key
    case 1071: // key too long
    case 1072: // no such key column
    case 1091: // no such column or index to drop
    case 1146: // no such table
    case 1359: // the trigger exists
    case 1553: // a foreign key needs the index
        return true;
    default: return false;
    }
}

QString alter_table(const QString& tabella) {
    return "alter table " + sql::quote_name(tabella) + ' ';
}

} // namespace

QStringList prima_colonna(sql::Query righe) {
    QStringList valori;
    for (const auto& riga : righe)
        valori += riga.field(0).text();
    return valori;
}

QString nome_indice(const QString& tabella, const QString& nome) {
    return (tabella + '_' + nome).toUpper();
}

void Schema::crea_tabella(const QString& tabella, const QString& descrizione) {
    annuncia("crea tabella " + tabella);
    if (descrizione.isEmpty()) {
        avanzamento_.messaggio("manca la descrizione della tabella - creazione non effettuata");
        return;
    }
    if (descrizione.size() > lunghezza_massima_descrizione) {
        avanzamento_.messaggio("la descrizione della tabella è più lunga di 60 caratteri");
        return;
    }
    const bool creata = tenta(istruzione_crea_tabella(tabella, descrizione));
    // A table that is still a bare skeleton was left by a run that stopped right here.
    if (ordinamento_condiviso() || (!creata && campi(tabella).size() != scheletro().size()))
        return;
    registra_tabella(tabella, descrizione);
    for (const TriggerFisso& trigger : trigger_di_controllo(tabella))
        tenta(con_definer_procedura(connessione_, trigger.istruzione));
}

void Schema::elimina_tabella(const QString& tabella) {
    annuncia("cancella tabella " + tabella);
    tenta("drop table " + sql::quote_name(tabella));
    tenta(sistema_, "delete from tbl where codice = " + sql::quote(tabella.toUpper()));
}

void Schema::aggiungi_campo(const QString& tabella, const Campo& campo) {
    aggiungi_campi(tabella, {campo});
}

void Schema::aggiungi_campi(const QString& tabella, const std::vector<Campo>& nuovi) {
    QStringList presenti = nuovi.size() > 1 ? campi(tabella) : QStringList();
    QStringList aggiunte;
    for (const Campo& campo : nuovi) {
        annuncia("aggiungi " + tabella + ' ' + campo.nome);
        if (tipo_dominio(campo.dominio, campo.valore_default, caratteri()).isEmpty()) {
            avanzamento_.messaggio("non è stato assegnato il dominio per il campo " + campo.nome);
        } else if (campo.nome.size() > lunghezza_massima_campo) {
            avanzamento_.messaggio("il nome del campo " + campo.nome + " è più lungo di 50 caratteri");
        } else if (!presenti.contains(campo.nome.toLower())) {
            presenti += campo.nome.toLower();
            aggiunte += "add " + definizione_campo(campo, caratteri());
        }
    }
    if (aggiunte.isEmpty())
        return;
    // A column that the server refuses keeps the others out too, so then they go one at a time.
    if (!tenta(alter_table(tabella) + aggiunte.join(", ")) && aggiunte.size() > 1)
        for (const QString& aggiunta : aggiunte)
            tenta(alter_table(tabella) + aggiunta);
}

void Schema::elimina_campo(const QString& tabella, const QString& campo) {
    annuncia("cancella " + tabella + ' ' + campo);
    tenta(alter_table(tabella) + "drop " + sql::quote_name(campo));
}

void Schema::modifica_campo(const QString& tabella, const QString& campo, const QString& dominio) {
    annuncia("modifica " + tabella + ' ' + campo);
    connessione_.send(alter_table(tabella) + "modify " + definizione_campo({campo, dominio}, caratteri()));
}

void Schema::assegna_default_campo(const QString& tabella, const QString& campo, const QString& valore) {
    annuncia("modifica default " + tabella + ' ' + campo);
    tenta(alter_table(tabella) + "alter " + sql::quote_name(campo) + " set default " + sql::quote(valore));
}

void Schema::crea_indice(const QString& tabella, const Indice& indice) {
    annuncia("crea indice " + tabella + ' ' + indice.nome);
    tenta(QString(indice.unico ? "create unique index " : "create index ") +
          sql::quote_name(nome_indice(tabella, indice.nome)) + " on " + sql::quote_name(tabella) + ' ' +
          campi_indice(indice));
}

void Schema::elimina_indice(const QString& tabella, const QString& nome) {
    annuncia("cancella indice " + tabella + ' ' + nome);
    tenta("drop index " + sql::quote_name(nome_indice(tabella, nome)) + " on " + sql::quote_name(tabella));
}

void Schema::converti_caratteri(const QString& set_caratteri) {
    const QString clausola =
        "character set " + sql::quote_name(set_caratteri) + " collate " + sql::quote_name(set_caratteri + "_bin");
    connessione_.send("alter database " + sql::quote_name(database()) + ' ' + clausola);
    connessione_.send("set foreign_key_checks = 0");
    // The session dies with the failed run, so nothing is left without its checks.
    auto chiudi = qScopeGuard([this] { connessione_.disconnect(); });
    for (const QString& tabella : tabelle()) {
        annuncia("modifica character set e collation " + tabella);
        const QString istruzione =
            alter_table(tabella) + "default " + clausola + ";\n" + alter_table(tabella) + "convert to " + clausola;
        try {
            connessione_.send_batch(istruzione);
        } catch (const sql::ServerError& errore) {
            if (errore.number() == sql::ServerError::connection_lost)
                throw;
            avanzamento_.rifiuto(istruzione, errore);
        }
    }
    connessione_.send("set foreign_key_checks = 1");
    chiudi.dismiss();
}

bool Schema::tenta(const QString& istruzione) {
    return tenta(connessione_, istruzione);
}

bool Schema::tenta(TMyConnection_zt& connessione, const QString& istruzione) {
    try {
        connessione.send(istruzione);
        return true;
    } catch (const sql::ServerError& errore) {
        if (!rifiuto_atteso(errore))
            throw;
        avanzamento_.rifiuto(istruzione, errore);
        return false;
    }
}

void Schema::annuncia(const QString& testo) {
    avanzamento_.archivio(database() + "  -  " + testo);
}

QStringList Schema::tabelle() {
    QStringList nomi = prima_colonna(connessione_.select("select table_name from information_schema.tables "
                                                         "where table_schema = :database and table_type = 'BASE TABLE'",
                                                         database()));
    nomi.sort();
    return nomi;
}

QStringList Schema::campi(const QString& tabella) {
    return prima_colonna(connessione_.select("select lower(column_name) from information_schema.columns "
                                             "where table_schema = :database and table_name = :tabella "
                                             "order by ordinal_position",
                                             database(), tabella));
}

QStringList Schema::elenco_trigger() {
    return prima_colonna(connessione_.select(
        "select trigger_name from information_schema.triggers where event_object_schema = :database", database()));
}

QString Schema::istruzione_crea_tabella(const QString& tabella, const QString& descrizione,
                                        const QStringList& definizioni) const {
    QString istruzione = "create table " + sql::quote_name(tabella) + " (" + (scheletro() + definizioni).join(",\n") +
                         ") comment = " + sql::quote(descrizione);
    if (di_ordinamento())
        istruzione = clausola_utf8(istruzione, caratteri());
    return connessione_.is_embedded() ? istruzione + " engine=InnoDB" : istruzione;
}

QString Schema::campi_indice(const Indice& indice) const {
    QStringList campi = indice.campi;
    if (di_ordinamento() && !campi.join(',').contains("utn_codice", Qt::CaseInsensitive))
        campi.prepend("utn_codice");
    if (!di_ordinamento() && !indice.unico)
        campi.append("id");
    for (QString& campo : campi)
        campo = sql::quote_name(campo);
    return '(' + campi.join(", ") + ')';
}

void Schema::registra_tabella(const QString& tabella, const QString& descrizione) {
    if (ordinamento_condiviso())
        return;
    const QString codice = sql::quote(tabella.toUpper());
    tenta(sistema_, "insert into tbl (codice, descrizione, record_standard) select " + codice + ", " +
                        sql::quote(descrizione) +
                        ", 'si' from dual where not exists (select id from tbl where codice = " + codice + ')');
}

bool Schema::di_ordinamento() const {
    return database().contains("arc_ordinamento", Qt::CaseInsensitive);
}

/// The work database of a cloud customer is not this one: its tables do get a row in `tbl` and the triggers.
bool Schema::ordinamento_condiviso() const {
    return database() == "arc_ordinamento";
}

Caratteri Schema::caratteri() const {
    return connessione_.is_embedded() ? Caratteri::utf8 : Caratteri::del_database;
}

QStringList Schema::scheletro() const {
    QStringList definizioni{"id int auto_increment not null primary key"};
    if (di_ordinamento())
        definizioni += "utn_codice varchar(08)";
    for (const Campo& campo : {Campo{"utente_creazione", "d_utente"},
                               {"data_ora_creazione", "d_data_ora"},
                               {"utente", "d_utente"},
                               {"data_ora", "d_data_ora"},
                               {"id_origine", "d_intero"}})
        definizioni += definizione_campo(campo, caratteri());
    return definizioni;
}

} // namespace zt
