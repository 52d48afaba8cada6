#pragma once

#include <QString>

/// The database accounts of the users on a shared server, each written as 'CODICE'@'%' (quoted).
namespace zt {

namespace sql {
class Connection;
}

/// What every user's account may do: everything on the suite's databases but dropping one (`arc`, and all that
/// begin with "arc_": the work database, each company and its history, and a cloud customer's own), and PROCESS,
/// which shows the other users connected. Nothing on the rest of the server: no other database, no files of the
/// database host, no accounts, no stopping the server.
void assegna_diritti_utente(sql::Connection& connessione, const QString& account);

/// What a supervisor's account may do besides: create the accounts of other users and hand them these same rights
/// (CREATE USER, RELOAD for "flush privileges", and the grant option, which is server-wide since PROCESS is).
void assegna_diritti_supervisore(sql::Connection& connessione, const QString& account);

/// The two together, for a new account.
void assegna_diritti(sql::Connection& connessione, const QString& account, bool supervisore);

} // namespace zt
