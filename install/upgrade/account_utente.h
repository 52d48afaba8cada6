#pragma once

#include <QString>

#include <array>

/// The database accounts of the users on a shared server, each named after its user code, at host '%'.
namespace zt {

namespace sql {
class Connection;
}
class TMyConnection_zt;

/// A column of the system database that holds a password, or the MD5 of one.
struct ColonnaSegreta {
    const char* tabella;
    const char* campo;
};

/// Read by no user's account on a shared server, not even in its own row: the mail passwords and the login's MD5 of
/// `utn`, and the program passwords' MD5 of `prw`. The login reads its own row through `utente_collegato`, and a
/// program password is checked by `F_PASSWORD_PROGRAMMA`.
inline constexpr std::array<ColonnaSegreta, 4> colonne_segrete{{
    {"utn", "user_password"},
    {"utn", "user_password_pec"},
    {"utn", "codice_accesso"},
    {"prw", "codice_accesso"},
}};

/// What a user's account may do: read, write and delete rows, and run the suite's routines, on the suite's databases
/// (`arc`, and all that begin with "arc_": the work database, each company and its history, and a cloud customer's
/// own), but read no column of `colonne_segrete`. So on `arc` it holds EXECUTE on the database and the rights on each
/// table and view one by one, with column rights on those that hold secrets: `select *` on them is refused. Nothing
/// else: no change of structure, no account, nothing server-wide, not even PROCESS, which would show every user's
/// running statements. A supervisor's account is the same: the programs and the suite's triggers tell supervisors
/// apart by `utn.supervisore`. Every right the account held before goes. The work is done by the procedure
/// `arc.P_DIRITTI_UTENTE(codice)`, which an administrator may also call by hand for a new account: it runs with the
/// caller's rights, so that nobody else can.
void assegna_diritti_utente(sql::Connection& connessione, const QString& utente);

/// Makes again, in the system database, the routines that users' accounts need: `F_PASSWORD_PROGRAMMA(programma,
/// codice)` everywhere, which answers "si" when the program has no password or `codice` is its MD5, else "no"; and
/// on a server of the installation's own `P_DIRITTI_UTENTE` (see `assegna_diritti_utente`).
void crea_routine_utenti(TMyConnection_zt& arc);

/// On a server of the installation's own, makes again the view `utente_collegato`: the whole row of `utn` of the
/// account that reads it, secrets included, and no other, defined by the suite's account and never written through.
/// A view takes the columns that the table has when it is made: it is made again after every change of `utn`.
void crea_vista_utente(TMyConnection_zt& arc);

} // namespace zt
