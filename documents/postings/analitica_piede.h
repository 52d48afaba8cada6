#pragma once

#include "pricing/servizi_totali.h"

namespace zt {

/// `scrivi_analitica` as the totals call it: `TTOTACQ totacq{scrivi_analitica_piede};`.
void scrivi_analitica_piede(TMyConnection_zt& connessione, const importo_piede& dati);

} // namespace zt
