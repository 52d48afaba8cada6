// The delivery note that sends the order's raw materials to its subcontractor.

#include "production/GGGESORDP.h"
#include "production/ZZCREA_DDT_CL.h"

namespace zt {

void TGESORDP::tool_ddt_lavorazione_presso_terziClick() {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0)
        return;
    TCREA_DDT_CL(ARC.arcdit).crea_ddt(progressivo, false);
    apri_righe();
}

} // namespace zt
