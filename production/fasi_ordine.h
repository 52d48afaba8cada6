#pragma once

#include "core/database.h"

/// What working a phase of a production order sets off in the order: the closing of the phases before it and the
/// unload of the order's components at its first internal phase completed, and the reversal of that unload.
///
/// Each runs inside the caller's transaction, the one that saves the phase, and asks nothing. Several terminals
/// record phases of one order at once, so every transaction that changes phases locks the order's row (`opt`) first
/// and its phases (`opc`) after it: a completion then decides alone whether the order still has to be unloaded.
namespace zt {

/// At the phase `id_opc` just worked, when its phase code asks for it (`chiudi_fasi_precedenti` "si"): every earlier
/// phase of its order (by `sequenza`, `fas_codice`) that is not "completata" gets as produced the order's quantity,
/// as actual time its planned `quantita`, the state "completata", and the closing note "chiusura automatica della
/// fase:" + CR + the worked phase's code and description after its own closing notes; each with an operation-log
/// row (`movfas`) of empty text and zero quantities. Returns how many phases it closed.
int chiusura_fasi_precedenti(int id_opc);

/// Whether the order unloads its components at its first internal phase completed: `scarico_prima_fase` "si" in
/// its document type or in the company's production settings.
bool scarico_alla_prima_fase(int progressivo);

/// The key of the movement that unloaded the order's components at a phase, 0 when it has none (or it has been
/// deleted since): the order's movement of kind `tmo_codice_materie_prime` that its row records
/// (`mmt_progressivo_scarico_fase`), which no finished-goods load is tied to as a fulfilment's own unload is. The
/// fulfilment skips its own component unload when there is one, and unloads the components itself otherwise. Inside a
/// transaction the order's row is read as it stands, under a shared lock.
int movimento_scarico_fase(int progressivo);

/// After an internal phase of the order has been saved as "completata": when the order unloads at the first phase,
/// has no such movement yet and nothing of it has been fulfilled (a fulfilment then unloads the components itself),
/// writes the one movement (kind
/// `tmo_codice_materie_prime`, carrying the order) that unloads all its components at their production cost, taking
/// over the lots prepared for them as a "saldo" does, with its job-order, lot and location postings, and sets every
/// component row used ("evaso"), recording in `oer` under the movement's key what it changed for the reversal. Raises,
/// writing nothing, when today falls in a closed warehouse year ("l'esercizio di magazzino è chiuso"). Returns the
/// movement's key, 0 when nothing was written. A posting that needs the user opens its form once the transaction
/// has ended.
int scarico_componenti_fase(int progressivo);

/// In the reversal of the internal phase `id_opc`, which was "completata", before the phase is reset: when the
/// order unloads at the first phase and no other internal phase of it stays "completata", deletes the unload
/// movement (its postings and stock effect go with it), gives its lots back as prepared ("approntato") with the
/// rows' `quantita_approntata`, and sets the component rows and the order back as they were before the unload.
/// Returns whether a movement was deleted. Raises, writing nothing, when something of the order has been fulfilled
/// since (its loads were valued at the unload) or the movement's warehouse year is closed.
bool storno_scarico_componenti_fase(int progressivo, int id_opc);

} // namespace zt
