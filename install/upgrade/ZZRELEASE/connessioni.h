#pragma once

#include "core/database.h"

namespace zt {

/// The three connections of an upgrade, and the settings with which they reach the server. Nothing here connects.
class Connessioni {
public:
    struct Credenziali {
        QString utente;
        QString password;
    };

    /// To be set up from zt.cfg with `imposta_connessioni`.
    Connessioni() = default;
    /// Set up for a server that the caller already knows; the database of `server` is ignored.
    explicit Connessioni(const sql::ConnectionSettings& server, const QString& codice_cloud = {});

    /// Reads the zt.cfg of a folder (a missing one gives the defaults) and disconnects and points the connections.
    /// `credenziali` count when both are given. Otherwise those of an earlier call stay; a cloud installation that
    /// has none asks `login_cloud`, once. Raises when the port is no number.
    void imposta_connessioni(const QString& cartella, const Credenziali& credenziali = {});

    /// Disconnects `arcdit` and points it at the database of a company, or of "<company>_storico".
    void nome_database_ditta(const QString& codice_ditta);

    /// After the password of the run's own account was changed: later connects use the new one.
    void cambia_password(const QString& password);

    /// The server and the account, with no database.
    const sql::ConnectionSettings& server() const { return server_; }
    bool embedded() const { return !server_.embedded_folder.isEmpty(); }
    /// As zt.cfg has it: a host, or "embedded".
    QString nome_server() const { return embedded() ? "embedded" : server_.host; }
    const QString& codice_cloud() const { return codice_cloud_; }
    const QString& cartella_documenti() const { return cartella_documenti_; }
    bool ultimo_utente_login() const { return ultimo_utente_login_; }

    /// Logs a cloud user in, with `arc` already pointing at the system database. Empty credentials: refused.
    std::function<Credenziali()> login_cloud;

    TMyConnection_zt arc;
    TMyConnection_zt arcsor;
    TMyConnection_zt arcdit;

private:
    void imposta_embedded(const QString& cartella);
    bool accetta(const Credenziali& credenziali);
    void applica();
    void punta(TMyConnection_zt& connessione, const QString& database) const;

    sql::ConnectionSettings server_;
    QString codice_cloud_;
    QString cartella_documenti_;
    bool ultimo_utente_login_ = false;
    bool login_mostrato_ = false;
};

} // namespace zt
