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

/// Whether the suite's password checks refuse the user for a while, having met too many wrong passwords of its
/// account within a minute: they then answer "no" to any password until the minute has passed.
bool tentativi_password_esauriti();

/// The message for that.
inline constexpr const char* tentativi_esauriti =
    "troppe password errate nell'ultimo minuto\rnessuna password viene accettata prima che sia passato un minuto: "
    "riprovare più tardi";

/// After a check that refused a typed password: tells the user that it was wrong, or that no password is accepted for
/// a while.
void avvisa_password_rifiutata();

} // namespace zt
