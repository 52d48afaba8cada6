#include "framework/GGRICARF.h"

namespace zt {

void TRICARF::FormShow() {
    TSCELTA::FormShow();
    imposta_scelta("Assegnazione codice articolo fornitore ", query,
                   {{.field = "frn_codice", .title = "fornitore"},
                    {.field = "frn_descrizione1", .title = "descrizione"},
                    {.field = "codice_articolo_fornitore", .title = "articolo fornitore"},
                    {.field = "art_codice", .title = "articolo interno"},
                    {.field = "art_descrizione1", .title = "descrizione"}});
    imposta_larghezze({80, 200, 130, 130, 248});
}

void TRICARF::v_confermaClick() {
    frn_codice = query["frn_codice"].text();
    codice_articolo_fornitore = query["codice_articolo_fornitore"].text();
    art_codice = query["art_codice"].text();
    TSCELTA::v_confermaClick();
}

} // namespace zt
