// "assegna date lavoro": the scheduling of the order's phases.

#include "core/finestre.h"
#include "production/GGDATCONFAS.h"
#include "production/GGGESORDP.h"

namespace zt {

void TGESORDP::v_date_lavoroClick() {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0)
        return;
    if (const auto pianificazione = crea_finestra<TDATCONFAS>("DATCONFAS")) {
        pianificazione->progressivo = progressivo;
        pianificazione.form->ShowModal();
    }
    tabella.refresh();
    apri_righe();
}

} // namespace zt
