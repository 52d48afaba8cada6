#include "forms/GGIMPFILTR.h"

#include "forms/testi_sql.h"

namespace zt {

ZT_REGISTER_FORM(TIMPFILTR);

void TIMPFILTR::FormCreate() {
    TIMPALF::FormCreate();
    v_operazione.set_items(voci_confronto());
    pannello_extra.set_layout(v_operazione);
    pannello_extra.set_visible(true);
}

void TIMPFILTR::FormShow() {
    TIMPALF::FormShow();
    tasto_esc = true;
    v_operazione.set_index(indice_confronto(operazione));
}

void TIMPFILTR::v_confermaClick() {
    TIMPALF::v_confermaClick();
    operazione = confronti.at(v_operazione.index()).simbolo;
    tasto_esc = false;
}

} // namespace zt
