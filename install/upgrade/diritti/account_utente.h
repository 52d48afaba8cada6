#pragma once

#include "install/upgrade/diritti/diritti.h"

#include <QString>

/// The database accounts of the users on a shared server, each named after its user code, at host '%'.
namespace zt {

namespace sql {
class Connection;
}
class TMyConnection_zt;

/// Why a user's code may not name a database account, in Italian, or nothing: a code that the server could confuse
/// with another or with a host, empty, longer than `lunghezza_codice_utente`, or holding an '@', a quote of any kind,
/// a backslash, a blank or a control character. `P_DIRITTI_UTENTE` refuses the same codes.
QString rifiuto_codice_account(const QString& codice);

/// What a user's account may do: read, write and delete rows, and run the suite's routines, on the suite's databases
/// (`arc`, and all that begin with "arc_": the work database, each company and its history, and a cloud customer's
/// own), but read no column of `colonne_segrete`, and no right at all on the tables of `tabelle_riservate`, whose
/// views it reads and writes instead. So on `arc` it holds EXECUTE on the database and the rights on each table one by
/// one; SELECT alone on each view, but INSERT, DELETE and SELECT of `id` on those that write the rows of
/// `tabelle_riservate` (`suffisso_scrittura_riservata`). Nothing else: no change of structure, no
/// account, nothing server-wide, not even PROCESS, which would show every user's running statements. A supervisor's
/// account is the same: what a user who is no supervisor may write is kept by the triggers of `scritture.h`, by
/// `utn.supervisore`. Every right the account held before goes. The work is done by the procedure
/// `arc.P_DIRITTI_UTENTE(codice)`, which an administrator may also call by hand for a new account: it runs with the
/// caller's rights, so that nobody else can. It refuses, with an Italian message and before it changes anything, a
/// code of `rifiuto_codice_account` and one that is not exactly the code of a row of `utn`, which is to be added first.
void assegna_diritti_utente(sql::Connection& connessione, const QString& utente);

/// Makes again, in the system database, the routines that users' accounts need, everywhere: those of
/// `crea_funzioni_password` (`segreti.h`), among them `F_PASSWORD_PROGRAMMA(programma, codice)`, which answers "si"
/// when the program has no password or `codice` is its MD5, else "no", and
/// `F_PASSWORD_DOCUMENTO(ditta, password)`, which answers "si" when the company asks no password to open a document
/// that another user has open, or `password` is it; the functions of the named locks (`crea_funzioni_blocchi`,
/// `blocchi.h`); on a server of the installation's own, `P_DIRITTI_UTENTE` too (see `assegna_diritti_utente`).
void crea_routine_utenti(TMyConnection_zt& arc);

} // namespace zt
