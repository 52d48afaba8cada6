#pragma once

#include "install/upgrade/diritti/diritti.h"

#include <QString>

/// The account that defines the suite's routines, triggers and views on a shared server.
namespace zt {

class TMyConnection_zt;

/// 'zt_procedura'@'localhost', quoted. It cannot log in (ACCOUNT LOCK), and it holds on the suite's databases only
/// what the bodies of the routines and triggers do: rows, EXECUTE, and TRIGGER so that the triggers of the tables
/// they write still fire. Its stored objects run with those rights and no more, whoever installed them.
extern const char* const account_procedura;

/// Whether the connection gives its objects to the suite's account: not on the embedded server, which checks no
/// accounts, nor for a cloud customer, whose objects keep its own account and rights.
bool definisce_la_procedura(const TMyConnection_zt& connessione);

/// Creates the account when it is missing, and gives it its rights again, by the exact names of `arc`, the work
/// database, the database of its views and each company's database and history that exists (`database_ditte`); a
/// grant of an older release on the pattern "arc\_%" goes. True when it was created. Naming it as a definer takes
/// SET USER (or SUPER); creating it, CREATE USER.
bool crea_account_procedura(TMyConnection_zt& connessione);

/// Gives the suite's account its rights on one database, by its exact name: the upgrade does so for each company
/// before it makes the company's objects.
void concedi_database_procedura(TMyConnection_zt& connessione, const QString& database);

/// A database as a grant names it exactly, "`arc\_demo`": quoted, with the wildcards of a database grant ('_' and '%')
/// and the backslash escaped, since the server would take "`arc_demo`" for every database of that shape too.
QString database_esatto(const QString& database);

/// The query of the databases of the companies of `arc.dit` and of their history that exist, by name.
extern const char* const database_ditte;

/// True when the suite's account has made its triggers in the database that `database` (SQL) names: a company's
/// database is open to users' accounts only then.
QString database_completo(const QString& database);

/// The script with the suite's account as the definer of every function, procedure, trigger and view that it
/// creates, in place of the one it names; unchanged where `definisce_la_procedura` is false. The account is created
/// first when it is missing: an object whose definer does not exist cannot run.
QString con_definer_procedura(TMyConnection_zt& connessione, const QString& script);

} // namespace zt
