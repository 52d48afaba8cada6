#pragma once

#include "core/database.h"

namespace zt {

/// Who may run the installer of a cloud installation: a user of the suite whose account the server accepts.
class TACCAGG {
public:
    /// `arc` points at the customer's system database. It keeps an account only if that was accepted.
    explicit TACCAGG(TMyConnection_zt& arc) : arc(arc) {}

    const QString versione = "TABRIVO";

    /// True with the connection open. A forbidden user is told at once, a refused one by mostra_risposta().
    bool verifica_accesso(const QString& utente_interfaccia, const QString& password_interfaccia);
    /// Shows the last failure to connect, if there was one.
    void mostra_risposta() const;
    /// In the zt.cfg of the current folder.
    static void ricorda_ultimo_utente(bool ricorda);

private:
    static bool controlla_utenti_vietati(const QString& utente_login);
    bool prova_connessione_arc(const QString& utente_interfaccia, const QString& password_interfaccia);

    TMyConnection_zt& arc;
    QString risposta;
};

/// Disconnects, and gives the connection that account.
void assegna_account(TMyConnection_zt& connessione, const QString& utente, const QString& password);

} // namespace zt
