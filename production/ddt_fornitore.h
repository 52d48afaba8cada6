#pragma once

#include "core/database.h"
#include "platform/base/date.h"

#include <QString>

namespace zt {

class tdocven;

/// What the delivery notes that send goods to a supplier for work have in common, whether they carry the phases of an
/// order or its raw materials. None opens a transaction or asks the user anything.

/// Appends a row of text alone to the note that `docven` writes: no article, no quantity, no origin. `riga_ddt` "si"
/// marks the row that opens a supplier's goods. Text of blanks only writes nothing.
void riga_testo_ddt(tdocven& docven, const QString& testo, const QString& riga_ddt = "no");

/// The notice for a note written without one of its movement kinds or warehouses, naming the four as assigned; empty
/// when all four are there.
QString avviso_movimenti_ddt(const tdocven& docven);

/// The delivery address of supplier `frn_codice`: its own `inf_codice` when that address exists, else the one that
/// bears the supplier's code, else none.
QString indirizzo_consegna_fornitore(sql::Connection& arcdit, const QString& frn_codice, const QString& inf_codice);

/// A supplier order as the notes name it: "ordine n. 12/B  del 03/02/2026", or "ordine n. 12  del ..." with no series.
QString nome_ordine_ddt(double numero_documento, const QString& serie_documento, const Date& data_documento);

/// The text row that opens a supplier's goods: the order they go under, as `nome_ordine_ddt` names it, then the
/// article worked, with its second description when it has one.
QString riferimento_ordine_ddt(const QString& ordine, const QString& art_codice, const QString& art_descrizione1,
                               const QString& art_descrizione2);

} // namespace zt
