// The filters on the parties and agents of the documents, by their selection dialogs. Esc in a dialog ends the
// program.

#include "issuing/GGSTAVEN.h"

#include "selection/ZZSELEZIONE.h"

namespace zt {

void TSTAVEN::v_selcliClick() {
    richiesta_filtro_clienti();
}

void TSTAVEN::v_selfrnClick() {
    richiesta_filtro_fornitori();
}

void TSTAVEN::v_selnomClick() {
    richiesta_filtro_nominativi();
}

void TSTAVEN::v_seltagClick() {
    richiesta_filtro_agenti();
}

void TSTAVEN::richiesta_filtro_clienti() {
    selezione_clienti(selezione_cli, cfg_codice_passato);
    if (selezione_cli.tasto_escape)
        esci();
}

void TSTAVEN::richiesta_filtro_fornitori() {
    selezione_fornitori(selezione_frn, cfg_codice_passato);
    if (selezione_frn.tasto_escape)
        esci();
}

void TSTAVEN::richiesta_filtro_nominativi() {
    selezione_nominativi(selezione_nom, cfg_codice_passato);
    if (selezione_nom.tasto_escape)
        esci();
}

void TSTAVEN::richiesta_filtro_agenti() {
    // A document's own party takes all of its agents.
    if (!cfg_codice_passato.isEmpty()) {
        selezione_tag["tag_codice"] = {.modo = modo_selezione::incluso_in, .a = "zzzz"};
        return;
    }
    selezione_agenti(selezione_tag);
    if (selezione_tag.tasto_escape)
        esci();
}

} // namespace zt
