#include "warehouse/GGSCELAS.h"

namespace zt {

void TSCELAS::FormShow() {
    TSCELTA::FormShow();
    las.open();
    imposta_scelta("Modalità acquisizione dati", las,
                   {{.field = "codice"},
                    {.field = "descrizione"},
                    {.field = "periferica_lettura", .title = "periferica"},
                    {.field = "nome_file", .title = "file"}});
    imposta_larghezze({110, 270, 120, 220});
    las.locate("codice", frn_codice);
    v_lista.set_focus();
}

void TSCELAS::FormClose() {
    TSCELTA::FormClose();
    if (confermato)
        las_codice = las["codice"].text();
    else if (tasto_esc)
        las_codice = rinuncia;
}

} // namespace zt
