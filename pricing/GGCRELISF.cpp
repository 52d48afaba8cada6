#include "pricing/GGCRELISF.h"

namespace zt {

ZT_REGISTER_FORM(TCRELISF);

void TCRELISF::FormCreate() {
    TFORMBASE::FormCreate();
    corpo.set_layout(Column{v_tipo_aggiornamento, Row{v_tla_codice, v_tva_descrizione}, Row{Stretch{}, BitBtn1}});
}

void TCRELISF::FormShow() {
    TFORMBASE::FormShow();
    v_tla_codice.set_text(std::exchange(tla_codice, {}));
    tipo_aggiornamento.clear();
    controlla_listino(false);
}

void TCRELISF::controlla_listino(bool blocco) {
    tabella_controllo(tla, v_tla_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TCRELISF::BitBtn1Click() {
    if (v_tipo_aggiornamento.text() == "listino fornitore") {
        tipo_aggiornamento = "fls";
    } else if (v_tipo_aggiornamento.text() == "listino di acquisto") {
        tipo_aggiornamento = "lsa";
        tla_codice = v_tla_codice.text();
    }
    Close();
}

} // namespace zt
