// The subcontracting order of an order that a supplier makes whole.

#include "production/GGGESORDP.h"
#include "production/ZZCREA_ORDA_CL.h"

namespace zt {

/// Asks the reason and the quantity, writes the supplier-order row in a transaction of its own and opens the supplier
/// order; the order then shows what it has been ordered for.
void TGESORDP::tool_lavorazione_presso_terziClick() {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0)
        return;
    TCREA_ORDA_CL crea_orda_cl;
    crea_orda_cl.crea_ordine(progressivo, tabella["quantita"].number());
    tabella.refresh();
    apri_righe();
}

} // namespace zt
