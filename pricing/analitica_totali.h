#pragma once

#include "pricing/servizi_totali.h"

/// The analytic entries of a document's footer amounts, as the sales and the purchase totals keep them.
namespace zt::totali {

/// Keeps the entries of one footer amount (`cem` rows linked to its header and fixed row number) in step with it, on
/// the connection of its company: without an amount or an account they are deleted, all of them; the first time they
/// are written by `scrivi_analitica`; afterwards each is rescaled so that they keep their proportions and add up to the
/// amount, in debit and in credit, and takes the header's dates, number and party (a single entry also its item, and
/// its centre when the header has one).
void aggiorna_analitica_piede(TMyConnection_zt& connessione, const importo_piede& importo,
                              const scrittore_analitica& scrivi_analitica);

} // namespace zt::totali
