#pragma once

#include "core/database.h"

#include <vector>

/// The end of a production order's fulfilments: closing an order partly produced for good, and the reversal of a
/// fulfilment, which takes back what it wrote and returns the order, its rows, its cycle and the customer-order row it
/// serves to what they were before it.
namespace zt {

/// A finished-goods load of an order, as the reversal lists it.
struct evasione_registrata {
    /// The load movement, and the component unload that went with it (0 when the components were unloaded at the
    /// first phase).
    int mmt_carico = 0, mmt_scarico = 0;
    Date data_registrazione;
    /// Of the finished article.
    double quantita = 0;
};

/// The fulfilments of the order, oldest first (by registration date, then key): the movements that came from the
/// order ("ordini produzione") and hold a row of its article.
std::vector<evasione_registrata> evasioni_ordine(int progressivo);

/// Reverses, in the caller's transaction, the fulfilment whose load is `mmt_carico`, or with 0 every fulfilment of the
/// order, latest first. The order, its rows and its customer-order row are locked first. Raises, writing nothing,
/// when the order is missing, when the movement is not a fulfilment of this order, when the order is "evaso" and the
/// movement is not its latest fulfilment, and when a fulfilment falls in a fiscal year whose stock is closed.
///
/// The two movements go with their lot, job-order and location postings, except the lot movements that the
/// fulfilment converted from the row's prepared lots: they are prepared ("approntato") for the row again. Each
/// component row gets back what the fulfilment recorded of it in `oer` (its quantity used, prepared and picked, its
/// state, the article a substitute replaced) and the prepared lot quantities the fulfilment freed; a fulfilment
/// without that record gives back what its unload rows used and consumed of the prepared quantities. The record goes
/// with the movements. The order gives back the quantity produced, and the scrap recorded by that load; the cycle of
/// an order without phase progress follows; the customer-order row loses the prepared quantity that the load gave it.
/// The order's state returns to "evaso parziale" while something stays produced, else to "inserito" ("inserita" for
/// the cycle); a recorded row to the state it had, one without record to the order's. Gives the number of
/// fulfilments reversed.
int storna_evasione(int progressivo, int mmt_carico);

/// Reverses, in the caller's transaction, a component unload of the order written alone (at a phase), whose changes to
/// the component rows are recorded in `oer` under the movement's own key. The order and its rows are locked first;
/// raises, writing nothing, when the movement falls in a fiscal year whose stock is closed. The movement goes with its
/// postings, the lots it took over from the rows' prepared ones and those it freed are prepared for the rows again,
/// and each row gets back its quantity used, prepared and picked, its state and its planned article.
void storna_scarico_componenti(int progressivo, int mmt_scarico);

/// Closes an order "evaso parziale" for good, in the caller's transaction: the order and its rows become "evaso", the
/// rows keep no prepared quantity and their prepared ("approntato") lot movements go, so that their lots are free
/// again. The quantity produced stays. The order is locked first and its state checked again: raises, writing
/// nothing, when it is no longer "evaso parziale".
void chiudi_ordine(int progressivo);

} // namespace zt
