#pragma once

#include "install/upgrade/diritti/diritti.h"

/// The removal of a user on a server of the installation's own: its accounts and everything that was its own.
namespace zt {

class TMyConnection_zt;

/// On a server of the installation's own, makes again the procedure `arc.P_ELIMINA_UTENTE(codice)`, which an
/// administrator calls to remove a user. It runs with the caller's rights (SQL SECURITY INVOKER), so that only who may
/// drop accounts can run it, and refuses an empty code before it changes anything. It drops the code's accounts at
/// every host and ends their connections; then, in one transaction, it deletes the rows of every table of `arc` and of
/// the work database whose `colonna_dell_utente` is the code, the messages and replies that only the user could still
/// read (to itself, or with a party that is no user any more), blanks it in the others (`colonne_parti_messaggio`),
/// deletes its wrong passwords and its row of `utn`, whose secrets go with it. Run again, it finds nothing left.
void crea_procedura_rimozione(TMyConnection_zt& arc);

} // namespace zt
