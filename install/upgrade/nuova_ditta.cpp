#include "install/upgrade/nuova_ditta.h"

#include "install/upgrade/ZZRELEASE.h"
#include "install/upgrade/aggiornamento.h"

namespace zt {

void copia_struttura_ditta(TMyConnection_zt& modello, const QString& database,
                           const std::function<void(const QString& tabella)>& tabella) {
    const QString nuovo_db = sql::quote_name(database);
    const auto dizionario =
        modello.select("select table_name from information_schema.tables where table_schema = database() "
                       "and table_type = 'BASE TABLE' order by table_name");
    // The settings tables are wider on paper than strict mode allows.
    const Variant rigore = modello.value("select @@innodb_strict_mode");
    modello.set_session("innodb_strict_mode", 0);
    for (const auto& riga : dizionario) {
        const QString nome = riga["table_name"].text();
        if (nome.startsWith("rb_", Qt::CaseInsensitive) || nome.startsWith("vista", Qt::CaseInsensitive))
            continue;
        if (tabella)
            tabella(nome);
        modello.send("create table " + nuovo_db + '.' + sql::quote_name(nome) + " like " + sql::quote_name(nome));
    }
    modello.set_session("innodb_strict_mode", rigore);
    modello.send("insert into " + nuovo_db +
                 ".gio (giorno, giorno_settimana) select giorno, giorno_settimana from gio");
}

void crea_database_ditta(Connessioni& connessioni, const QString& codice, const QString& cartella_installazione,
                         Avanzamento& avanzamento) {
    sql::ConnectionSettings impostazioni = connessioni.server();
    impostazioni.database = connessioni.arcdit.database();
    TMyConnection_zt modello(impostazioni);
    modello.imposta_suffisso(connessioni.codice_cloud());
    connessioni.nome_database_ditta(codice);
    const QString database = connessioni.arcdit.database();
    connessioni.arc.send("create database " + sql::quote_name(database) +
                         " default character set utf8 collate utf8_bin");
    copia_struttura_ditta(modello, database);
    Aggiornamento(connessioni,
                  {.cartella_installazione = cartella_installazione, .ditta = codice, .versione_procedura = {}},
                  avanzamento)
        .aggiorna_database_ditta(codice);
}

} // namespace zt
