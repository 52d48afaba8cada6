#pragma once

#include "install/upgrade/diritti/diritti.h"

#include <QString>
#include <QStringList>

/// Who runs a statement, as the suite's triggers, views and routines tell it on a shared server.
namespace zt {

class TMyConnection_zt;

/// True when the caller is exactly a user of `utn`, in the system database `arc` (named as the connection names it),
/// whose `supervisore` is "si": the same code in another case, a user whose row was deleted or an account that is no
/// user is none.
QString chiamante_supervisore(const QString& arc = "arc");

/// True when the caller may write beyond what a clerk's programs write: a supervisor, or, on a server of the
/// installation's own, an account of the server's administrators (CREATE USER or SUPER), which could set the triggers
/// aside anyway, as the installer, the upgrade and the maintenance do. Where the suite defines no account of its own
/// (the embedded server, which checks no accounts, and a cloud customer, whose rights are its own) it is also any
/// account that is no user of `utn`.
QString chiamante_oltre_consentito(const TMyConnection_zt& connessione, const QString& arc = "arc");

/// The body of a trigger that refuses the write, with SQLSTATE 80000 and the text that `messaggio` (arguments of
/// `concat`) makes, when `quando` holds; `dichiarazioni` and `prima` are the declarations and statements it needs
/// before the test.
QString corpo_rifiuto(const QString& quando, const QString& messaggio, const QStringList& dichiarazioni = {},
                      const QString& prima = {});

} // namespace zt
