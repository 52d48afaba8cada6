#pragma once

#include "platform/sql/query.h"

namespace zt {

enum class operazione_periodo { aggiornato, cancellato };

/// Keeps contiguous the validity periods (`data_inizio`, `data_fine`) of the rows of a company table that share
/// `chiave`, after the period that starts on `data_inizio` was stored or deleted. Each period ends the day before
/// the next one starts, and the last on `data_fine_illimitata`.
///
///     aggiorna_data_fine("lsv", operazione_periodo::aggiornato, {{"art_codice", a}, {"tlv_codice", l}}, dal);
void aggiorna_data_fine(const QString& tabella, operazione_periodo operazione, const sql::Values& chiave,
                        Date data_inizio);

} // namespace zt
