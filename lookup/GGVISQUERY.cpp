#include "lookup/GGVISQUERY.h"

namespace zt {

void TVISQUERY::FormCreate() {
    TDIALOGO::FormCreate();
    imposta_dialogo("VISQUERY  Modifica query VIS", v_testo_query);
    v_testo_query.set_monospace();
    v_annulla.set_caption("Esci");
}

void TVISQUERY::FormShow() {
    TDIALOGO::FormShow();
    set_caption(caption() + "  " + titolo);
    v_testo_query.set_text(testo);
}

void TVISQUERY::v_confermaClick() {
    testo = v_testo_query.text();
    TDIALOGO::v_confermaClick();
}

} // namespace zt
