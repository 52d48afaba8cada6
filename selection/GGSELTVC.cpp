#include "selection/GGSELTVC.h"

namespace zt {
namespace {

const dialogo_selezione& tabella_seltvc() {
    static const dialogo_selezione tabella{.campi = {{.stem = "tvc_codice",
                                                      .etichetta = "codice voce",
                                                      .soggetto = "codice voce",
                                                      .hint_modo = "modalità di selezione del codice voce",
                                                      .lunghezza = 30,
                                                      .larghezza = 20,
                                                      .archivio = archivio_ditta("TVC", "TVC", "GESTVC"),
                                                      .ins_tabella = "tvc",
                                                      .ins_programma = "gestvc"}}};
    return tabella;
}

} // namespace

TSELTVC::TSELTVC() : TSELEZIONE(tabella_seltvc()) {}

ZT_REGISTER_FORM(TSELTVC);

} // namespace zt
