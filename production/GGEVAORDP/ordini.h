#pragma once

#include "platform/sql/query.h"

#include <QString>

// What the batch fulfilment reads of an order, shared by its selection and its terminal import.
namespace zt::evaordp {

/// The order with what its work row shows: `opt.*`, the article's descriptions and unit, the customer order's number,
/// date, customer and row descriptions, the document type's `conferma_evasione`, `quantita_ciclo` (produced by the
/// last completed phase) and `fasi_aperte` (phases not completed). Append the conditions; `:alla_data` and the others
/// are the caller's.
extern const QString testata_ordine;

/// The conditions of an order that the batch may fulfil: its own (no subcontractor), not "evaso", enabled when its
/// document type asks for it, and, when it follows phase progress, with every phase completed.
extern const QString condizioni_evadibile;

/// The quantity offered: the remaining one, or, for an order with phase progress still "inserito", what its last
/// completed phase produced.
double quantita_offerta(const sql::Record& ordine);

/// The work row's values for the order, as the header query read it; `quantita_evasa` 0 and no kind.
sql::Values valori_riga(const sql::Record& ordine);

/// "acconto" or "saldo" as a kind read from a terminal; any other text becomes "acconto" when less than the offered
/// quantity was produced, else "saldo".
QString tipo_evasione(const QString& letto, double quantita, double quantita_evasa);

} // namespace zt::evaordp
