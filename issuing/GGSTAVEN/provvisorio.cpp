// Placeholders while the parts of the issuing are written; each part moves its definitions into its own file and
// deletes them here, leaving the group's marker line. The file goes once all are gone.
#include "issuing/GGSTAVEN.h"

namespace zt {

// --- form

// --- selection
void TSTAVEN::selezione_documenti() {}

// --- build

// --- amounts and addresses

// --- rows
void TSTAVEN::righe_documento() {}
void TSTAVEN::azzera_riga_stampa() {}
void TSTAVEN::riferimento_documento_origine(const QString&, int) {}
void TSTAVEN::oscillazione_cambio_riga() {}

// --- after the print
void TSTAVEN::aggiornamenti_dopo_stampa() {}
void TSTAVEN::aggiorna_numero_collegati(double) {}
void TSTAVEN::cancella_movimenti_vuoti() {}

// --- report
void TSTAVEN::ppReport_documentiBeforePrint() {
    TSTAMPA::ppReport_documentiBeforePrint();
}

} // namespace zt
