#include "warehouse/GGCODARTFR.h"

namespace zt {

ZT_REGISTER_FORM(TCODARTFR);

void TCODARTFR::FormCreate() {
    TDIALOGO::FormCreate();
    imposta_dialogo("Assegnazione codice articolo fornitore", Column{v_codice_articolo, v_descrizione_articolo});
}

void TCODARTFR::FormShow() {
    TDIALOGO::FormShow();
    esc = true;
    v_codice_articolo.set_text(codice_articolo);
    v_descrizione_articolo.set_text(descrizione_articolo);
}

void TCODARTFR::v_confermaClick() {
    codice_articolo = v_codice_articolo.text();
    descrizione_articolo = v_descrizione_articolo.text();
    esc = false;
    TDIALOGO::v_confermaClick();
}

bool assegna_codice_articolo_fornitore(const QString& frn_codice, const QString& art_codice) {
    TMyQuery_zt arf(ARC.arcdit, "select * from arf where frn_codice = :frn_codice and art_codice = :art_codice");
    const bool esiste = arf.open(frn_codice.trimmed(), art_codice.trimmed());

    const auto dialogo = ui::create<TCODARTFR>();
    dialogo->codice_articolo = esiste && !arf["codice_articolo_fornitore"].text().isEmpty()
                                   ? arf["codice_articolo_fornitore"].text()
                                   : art_codice.trimmed();
    dialogo->descrizione_articolo = arf["descrizione_articolo_fornitore"].text();
    dialogo->ShowModal();
    if (dialogo->esc || (dialogo->codice_articolo.isEmpty() && dialogo->descrizione_articolo.isEmpty()))
        return false;

    if (esiste) {
        arf.edit();
    } else {
        arf.append();
        arf["frn_codice"] = frn_codice.trimmed();
        arf["art_codice"] = art_codice.trimmed();
    }
    arf["codice_articolo_fornitore"] = dialogo->codice_articolo;
    arf["descrizione_articolo_fornitore"] = dialogo->descrizione_articolo;
    arf.post();
    return true;
}

} // namespace zt
