#include "selection/GGSELCSP.h"

#include "core/lookup.h"

namespace zt {
namespace {

using tipo = tipo_campo_selezione;

dialogo_selezione crea_selcsp() {
    dialogo_selezione selcsp{
        .gruppo = "v_limcsp",
        .titolo_gruppo = "selezione cespiti",
        .campi = {{.stem = "csp_codice",
                   .etichetta = "codice cespite",
                   .soggetto = "codice cespite",
                   .hint_modo = "modalità di selezione del codice cespite",
                   .lunghezza = 8,
                   .fine = QString(8, 'z'),
                   .archivio = archivio_ditta("CSP", "CSP", "GESCSP", pop_arc_csp),
                   .ins_tabella = "CSP",
                   .ins_programma = "GESCSP",
                   .zeri = 8,
                   .numerico = "codice_cespite_numerico"},
                  campo_tabella({.stem = "csp_tgc_codice",
                                 .etichetta = "raggruppamento",
                                 .hint_modo = "modalità di selezione del raggruppamento"}),
                  {.stem = "csp_descrizione",
                   .etichetta = "descrizione cespite",
                   .tipo = tipo::testo,
                   .soggetto = "descrizione cespite",
                   .hint_modo = "modalità di selezione della descrizione cespite",
                   .lunghezza = 40,
                   .fine = QString(30, 'z'),
                   .archivio = archivio_ditta("CSP", "CSPDES", {}, pop_arc_csp)},
                  campo_tabella({.stem = "csp_tcl_codice",
                                 .etichetta = "classe fiscale",
                                 .hint_modo = "modalità di selezione della classe fiscale"}),
                  {.stem = "csp_matricola",
                   .etichetta = "codice inventario",
                   .tipo = tipo::testo,
                   .soggetto = "codice inventario",
                   .hint_modo = "modalità di selezione del codice inventario",
                   .lunghezza = 20,
                   .fine = QString(20, 'z')},
                  campo_tabella({.stem = "csp_tuc_codice",
                                 .etichetta = "ubicazione",
                                 .hint_modo = "modalità di selezione dell'ubicazione"}),
                  {.stem = "csp_cen_codice",
                   .etichetta = "codice centro",
                   .soggetto = "codice centro",
                   .hint_modo = "modalità di selezione del codice centro",
                   .lunghezza = 8,
                   .fine = QString(8, 'z'),
                   .archivio = archivio_ditta("CEN", "CEN", "GESCEN", pop_arc_cen),
                   .ins_tabella = "CEN",
                   .ins_programma = "GESCEN"}},
        .spunte = {{.nome = "escludi_dismessi", .caption = "escludi dismessi"}},
        .disponi_alla_mostra = false,
        .disposti_dopo_parametri =
            QStringList{"csp_codice", "csp_tgc_codice", "csp_descrizione", "csp_tcl_codice", "csp_tuc_codice"},
    };
    for (campo_selezione& campo : selcsp.campi) {
        campo.attende_controllo = true;
        campo.invio_modo = campo.tipo == tipo::codice;
    }
    return selcsp;
}

const dialogo_selezione& tabella_selcsp() {
    static const dialogo_selezione tabella = crea_selcsp();
    return tabella;
}

} // namespace

TSELCSP::TSELCSP() : TSELEZIONE(tabella_selcsp()) {}

ZT_REGISTER_FORM(TSELCSP);

} // namespace zt
