#pragma once

#include <QString>

#include <exception>

namespace zt {

/// Makes `gestione_eccezione` the handler of the errors that no form catches. Every `main` calls it.
void installa_gestione_eccezioni();

/// Adds the error to the report file, unless it is only a mistyped value or a conflict with another user (a deadlock,
/// a lock wait that ran out), and shows it; the program goes on.
/// An open transaction is left to whoever began it.
void gestione_eccezione(const std::exception& errore);

/// The error's message and, for a refusal of the database, the server's own words, which the user is not shown.
QString testo_bugreport(const std::exception& errore);

/// The report file: "bugreport.txt" in the program folder, or "bugreport_" + user + ".txt" with `bugreport_nominale`.
QString file_bugreport();

/// Adds an entry to it, with the passwords of the login masked. False when it cannot be written.
bool scrivi_bugreport(const QString& errore);

} // namespace zt
