#include "pricing/GGGENLSVSC.h"

namespace zt {

ZT_REGISTER_FORM(TGENLSVSC);

void TGENLSVSC::FormCreate() {
    TFORMBASE::FormCreate();
    corpo.set_layout(
        Column{v_prezzo, v_tum_prezzo, Row{v_tsm_codice, v_tsm_descrizione}, Row{Stretch{}, v_conferma, v_esci}});
}

void TGENLSVSC::FormShow() {
    TFORMBASE::FormShow();
    aggiorna = false;
    v_prezzo.set_label("prezzo u.m. " + tum_codice);
    v_tum_prezzo.set_label(tum_codice_vendite.isEmpty() ? QString() : "prezzo u.m. " + tum_codice_vendite);
    v_tum_prezzo.set_enabled(!tum_codice_vendite.isEmpty());
}

void TGENLSVSC::controlla_sconto(bool blocco) {
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TGENLSVSC::v_confermaClick() {
    aggiorna = true;
    Close();
}

} // namespace zt
