#include "production/GGNTVENACQ.h"

#include "core/arc.h"

namespace zt {

ZT_REGISTER_FORM(TNTVENACQ);

void TNTVENACQ::FormCreate() {
    TDIALOGO::FormCreate();
    imposta_dialogo("NTVENACQ  Note ordine per ufficio acquisti",
                    Column{v_descrizione, Row{v_data_consegna, Stretch{}}, v_listino_diverso});
}

void TNTVENACQ::FormShow() {
    TDIALOGO::FormShow();
    premuto_escape = true;
    v_data_consegna.set_value(data_consegna);
    v_listino_diverso.set_checked(ARC.dit["notifica_prezzo_diverso"] == "si");
}

void TNTVENACQ::v_confermaClick() {
    descrizione = v_descrizione.text();
    data_consegna = v_data_consegna.date();
    listino_diverso = v_listino_diverso.checked();
    premuto_escape = false;
    TDIALOGO::v_confermaClick();
}

} // namespace zt
