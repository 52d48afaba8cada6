#pragma once

#include "install/upgrade/diritti/diritti.h"

#include <QString>
#include <QStringList>

/// Who runs a statement, as the suite's triggers, views and routines tell it on a shared server.
namespace zt {

class TMyConnection_zt;

/// True when `colonna` holds exactly the caller's whole account name: a code with a trailing blank is another, though
/// the databases' collation would pad the shorter one. The first comparison keeps an index on the column in use.
QString e_il_chiamante(const QString& colonna);

/// `condizione` with each `{utente=colonna}` made `e_il_chiamante(colonna)`.
QString con_chiamante(const QString& condizione);

/// True when an account of exactly the caller's name meets `condizione`, over the row of `mysql.user`.
QString account_del_chiamante(const QString& condizione);

/// True when one of the `diritti_amministratore` rights is held by the row of `mysql.user` that `tabella` names.
QString diritti_di_amministratore(const QString& tabella = "mysql.user");

/// True when the caller's name is one account: no account of its name is at a host other than `host_utente`. Only on
/// a server of the installation's own, where the suite's account reads the names and hosts of `mysql.user`. That one
/// account is then the caller, whatever rights it holds: an administrator's rights on it (as an older release gave
/// every account) are taken away by `P_DIRITTI_UTENTE`, and until then its user is what its row of `utn` says.
QString chiamante_account_unico();

/// True when the caller is exactly a user of `utn`, in the system database `arc` (named as the connection names it),
/// whose `supervisore` is "si", and, on a server of the installation's own, its code is one account
/// (`chiamante_account_unico`): the same code in another case or with a trailing blank, a user whose row was deleted,
/// a code with a second account at another host, and an account that is no user are none.
QString chiamante_supervisore(const TMyConnection_zt& connessione, const QString& arc = "arc");

/// True when the caller may write beyond what a clerk's programs write: a supervisor, or, on a server of the
/// installation's own, a name that is no user of `utn` and all of whose accounts are the server's administrators
/// (`diritti_amministratore`), which could set the triggers aside anyway, as the installer, the upgrade and the
/// maintenance do; a user's code never is. Where the suite defines no account of its own (the embedded server, which
/// checks no accounts, and a cloud customer, whose rights are its own) it is also any account that is no user of `utn`.
QString chiamante_oltre_consentito(const TMyConnection_zt& connessione, const QString& arc = "arc");

/// The body of a trigger that refuses the write, with SQLSTATE 80000 and the text that `messaggio` (arguments of
/// `concat`) makes, when `quando` holds; `dichiarazioni` and `prima` are the declarations and statements it needs
/// before the test.
QString corpo_rifiuto(const QString& quando, const QString& messaggio, const QStringList& dichiarazioni = {},
                      const QString& prima = {});

} // namespace zt
