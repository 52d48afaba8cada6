#include "selection/GGSELFRN.h"

#include "core/lookup.h"

namespace zt {
namespace {

using tipo = tipo_campo_selezione;

dialogo_selezione crea_selfrn() {
    std::vector<campo_selezione> campi{
        {.stem = "frn_codice",
         .etichetta = "codice fornitore",
         .soggetto = "codice fornitore",
         .hint_modo = "modalità di selezione del codice fornitore",
         .lunghezza = 8,
         .fine = QString(8, 'z'),
         .archivio = archivio_ditta("FRN", "FRN", "GESNOM", pop_arc_frn),
         .ins_tabella = "FRN",
         .ins_programma = "GESNOM",
         .zeri = 8,
         .numerico = "codice_nom_numerico"},
        campo_tabella({.stem = "frn_tna_codice",
                       .etichetta = "nazione",
                       .soggetto = "codice nazione",
                       .hint_modo = "modalità di selezione del codice nazione",
                       .tabella = "TNA",
                       .colonna = 1}),
        {.stem = "frn_descrizione",
         .etichetta = "descrizione fornitore",
         .tipo = tipo::testo,
         .soggetto = "descrizione fornitore",
         .hint_modo = "modalità di selezione della descrizione fornitore",
         .lunghezza = 40,
         .fine = QString(30, 'z'),
         .archivio = archivio_ditta("FRN", "FRNDES", {}, pop_arc_frn)},
        campo_tabella({.stem = "frn_tzo_codice",
                       .etichetta = "zona",
                       .soggetto = "codice zona",
                       .hint_modo = "modalità di selezione della zona",
                       .tabella = "TZO",
                       .colonna = 1}),
        {.stem = "frn_gen_codice",
         .etichetta = "codice sottoconto",
         .soggetto = "codice sottoconto",
         .hint_modo = "modalità di selezione del codice sottoconto",
         .lunghezza = 8,
         .fine = QString(8, 'z'),
         .archivio = archivio_ditta("GEN", "GEN", "GESGEN", pop_arc_gen),
         .ins_tabella = "GEN",
         .ins_programma = "gesgen"},
        campo_tabella({.stem = "frn_tsc_codice",
                       .etichetta = "categoria statistica",
                       .soggetto = "categoria statistica",
                       .hint_modo = "modalità di selezione della categoria statistica",
                       .tabella = "TSC",
                       .colonna = 1}),
    };
    for (campo_selezione& campo : campi) {
        campo.attende_controllo = true;
        campo.invio_modo = campo.tipo == tipo::codice;
    }
    return {.gruppo = "v_LIMFRN",
            .titolo_gruppo = "selezione fornitori",
            .campi = std::move(campi),
            .spunte = {{.nome = "escludi_obsoleti", .caption = "escludi obsoleti"}},
            .colonne = 2};
}

} // namespace

const dialogo_selezione& TSELFRN::campi_tabella() {
    static const dialogo_selezione tabella = crea_selfrn();
    return tabella;
}

TSELFRN::TSELFRN() : TSELEZIONE(campi_tabella()) {}

ZT_REGISTER_FORM(TSELFRN);
ZT_REGISTER_FORM(TSELFRN01);

} // namespace zt
