#pragma once

#include <QString>

namespace zt {

/// Who may log in to the installation that `installazione` describes.
/// On a server the user is a database account, and the server judges the password; on the embedded server it is
/// compared with `utn.codice_accesso`. While `ggg` holds a maintenance marker, only the user it names gets in.
class TACCESSO {
public:
    /// The accepted account; empty until there is one.
    QString utente, password;

    /// True with `ARC` connected and the user loaded. False with `ARC` disconnected and the reason in `risposta()`.
    bool verifica_accesso(const QString& utente_interfaccia, const QString& password_interfaccia);
    const QString& risposta() const { return rifiuto; }

    /// The user to propose: the last one who asked to be remembered, or "".
    static QString ultimo_utente();
    /// Notes in zt.cfg whether to propose the accepted user next time. A file that cannot be written is no failure.
    void ricorda_ultimo_utente(bool ricorda) const;

private:
    QString rifiuto;
};

} // namespace zt
