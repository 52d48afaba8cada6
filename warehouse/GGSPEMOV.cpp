#include "warehouse/GGSPEMOV.h"

#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TSPEMOV);

void TSPEMOV::FormCreate() {
    TDIALOGO::FormCreate();
    imposta_dialogo("Assegnazione costi accessori", Column{v_tipo_spese, v_importo_spese});
}

void TSPEMOV::FormShow() {
    TDIALOGO::FormShow();
    premuto_escape = true;
    v_importo_spese.set_value(importo_spese);
}

void TSPEMOV::v_confermaClick() {
    tipo_spese = v_tipo_spese.text() == "percentuale" ? "percentuale" : "importo";
    importo_spese = v_importo_spese.number();
    premuto_escape = false;
    TDIALOGO::v_confermaClick();
}

double chiedi_spese_accessorie(double importo_totale_documento, int decimali) {
    const auto dialogo = ui::create<TSPEMOV>();
    dialogo->importo_spese = 0;
    dialogo->ShowModal();
    if (dialogo->tipo_spese == "importo")
        return arrotonda(decimali, dialogo->importo_spese);
    if (dialogo->tipo_spese == "percentuale")
        return arrotonda(decimali, importo_totale_documento * dialogo->importo_spese / 100);
    return 0;
}

} // namespace zt
