#pragma once

#include "install/upgrade/diritti/diritti.h"

#include <QString>

/// The views of the suite's account through which a user's account reads its own row of `utn` and the rows of
/// `tabelle_riservate` that it may read, on a server of the installation's own.
namespace zt {

class TMyConnection_zt;

/// On a server of the installation's own, makes again the views of the suite's account that give the caller its own
/// rows: `utente_collegato`, the whole row of `utn` of the account that reads it, its secrets read from the store
/// (`tabella_segreti`), and no other; and for each of `tabelle_riservate` the rows it may read and write.
/// `utente_collegato` is not written through. A view takes the columns that its table has when it is made: they are
/// made again after every change of the structure.
void crea_vista_utente(TMyConnection_zt& arc);

/// The columns of `utente_collegato`: every column of `utn` in its order, the secrets read from the store on a server.
QString colonne_utente_collegato(TMyConnection_zt& arc);

} // namespace zt
