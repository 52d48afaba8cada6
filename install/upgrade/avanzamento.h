#pragma once

#include <QString>

namespace zt {

namespace sql {
class ServerError;
}

/// What an upgrade tells whoever runs it. As it stands it ignores everything, which suits a run without a window.
/// An exception thrown from here stops the run.
class Avanzamento {
public:
    virtual ~Avanzamento() = default;

    /// The release whose steps are running.
    virtual void gruppo(const QString& /*testo*/) {}
    /// The step about to run. It comes thousands of times: this is where a window lets its events run.
    virtual void archivio(const QString& /*testo*/) {}
    /// To be read before the run goes on.
    virtual void messaggio(const QString& /*testo*/) {}
    /// The same, as a warning.
    virtual void avviso(const QString& /*testo*/) {}
    /// The run reached its end, just before it says "operazione terminata".
    virtual void concluso() {}
    /// A statement that the server refused and the run passed over, as happens to every step already in effect.
    virtual void rifiuto(const QString& /*istruzione*/, const sql::ServerError& /*errore*/) {}
};

} // namespace zt
