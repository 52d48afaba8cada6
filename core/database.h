#pragma once

#include "platform/sql/connection.h"
#include "platform/sql/script.h"
#include "platform/sql/text.h"

namespace zt {

/// How long, in seconds, a statement waits for rows or a table that another session holds before it gives up with
/// `sql::lock_timeout_message`: the server's own default for a table's structure is a day, with the user told nothing.
inline constexpr int secondi_attesa_blocchi = 60;

/// A connection under the suite's SQL mode and lock waits, set at every connect.
class TMyConnection_zt : public sql::Connection {
public:
    explicit TMyConnection_zt(sql::ConnectionSettings impostazioni = {}) : Connection(std::move(impostazioni)) {
        set_session({{"sql_mode", "STRICT_TRANS_TABLES,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION"},
                     {"lock_wait_timeout", secondi_attesa_blocchi},
                     {"innodb_lock_wait_timeout", secondi_attesa_blocchi}});
    }

    /// The cloud code, empty when there is none. The system and work databases of a cloud customer carry it as a
    /// suffix, and every "arc." and "arc_ordinamento." in a statement is sent with it.
    const QString& suffisso() const { return schema_suffix(); }
    void imposta_suffisso(const QString& codice) { set_schema_suffix({"arc", "arc_ordinamento"}, codice); }
    /// Where the programs reach the work tables: every "arc_ordinamento." in a statement is sent as this database.
    void imposta_database_lavoro(const QString& database) { rename_schema("arc_ordinamento", database); }
};

/// On a server of the installation's own, the database of the views of the suite's account through which a user's
/// account reaches the work tables of `arc_ordinamento`: each has a table's name and gives the caller its own rows
/// alone, and refuses a write that would leave a row outside them. A user's account holds no right on the tables.
inline constexpr const char* database_lavoro_utente = "arc_ordinamento_utente";

/// On such a server, how the programs reach a table of `arc` that holds others' private rows (`msg`, `msg_risp`, `pit`,
/// `parsel`), which a user's account may not name: they read the view named after the table with
/// `suffisso_lettura_riservata`, whose every column is NULL in a row the caller may not read; they insert and delete by
/// `id` through the view with `suffisso_scrittura_riservata`, whose `id` alone the account reads; and they change a
/// row's columns by `id` with `procedura_aggiorna_riservata(tabella, id, valori)`, `valori` a JSON object of the
/// columns' new values.
inline constexpr const char* suffisso_lettura_riservata = "_utente";
inline constexpr const char* suffisso_scrittura_riservata = "_scrittura";
inline constexpr const char* procedura_aggiorna_riservata = "P_AGGIORNA_RISERVATA";

using TMyQuery_zt = sql::Query;
using TMyScript_zt = sql::Script;

} // namespace zt
