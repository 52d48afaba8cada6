#pragma once

#include <QString>

#include <functional>

/// Transactions on the company connection.
namespace zt {

/// Runs `lavoro` in a transaction, under the hourglass, and is true when it was committed. An error is shown by
/// `errore_transazione` and gives false; `Abort` rolls back and goes on its way. Inside an open transaction it only
/// runs `lavoro`, and errors reach the owner of that transaction. Prefer it to the four steps below.
bool esegui_in_transazione(const std::function<void()>& lavoro);

/// Starts a transaction, or joins the open one.
void inizio_transazione(bool clessidra = false);

/// Commits the open transaction, if any. A failure goes to `errore_transazione` and gives false.
bool conferma_transazione();

/// Rolls the open transaction back, restores the cursor, shows the error and, if a transaction was open, warns that
/// the work must be run again: a deadlock and a lock wait that ran out say so themselves.
void errore_transazione(const QString& errore);

/// Restores the cursor and rolls back the open transaction, if any. Never raises.
void annulla_transazione() noexcept;

/// Shows an error; a deadlock or a lock wait that ran out as a warning that the work must be run again.
void mostra_errore(const QString& errore);

} // namespace zt
