#pragma once

#include "core/database.h"

/// What the sales and purchase document writers share.
namespace zt {

/// The discount code (`tsm`) whose `percentuale_totale`, the share of the price that it leaves, is `residuo`: "S10"
/// for 90. Empty when there is none; of several, the one read first by code.
QString tsm_codice_residuo(TMyConnection_zt& arcdit, double residuo);

/// The discount code of a percentage taken off: the one that leaves 100 - `percentuale`, else, when there is none,
/// the one that leaves `percentuale` itself. Empty when neither exists.
QString tsm_codice_percentuale(TMyConnection_zt& arcdit, double percentuale);

/// The highest row number of a document in its rows table (`far`, `ovr`...): 0 for a document without rows.
int ultima_riga(TMyConnection_zt& arcdit, const QString& tabella_righe, int progressivo);

/// The company code under which the document keys of a company database are counted (`setta_valore_generatore`):
/// empty for the current company's ("arc", or "arc_" followed by its code), else the code of the `dit` row that the
/// database names, in any case, or empty when there is none.
QString ditta_della_connessione(const QString& database);

/// Rows are numbered in steps of ten.
inline constexpr int passo_righe = 10;

} // namespace zt
