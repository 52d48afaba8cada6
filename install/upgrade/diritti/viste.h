#pragma once

#include "install/upgrade/diritti/diritti.h"

#include <QString>

/// The views of the suite's account through which a user's account reads its own row of `utn` and the rows of
/// `tabelle_riservate` that it may read, on a server of the installation's own.
namespace zt {

class TMyConnection_zt;

/// On a server of the installation's own, makes again the views of the suite's account that give the caller its own
/// rows: `utente_collegato`, the whole row of `utn` of the account that reads it, its secrets read from the store
/// (`tabella_segreti`), and no other; and for each of `tabelle_riservate` the view that reads the rows the caller may
/// read, and the one that inserts and deletes them. `utente_collegato` is not written through. A view takes the
/// columns that its table has when it is made: they are made again after every change of the structure.
void crea_vista_utente(TMyConnection_zt& arc);

/// On such a server, makes again the procedure `procedura_aggiorna_riservata(tabella, id, valori)` of the suite's
/// account, which changes the columns named in the JSON object `valori` of the row `id` of one of
/// `tabelle_riservate` that the caller may read, through the view that writes it, and gives one row, how many it
/// found: 0 or 1. It refuses another table, and a name that is no column of it.
void crea_procedura_riservate(TMyConnection_zt& arc);

/// The columns of `utente_collegato`: every column of `utn` in its order, the secrets read from the store on a server.
QString colonne_utente_collegato(TMyConnection_zt& arc);

} // namespace zt
