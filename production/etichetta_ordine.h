#pragma once

#include "core/database.h"

namespace zt {

/// The label of a production order: its number restarts each day, and is printed with the day as "12/261229".
struct etichetta_ordine {
    int numero = 0;
    Date data;
};

/// Gives the order its label number and date, once: an order that has a number keeps it, and one without a date takes
/// `oggi`. A new number is the highest of the orders labelled on the label's day, plus 1, and never one that the
/// counter of labels gave before for that day. In one transaction of its own (or the caller's): the order's row is
/// locked, then the year's label counter, so that two users never draw the same number and a reprint never draws
/// another. A transaction of its own that the server ends in a lock conflict is run again, a few times, by itself.
/// Raises when the order does not exist.
etichetta_ordine assegna_etichetta_ordine(TMyConnection_zt& connessione, int progressivo, Date oggi);

} // namespace zt
