#pragma once

#include "core/database.h"
#include "warehouse/voce_letta.h"

#include <functional>
#include <vector>

namespace zt {

/// A component row of a production order whose lots are to be prepared, as the order form shows it.
struct riga_approntamento {
    int progressivo = 0, riga = 0;
    QString art_codice, tma_codice;
    /// Of the order, carried by the lot movements.
    double numero_documento = 0;
    Date data_documento;
    /// False while the order refuses edits: the lots are still prepared, and the row's `quantita_approntata` stays.
    bool modificabile = true;
};

/// Prepares the lots of a component row for what it has still to use (`quantita` − `quantita_evasa`): lot movements
/// "approntato" linked to the row as "ordine produzione". The row is read again under a lock, in the transaction that
/// takes the lots automatically (by the article's settings, from what the warehouse's lots have not yet prepared), so
/// that two users who prepare the same row or the same lots wait for one another and never take a quantity twice;
/// the lots dialog, when the article asks for it, opens after that transaction. `quantita_approntata` then becomes the
/// total of the row's prepared lots, which is returned. Raises, writing nothing, when the row has gone or another
/// user has changed its article or warehouse. Works on `ARC.arcdit`, on which the lot routines write.
double approntamento_lotti(sql::Connection& connessione, const riga_approntamento& riga);

/// The rows of an order whose article is managed by lots, in row order: those that "lotti/matricole ordine" prepares.
std::vector<int> righe_con_lotti(sql::Connection& connessione, int progressivo);

/// A line of the terminal that becomes a component row.
struct riga_lettore {
    QString art_codice;
    double quantita = 0;
};

struct lettura_lettore {
    std::vector<riga_lettore> righe;
    /// For each line left out, in order, the message that says so: an unknown article, or a quantity that is no
    /// number.
    QStringList scarti;
};

/// Converts every quantity, with a decimal comma or point, and finds every article, before anything is changed.
lettura_lettore controlla_righe_lettore(sql::Connection& connessione, const std::vector<voce_letta>& voci);

/// What the terminal import needs of the order form.
struct importazione_lettore {
    int progressivo = 0;
    /// The order's raw-materials warehouse, which the new rows take.
    QString tma_codice_materie_prime;
    /// Deletes every row of the order through the form's row deletion, its checks and follow-ups, from the first. The
    /// form marks the import as replacing its rows before it deletes them.
    std::function<void()> cancella_righe;
    /// The last row number of the order, read after the deletions.
    std::function<int()> ultima_riga;
    /// Appends and posts one row through the form's posting of rows; an error stops the import, and the rows already
    /// posted stay.
    std::function<void(int riga, const QString& tma_codice, const riga_lettore& letta)> aggiungi_riga;
};

struct esito_importazione {
    /// The reader was confirmed with at least one line.
    bool letto = false;
    /// The user chose to replace the order's rows.
    bool azzerate = false;
    int righe_aggiunte = 0;
};

/// Imports component rows from the terminal reader (`TLTTERLASINH`): every line is checked first, and one that names
/// no article or has a quantity that is no number is said and left out; then, asked whether to replace the rows,
/// deletes them, and appends the good lines numbered on from the last row. With no good line nothing is asked or
/// changed. When the rows were replaced, the analysis
/// of the differences in what was ordered (`DIFFORDP`) opens on the order.
esito_importazione importa_righe_lettore(sql::Connection& connessione, const importazione_lettore& importazione);

} // namespace zt
