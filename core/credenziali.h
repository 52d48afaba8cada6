#pragma once

// What the suite and the upgrade must agree on to reach the database. Header only: the upgrade does not link `core`.

#include "platform/io/files.h"

#include <QCryptographicHash>

namespace zt {

inline constexpr int porta_predefinita = 3307;

/// The database account that applies when zt.cfg names none.
inline QString utente_database_predefinito() {
    return "root";
}

/// Its password: the environment variable ZT_PASSWORD_DATABASE, or the one that installations are shipped with.
inline QString password_database_predefinita() {
    return qEnvironmentVariable("ZT_PASSWORD_DATABASE", "plumtoast");
}

/// The account that the upgrade tries first on a shared server, before it asks for one.
inline QString utente_manutenzione() {
    return "MANUTENZ";
}

/// Its password when zt.cfg's `[gestione archivi]` `password_manutenzione` gives none: the environment variable
/// ZT_PASSWORD_MANUTENZIONE, or the one that installations are shipped with.
inline QString password_manutenzione_predefinita() {
    return qEnvironmentVariable("ZT_PASSWORD_MANUTENZIONE", "#+KV7731+#");
}

/// The MD5 of the text in Windows-1252, as 32 lower-case hexadecimal digits: the form of `utn.codice_accesso`.
inline QString md5_testo(const QString& testo) {
    const QByteArray ansi = io::encode(testo, io::Encoding::windows_1252);
    return QString::fromLatin1(QCryptographicHash::hash(ansi, QCryptographicHash::Md5).toHex());
}

} // namespace zt
