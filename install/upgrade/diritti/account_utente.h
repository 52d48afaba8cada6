#pragma once

#include "install/upgrade/diritti/diritti.h"

#include <QString>
#include <QStringList>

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
/// (`arc`, `database_lavoro_utente`, and each company's database and its history once the upgrade has made their
/// triggers), each by its exact name, but read no column of `colonne_segrete`, and no right at all on the tables of
/// `tabelle_riservate`, whose views it reads and writes instead. So on `arc` it holds EXECUTE on the database and the
/// rights on each table one by one; SELECT alone on each view, but INSERT, DELETE and SELECT of `id` on those that
/// write the rows of `tabelle_riservate` (`suffisso_scrittura_riservata`). Nothing else: no change of structure, no
/// account, nothing server-wide, not even PROCESS, which would show every user's running statements; and at most
/// `connessioni_utente` connections at once. A supervisor's account is the same: what a user who is no supervisor may
/// write is kept by the triggers of `scritture.h`, by `utn.supervisore`. Every right the account held before goes. The
/// work is done by the procedure `arc.P_DIRITTI_UTENTE(codice)`, which an administrator may also call by hand for a new
/// account: it runs with the caller's rights, so that nobody else can. It refuses, with an Italian message and before
/// it changes anything, a code of `rifiuto_codice_account`, one that is not exactly the code of a row of `utn`, which
/// is to be added first, and one that names an account at a host other than `host_utente`, which the administrator is
/// to drop first.
void assegna_diritti_utente(sql::Connection& connessione, const QString& utente);

/// Makes again, in the system database, the routines that users' accounts need, everywhere: those of
/// `crea_funzioni_password` (`segreti.h`), among them `F_PASSWORD_PROGRAMMA(programma, codice)`, which answers "si"
/// when the program has no password or `codice` is its MD5, else "no", and
/// `F_PASSWORD_DOCUMENTO(ditta, password)`, which answers "si" when the company asks no password to open a document
/// that another user has open, or `password` is it; the functions of the named locks (`crea_funzioni_blocchi`,
/// `blocchi.h`); on a server of the installation's own, `P_DIRITTI_UTENTE` too (see `assegna_diritti_utente`), and
/// `F_ACCOUNT_CHIAMANTE()`, which gives the login, in Italian, why the caller's account is not a user's alone (its code
/// names accounts at other hosts too), or NULL.
void crea_routine_utenti(TMyConnection_zt& arc);

/// On a server of the installation's own, opens a company's database (or its history) to every user's account that
/// holds the rights of `assegna_diritti_utente`, once the database is complete (`database_completo`): the upgrade
/// does it last, after the company's objects. Gives those users.
QStringList apri_database_utenti(TMyConnection_zt& connessione, const QString& database);

} // namespace zt
