#pragma once

#include "core/credenziali.h"

#include "platform/base/variant.h"

#include <QString>

namespace zt {

/// Both cut a text that is too long to its first `lunghezza` characters.
QString riempi_destra(const QString& testo, int lunghezza);
QString riempi_sinistra(const QString& testo, int lunghezza, QChar riempimento = ' ');

/// The field of that number (from 1) of a separated text, trimmed; empty when missing.
QString cerca_campo_csv(int numero_campo, const QString& sorgente, const QString& separatore);

/// Turns the characters that a file name cannot hold (/ \ : * ? " > < |) into "_", with `normalizza` or when the
/// company's `normalizza_art_codice` is "si".
QString normalizza_codice(const QString& codice, bool normalizza = false);

/// A column's caption from its field name: "codice articolo" for "art_codice", "data inizio" for "data_inizio".
/// A name that holds no known code keeps its case unless `titoli_minuscoli`.
QString didascalia_campo(const QString& nome_campo, bool titoli_minuscoli = true);

/// What a column of a work table holds when a row writes nothing in it, from its type and default as `show columns`
/// gives them: 0 for a number, an empty date, null for a blob, else the default or an empty text.
Variant valore_vuoto(const QString& tipo, const Variant& predefinito);

/// The N of "varchar(N)" or "char(N)"; 0 for any other type.
int lunghezza_testo(const QString& tipo);

} // namespace zt
