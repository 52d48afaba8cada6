#pragma once

#include "core/database.h"

namespace zt {

/// A component row of a production order that goes, and how its follow-up is worded.
struct riga_cancellata {
    int progressivo = 0, riga = 0;
    /// "cancellata", as the messages and notes say what happened to the row.
    QString azione = "cancellata";
    /// The terminal import is replacing the order's rows: supplier-order rows keep their link, to be realigned.
    bool azzeramento_lettore = false;
};

/// The follow-up of a deleted component row in purchasing: its purchase requests (`rda`), in any state, are deleted;
/// its supplier-order rows (`oar`) lose their link, noted on the row, and the user who last changed the order gets an
/// internal message. Each is told to the user as it is done; nothing runs in a transaction of its own.
void aggiorna_riferimenti_acquisto(sql::Connection& connessione, const riga_cancellata& riga);

} // namespace zt
