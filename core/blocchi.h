#pragma once

#include "core/database.h"

namespace zt {

/// Whose a named lock is.
enum class portata_blocco {
    /// The current user's own work, such as its print table: only a session of the same account can take it.
    utente,
    /// Something that every user works on, such as a sale or a register: any user's session can take it.
    condivisa,
};

/// A named lock of the server, taken without waiting and held to the end of its scope. It belongs to the connection,
/// not to a transaction, so a question may wait under it; the server frees it also when the program dies. The same
/// connection may take it again while it holds it, and each taking is given back.
///
/// It is taken through the functions of the system database (`F_PRENDI_BLOCCO_UTENTE`, `F_PRENDI_BLOCCO` and their
/// `F_LASCIA_` pairs), which give the server's lock a name that no account can form or read: on a server of the
/// installation's own it is a digest of `nome`, of a secret of the installation that no user's account reads and,
/// for a user's lock, of the caller's own account, which the function takes from the server and never from an
/// argument. So no account can hold another's lock, and a shared one is only taken as the programs take it.
class blocco_nominato {
public:
    /// `nome` says what the lock guards, such as "staven arc_ordinamento DEMO".
    blocco_nominato(TMyConnection_zt& connessione, QString nome, portata_blocco portata)
        : connessione_(connessione), nome_(std::move(nome)), portata_(portata) {}
    blocco_nominato(const blocco_nominato&) = delete;
    blocco_nominato& operator=(const blocco_nominato&) = delete;
    ~blocco_nominato() {
        if (!preso_)
            return;
        try {
            connessione_.value(portata_ == portata_blocco::utente ? "select arc.F_LASCIA_BLOCCO_UTENTE(:nome)"
                                                                  : "select arc.F_LASCIA_BLOCCO(:nome)",
                               nome_);
        } catch (const std::exception&) {
            // A lost link has freed it already.
        }
    }

    /// True once it is held; false while another connection holds it.
    bool prendi() {
        if (!preso_)
            preso_ = connessione_
                         .value(portata_ == portata_blocco::utente ? "select arc.F_PRENDI_BLOCCO_UTENTE(:nome)"
                                                                   : "select arc.F_PRENDI_BLOCCO(:nome)",
                                nome_)
                         .integer() == 1;
        return preso_;
    }

private:
    TMyConnection_zt& connessione_;
    QString nome_;
    portata_blocco portata_;
    bool preso_ = false;
};

} // namespace zt
