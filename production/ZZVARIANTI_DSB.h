#pragma once

#include "core/database.h"

#include <QStringList>

namespace zt {

/// The components that the variant puts in place of the bill line from `art_codice_padre` to `art_codice_figlio`
/// with `sequenza`, in their order: for each, its code, its description marked with the variant, and its quantity
/// as text, appended to the lists. False, with the lists untouched, when the variant is empty or replaces nothing.
bool componenti_variante(sql::Connection& arcdit, const QString& tvr_codice, const QString& art_codice_padre,
                         const QString& art_codice_figlio, int sequenza, QStringList& codici, QStringList& descrizioni,
                         QStringList& quantita);

} // namespace zt
