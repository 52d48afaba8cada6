#pragma once

#include "core/arc.h"
#include "forms/details/dettagli.h"

namespace zt {

/// Inserts a posting of that row into `tabella`, under the next number of the counter "TABELLA_PROGRESSIVO", which it
/// gives. A `descrizione` is cut to the 40 characters that postings hold.
int inserisci_registrazione(const QString& tabella, const origine_riga& origine, sql::Values colonne);

} // namespace zt
