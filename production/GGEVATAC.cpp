#include "production/GGEVATAC.h"

namespace zt {

ZT_REGISTER_FORM(TEVATAC);

void TEVATAC::FormShow() {
    TSCELTA::FormShow();
    v_annulla.set_caption("Esci");
    tac_codice.clear();
    query.open(tnc_codice);
    imposta_scelta("EVATAC Ricerca azioni non conformità", query,
                   {{.field = "tac_codice", .title = "azione", .width = 8}, {.field = "descrizione", .width = 44}});
}

void TEVATAC::v_confermaClick() {
    tac_codice = query["tac_codice"].text();
    TSCELTA::v_confermaClick();
}

} // namespace zt
