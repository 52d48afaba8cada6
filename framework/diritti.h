#pragma once

#include <QString>

/// Which programs the current user may run.
namespace zt {

/// False for a program that `abp` disables for the user, or that is reserved to supervisors when the user is none.
/// A user for whom `abp` enables some programs may run no other program of the menu; the dialogs that programs open
/// are not affected. Whether the user is a supervisor is read from its row each time into `sessione.supervisore`, so
/// that a change of it holds from the next program that the user opens.
bool programma_consentito(const QString& prg_codice);

/// Tells the user when the program is not allowed, and asks for its password when `prw` gives it one: the function
/// `F_PASSWORD_PROGRAMMA` of the system database checks it, since no user reads the passwords.
bool autorizza_programma(const QString& prg_codice);

} // namespace zt
