#pragma once

#include "core/configurazione.h"
#include "core/database.h"
#include "core/sessione.h"

namespace zt {

/// The data module: the connections of the login and the rows that describe it.
/// A login is `leggi_configurazione`, `connetti`, `carica_utente`, `carica_ditta_esercizio`, in this order.
class TARC {
public:
    TARC();

    TMyConnection_zt arc;    ///< the system database
    TMyConnection_zt arcsor; ///< the work database, arc_ordinamento, or on a server its views of the user's rows
    TMyConnection_zt arcdit; ///< the current company's database

    TMyQuery_zt utn{arc}; ///< the user's row: `ARC.utn["vietata_modifica"] == "si"`
    TMyQuery_zt dit{arc}; ///< the company's row, with the columns of dit01 to dit05
    TMyQuery_zt lin{arc}; ///< the names of the five alternative languages

    /// The post-its of a record that a user may read; parameters `tabella`, `id_archivio`, `utn_codice`.
    TMyQuery_zt pit;

    /// The row found by the last `cerca_record` on `arc` and on `arcdit`.
    TMyQuery_zt query_record_arc{arc};
    TMyQuery_zt query_record_ditta{arcdit};

    /// Opens the system database and prepares the work database, as `installazione` says. On a server the account
    /// is the user's own and the server judges the password: a refusal raises `sql::ServerError`. The embedded
    /// server, which checks no account, is opened under the user's code and ignores the password; on both, USER()
    /// is "code@host".
    void connetti(const QString& utente, const QString& password);

    /// Closes every connection and forgets the login, `sessione` included.
    void disconnetti();

    /// Makes this the current user. False, changing nothing, when `utn` has no such code.
    bool carica_utente(const QString& codice);

    /// Makes these the current company and fiscal year, connects `arcdit` (to the history database with `storico`)
    /// and loads their login values. When one of them does not exist or the database cannot be opened, it tells the
    /// user and is false; the previous company stays current.
    bool carica_ditta_esercizio(const QString& ditta, const QString& esercizio, bool storico = false);

    /// Reads again the rows of the user, company and year, after a change of their settings.
    void ricarica_impostazioni();

    /// Points a connection at a company database with the login's server and account, rolling back what it was
    /// doing, and gives it the login's user variables, but for @dit_codice, the code of the company whose database it
    /// is. A failure is shown and gives false. It warns when the
    /// company has no currency or nation, or the database no triggers.
    bool connessione_database_ditta(TMyConnection_zt& connessione, const QString& database);

    /// Sets the user variables of the login (@utn_codice, @dit_codice, @ese_codice, @data_inizio, @data_fine,
    /// @data_bilancio, the same for the previous year, @decimali_prezzo_ven and @decimali_prezzo_acq) on a
    /// connection, which keeps them through reconnects.
    void assegna_variabili_sistema(TMyConnection_zt& connessione) const;

    /// Switches a connection to the installation's embedded server.
    void assegna_properties_embedded(TMyConnection_zt& connessione) const;

    /// The settings with which the login reaches a database.
    sql::ConnectionSettings impostazioni_connessione(const QString& database) const;

    /// The work database's own name, "arc_ordinamento" with the cloud suffix, whatever `arcsor` reaches its tables
    /// through: it names the locks that keep a user's work tables to one program at a time.
    QString database_lavoro() const;

    /// Where the user's own row of `utn` is read whole: on a server, the view of the suite's account that gives the
    /// caller's row alone; elsewhere the table.
    QString riga_utente() const;

    struct ruoli_utente {
        bool supervisore = false;
        bool manutentore = false;
    };
    /// Whether the user is a supervisor, and a maintainer of the programs, as its row says now: a supervisor may have
    /// changed it since the login. Sets `sessione.supervisore`; the rest of `utn` keeps what the login read.
    ruoli_utente ruoli_attuali();

    /// The name by which the programs read a table of `arc` that holds other users' private rows (`msg`, `msg_risp`,
    /// `pit`, `parsel`): on a server, the view of the suite's account that gives the rows the caller may read, and in
    /// any other row NULL in every column (`suffisso_lettura_riservata`, `core/database.h`), as the upgrade makes it;
    /// on the embedded server, for a cloud customer or before that upgrade, the table. A user's account holds no right
    /// on the table itself, a supervisor's neither.
    QString tabella_riservata(const QString& tabella) const;
    /// Where the programs write such a table, by `id`: on a server the view that takes new rows and deletes them, and
    /// the procedure that changes a row's columns, each of which refuses a row left where the caller could not read it;
    /// elsewhere the table. A dataset that reads `tabella_riservata` writes here (`sql::Query::set_write_target`).
    sql::WriteTarget scrittura_riservata(const QString& tabella) const;

private:
    void carica_valori_utente();
    void imposta_database_lavoro();
    void carica_valori_ditta();
    void assegna_variabili_connessioni();

    QStringList viste_utente_;
};

extern TARC ARC;

/// "arc_demo" for DEMO, or "arc_demo_storico".
QString database_ditta(const QString& ditta, bool storico = false);

/// "arc" or "arc_ordinamento" as a cloud customer has it: followed by "_" and the cloud code, when there is one.
QString database_cloud(const QString& database, const QString& codice_cliente_cloud);

} // namespace zt
