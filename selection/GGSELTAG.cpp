#include "selection/GGSELTAG.h"

namespace zt {
namespace {

campo_selezione agente(const QString& etichetta) {
    return {.stem = "tag_codice",
            .etichetta = etichetta,
            .soggetto = "codice agente",
            .hint_modo = "modalità di selezione del codice agente",
            .archivio = archivio_ditta("tag", "tag", "GEStag"),
            .ins_tabella = "tag",
            .ins_programma = "gestag"};
}

} // namespace

const dialogo_selezione& TSELTAG::campi_tabella() {
    static const dialogo_selezione tabella{.campi = {agente("codice agente archivio")}};
    return tabella;
}

TSELTAG::TSELTAG() : TSELEZIONE(campi_tabella()) {}

TSELTAGCA::TSELTAGCA()
    : TSELEZIONE([]() -> const dialogo_selezione& {
          static const dialogo_selezione tabella{.campi = {agente("codice capoarea archivio")}};
          return tabella;
      }()) {}

const dialogo_selezione& TSELTMA::campi_tabella() {
    static const dialogo_selezione tabella{.campi = {{.stem = "tma_codice",
                                                      .etichetta = "codice deposito",
                                                      .soggetto = "codice deposito",
                                                      .hint_modo = "modalità di selezione del codice deposito",
                                                      .archivio = archivio_ditta("TMA", "TMA", "GESTMA"),
                                                      .ins_tabella = "tma",
                                                      .ins_programma = "gestma"}}};
    return tabella;
}

TSELTMA::TSELTMA() : TSELEZIONE(campi_tabella()) {}

ZT_REGISTER_FORM(TSELTAG);
ZT_REGISTER_FORM(TSELTAGCA);
ZT_REGISTER_FORM(TSELTMA);
ZT_REGISTER_FORM(TSELTAG01);

} // namespace zt
