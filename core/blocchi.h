#pragma once

#include "core/database.h"

namespace zt {

/// A named lock of the server, taken without waiting and held to the end of its scope. It belongs to the connection,
/// not to a transaction, so a question may wait under it; the server frees it also when the program dies. The same
/// connection may take it again while it holds it, and each taking is given back.
class blocco_nominato {
public:
    blocco_nominato(TMyConnection_zt& connessione, QString nome) : connessione_(connessione), nome_(std::move(nome)) {}
    blocco_nominato(const blocco_nominato&) = delete;
    blocco_nominato& operator=(const blocco_nominato&) = delete;
    ~blocco_nominato() {
        if (!preso_)
            return;
        try {
            connessione_.value("select release_lock(:nome)", nome_);
        } catch (const std::exception&) {
            // A lost link has freed it already.
        }
    }

    /// True once it is held; false while another connection holds it.
    bool prendi() {
        if (!preso_)
            preso_ = connessione_.value("select get_lock(:nome, 0)", nome_).integer() == 1;
        return preso_;
    }

private:
    TMyConnection_zt& connessione_;
    QString nome_;
    bool preso_ = false;
};

} // namespace zt
