#pragma once

#include "core/database.h"

#include <vector>

/// Moving the components of a production order from a stock warehouse into the order's production warehouse, as a
/// pair of linked movements, and taking such a transfer back.
namespace zt {

/// The source of the transfers out of the picking warehouse, and so the key of the order's transfers.
inline constexpr auto origine_trasferimento = "ordini produzione giro m.p.";

/// One component row to move, priced for both movements.
struct riga_trasferimento {
    /// The order's component row.
    int riga = 0;
    QString art_codice;
    double quantita = 0;
    /// Price and discounts of the transfer out, then of the linked load.
    double prezzo = 0, prezzo_collegato = 0;
    QString tsm_codice, tsm_codice_art, tsm_codice_collegato, tsm_codice_art_collegato;
};

struct dati_trasferimento {
    /// The production order.
    int progressivo = 0;
    /// The kind of the transfer, whose linked kind loads the order's production warehouse.
    QString tmo_codice;
    /// The warehouse the components are taken from.
    QString tma_codice;
    /// The rows to move, in the order of the component rows; those of quantity 0 are skipped.
    std::vector<riga_trasferimento> righe;
};

/// The kind of a transfer and its linked kind, with the price kind of each.
struct causali_trasferimento {
    QString tmo_codice, tmo_codice_collegato;
    QString prezzo_proposto, prezzo_proposto_collegato;
};

/// Reads the kind `tmo_codice` and its linked kind; raises when the kind does not exist or has no linked kind.
causali_trasferimento leggi_causali_trasferimento(TMyConnection_zt& arcdit, const QString& tmo_codice);

/// Seeks the prices of the rows for both movements, with the price kinds of `causali`. It may show messages, so it
/// runs before the transaction.
void prezzi_trasferimento(TMyConnection_zt& arcdit, const causali_trasferimento& causali, dati_trasferimento& dati);

/// Writes the transfer within the caller's transaction: the movement out of the picking warehouse, the linked load
/// into the order's production warehouse taking the lots of the first, their lot, job-order and location postings,
/// and the rise of `quantita_disposta` of each component row moved, read under its lock. Raises when the current
/// fiscal year's stock is closed or the order no longer exists. Lots that the user is to choose by hand are chosen,
/// for the transfer's rows, once the transaction has ended, and then copied to the load. The key of the first
/// movement; 0 when no row had a quantity, and nothing was written.
int scrivi_trasferimento(TMyConnection_zt& arcdit, const dati_trasferimento& dati);

/// Deletes a transfer within the caller's transaction: its linked load and both movements' rows with their lot,
/// job-order and location postings, lowering `quantita_disposta` of each component row by what the transfer moved.
/// The balances follow from the triggers. Raises when the transfer no longer exists.
void storna_trasferimento(TMyConnection_zt& arcdit, int progressivo_mmt);

} // namespace zt
