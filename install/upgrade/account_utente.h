#pragma once

#include <QString>

/// The database accounts of the users on a shared server, each written as 'CODICE'@'%' (quoted).
namespace zt {

namespace sql {
class Connection;
}

/// What a user's account may do: read, write and delete rows, and run the suite's routines, on the suite's databases
/// (`arc`, and all that begin with "arc_": the work database, each company and its history, and a cloud customer's
/// own). Nothing else: no change of structure (tables, routines, triggers, databases), no account, nothing
/// server-wide, not even PROCESS, which would show every user's running statements. A supervisor's account is the
/// same: the programs and the suite's triggers tell supervisors apart by `utn.supervisore`.
void assegna_diritti_utente(sql::Connection& connessione, const QString& account);

/// The condition, over `mysql.user`, that an account has rights other than those: an older release's on the whole
/// server or on the suite's databases, or too few.
QString diritti_diversi_da_utente();

} // namespace zt
