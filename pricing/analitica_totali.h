#pragma once

#include "pricing/servizi_totali.h"

#include <span>
#include <vector>

/// The analytic entries of a document's footer amounts, as the sales and the purchase totals keep them.
namespace zt::totali {

/// What becomes of a footer amount whose header names no account.
enum class senza_conto {
    /// It has no entries: those it had are deleted (purchases).
    nessuna_voce,
    /// Its entries are written without it, and `scrivi_analitica` asks the user to complete them (sales).
    voce_da_completare,
};

/// Keeps the entries of one footer amount (`cem` rows linked to its header and fixed row number) in step with it, on
/// the connection of its company: without an amount they are deleted, all of them; the first time they are written
/// by `scrivi_analitica`; afterwards each is rescaled so that they keep their proportions and add up to the amount, in
/// debit and in credit, and takes the header's dates, number and party (a single entry also its item, and its centre
/// when the header has one).
void aggiorna_analitica_piede(TMyConnection_zt& connessione, const importo_piede& importo,
                              const scrittore_analitica& scrivi_analitica, senza_conto regola);

/// A footer amount of a header: its fixed row number above every real row, its amount in the document's currency,
/// and the header's account and description of it.
struct voce_piede {
    int riga = 0;
    double importo = 0;
    QString gen_codice, descrizione;
};

/// The two discounts that close every footer, negated: the cash discount (900005) and the final discounts (900006).
std::vector<voce_piede> sconti_piede(const sql::Dataset& testata);

/// Keeps the entries of each footer amount of one header. `documento` holds what they share: the key but the row
/// number, the party, dates, number, centre, item and exchange rate. An amount goes in credit on a customer's ("C")
/// document and in debit on a supplier's, with R(amount / `cambio`) in euro, both negated on a subtracting register.
void aggiorna_analitica_piedi(TMyConnection_zt& connessione, const importo_piede& documento,
                              std::span<const voce_piede> voci, bool decrementa,
                              const scrittore_analitica& scrivi_analitica, senza_conto regola);

} // namespace zt::totali
