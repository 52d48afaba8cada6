#include "tests/kit/maintenance/locations_form.h"

namespace zt::test {

void TGESTUB::FormCreate() {
    tabella.set_sql("select * from tub where codice = :codice");
    pannello_codice.set_layout(v_codice);
    tab_pagina1.set_layout(Column{v_descrizione, v_obsoleto});
    TGESARC::FormCreate();
    titolo_form = "Duplicazione ubicazione";
    descrizione_codice = "nuovo codice";
    lunghezza_codice = 10;
    programma_stampa = "nessuno";
}

void TGESTUB::require(ui::Field& field) {
    if (!field.text().trimmed().isEmpty())
        return;
    messaggio(msg::valore_non_consentito, field.label());
    field.set_focus();
    throw Abort{};
}

} // namespace zt::test
