#pragma once

#include <QString>

/// The checks of an Italian fiscal code (codice fiscale) and VAT number (partita IVA), by form and check character.
namespace zt {

/// Whether `codice`, trimmed, passes: a 16-character value as a personal fiscal code, any other as a VAT number.
/// Values of names whose nation is not exactly "IT" always pass. With `mostra_messaggi` a wrong check character is
/// announced; the other failures are silent. Omocodes (a letter in place of a digit) fail.
bool controllo_codice_fiscale(const QString& codice, bool mostra_messaggi, const QString& codice_iso);

/// The check letter of a personal fiscal code, from its first 15 characters.
QString carattere_controllo_codice_fiscale(const QString& codice);

/// Whether the value reads as a number and its first 11 characters are digits whose last is the check digit. Any
/// characters after the 11th are ignored. With `mostra_messaggi` a wrong check digit is announced.
bool controllo_partita_iva(const QString& codice, bool mostra_messaggi);

} // namespace zt
