#pragma once

#include "install/upgrade/ZZRELEASE.h"

namespace zt {

class Avanzamento;

struct prima_installazione {
    /// It must be missing or empty.
    QString cartella;
    /// ZIP files: the installation archive, and what data/demo holds.
    QByteArray archivio, demo;
    /// A shared server with its administrator's account; without it the databases are embedded.
    std::optional<sql::ConnectionSettings> server;
    /// On a server that offers TLS, its links require it and check its certificate (against the server settings'
    /// `tls_authority`, or the system's), from the installation on and in the zt.cfg written; false leaves them as
    /// the settings say.
    bool tls_se_offerto = true;
    /// On a server that gives rights to every account (PUBLIC's, or anonymous accounts: `install/upgrade/diritti/
    /// pubblici.h`), takes them away before it begins; false refuses such a server and names the statements.
    bool togli_diritti_pubblici = false;
    /// The password of the first user, DEMO, on a shared server. On the embedded one DEMO has none.
    QString password_utente;
    /// Called with the connections before they are first used, to watch them.
    std::function<void(Connessioni&)> osserva;
};

/// Makes a new installation at the current release, with the demo company. It refuses a folder or a server that
/// holds one already. A failure raises, and leaves neither files nor databases nor the accounts that it made: DEMO,
/// and the suite's account unless the server had it before, which keeps the rights and lock it had.
/// An embedded server is shut down by the end, so this process cannot use it afterwards.
void installa(const prima_installazione& richiesta, Avanzamento& avanzamento);

} // namespace zt
