#pragma once

#include "platform/base/variant.h"

namespace zt {

/// What the dispatcher needs of a program's form.
class programma_eseguibile {
public:
    /// False when the form's creation refused the user.
    bool esegui_form = true;
    /// The value handed over by the caller. It arrives after the form's creation and before its show.
    Variant codice;

protected:
    ~programma_eseguibile() = default;
};

/// Opens a program by its code, in any case: the external program that its row of `prg` names, else the form
/// registered as "T" + code, else that of the program it is an alias of. A form runs modally, and is then freed,
/// with `modale` or when the user's `esegui_modale` is "si"; otherwise it frees itself when it closes.
/// False when nothing ran: the form refused the user, or the program is not part of this installation, which the
/// user is told. Errors raised by the form's creation reach the caller.
bool esegui_programma(const QString& codice_programma, const Variant& valore_passato = {}, bool modale = true);

/// Whether `esegui_programma` has something to open for that code.
bool esiste_programma(const QString& codice_programma);

/// Starts a program with its parameters (split at blanks; no shell), or opens any other file or address with its
/// associated program. A failure is shown, naming the file, and gives false.
bool esegui_file(const QString& file, const QString& parametri = {}, const QString& cartella = {});
/// The same with each parameter given apart, as values that may hold blanks or quotes need.
bool esegui_file(const QString& file, const QStringList& parametri, const QString& cartella = {});

/// Opens a file, folder or address with its associated program; it never runs the file itself.
bool apri_documento(const QString& file);

} // namespace zt
