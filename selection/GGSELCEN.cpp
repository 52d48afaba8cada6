#include "selection/GGSELCEN.h"

#include "core/lookup.h"

namespace zt {
namespace {

const dialogo_selezione& tabella_selcen() {
    static const dialogo_selezione tabella{.gruppo = "v_selcen",
                                           .titolo_gruppo = "selezione centri",
                                           .campi = {{.stem = "cen_codice",
                                                      .etichetta = "codice centro",
                                                      .soggetto = "codice centro",
                                                      .hint_modo = "modalità di selezione del codice centro",
                                                      .lunghezza = 8,
                                                      .fine = QString(8, 'z'),
                                                      .archivio = archivio_ditta("CEN", "CEN", "GESCEN", pop_arc_cen),
                                                      .ins_tabella = "CEN",
                                                      .ins_programma = "gescen",
                                                      .attende_controllo = true,
                                                      .invio_modo = true},
                                                     {.stem = "cen_descrizione",
                                                      .etichetta = "descrizione centro",
                                                      .tipo = tipo_campo_selezione::testo,
                                                      .soggetto = "descrizione centro",
                                                      .hint_modo = "modalità di selezione della descrizione centro",
                                                      .lunghezza = 40,
                                                      .fine = QString(30, 'z'),
                                                      .archivio = archivio_ditta("CEN", "CENDES", {}, pop_arc_cen),
                                                      .attende_controllo = true},
                                                     {.stem = "cen_tcs_codice",
                                                      .etichetta = "codice struttura",
                                                      .tipo = tipo_campo_selezione::struttura,
                                                      .soggetto = "codice struttura",
                                                      .hint_modo = "modalità di selezione del codice struttura",
                                                      .larghezza = 5,
                                                      .archivio = archivio_ditta("TCS", "TCS", "GESTCS"),
                                                      .attende_controllo = true}}};
    return tabella;
}

} // namespace

TSELCEN::TSELCEN() : TSELEZIONE(tabella_selcen()) {}

ZT_REGISTER_FORM(TSELCEN);

} // namespace zt
