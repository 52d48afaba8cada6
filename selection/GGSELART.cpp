#include "selection/GGSELART.h"

#include "core/lookup.h"

namespace zt {
namespace {

using tipo = tipo_campo_selezione;

dialogo_selezione crea_selart() {
    const auto articolo = [](campo_selezione campo) {
        campo.attende_controllo = true;
        campo.vuoto_senza_caratteri = true;
        campo.invio_modo = campo.tipo == tipo::codice;
        return campo;
    };
    dialogo_selezione selart{
        .gruppo = "v_SELART",
        .titolo_gruppo = "selezione articoli",
        .hint_lista = "elementi selezionati [Ins=seleziona Canc=cancella]",
        .campi = {articolo({.stem = "art_codice",
                            .etichetta = "codice articolo",
                            .soggetto = "codice articolo",
                            .hint_modo = "modalità di selezione del codice articolo",
                            .lunghezza = 50,
                            .larghezza = 20,
                            .fine = QString(20, 'z'),
                            .fine_elenco = QString(8, 'z'),
                            .archivio = archivio_ditta("ART", "ART", "GESART", pop_arc_art),
                            .ins_tabella = "ART",
                            .ins_programma = "gesart",
                            .zeri = 9,
                            .numerico = "codice_articolo_numerico"}),
                  articolo(campo_tabella({.stem = "art_tcm_codice",
                                          .etichetta = "categoria merceologica",
                                          .hint_modo = "modalità di selezione della categoria merceologica"})),
                  articolo({.stem = "art_descrizione",
                            .etichetta = "descrizione articolo",
                            .tipo = tipo::testo,
                            .soggetto = "descrizione articolo",
                            .hint_modo = "modalità di selezione della descrizione articolo",
                            .lunghezza = 40,
                            .fine = QString(30, 'z'),
                            .archivio = archivio_ditta("ART", "ARTDES", {}, pop_arc_art)}),
                  articolo(campo_tabella({.stem = "art_tgm_codice",
                                          .etichetta = "gruppo merceologico",
                                          .hint_modo = "modalità di selezione del gruppo merceologico"})),
                  articolo({.stem = "art_frn_codice",
                            .etichetta = "codice fornitore",
                            .soggetto = "codice fornitore abituale",
                            .hint_modo = "modalità di selezione del fornitore abituale",
                            .lunghezza = 8,
                            .fine = QString(8, 'z'),
                            .archivio = archivio_ditta("FRN", "FRN", "GESNOM", pop_arc_frn),
                            .ins_tabella = "FRN",
                            .ins_programma = "GESNOM"}),
                  articolo(campo_tabella({.stem = "art_tsa_codice",
                                          .etichetta = "categoria statistica",
                                          .hint_modo = "modalità di selezione della categoria statistica"})),
                  articolo(campo_tabella({.stem = "art_tmr_codice",
                                          .etichetta = "marchio",
                                          .hint_modo = "modalità di selezione del marchio",
                                          .lunghezza = 10})),
                  articolo(campo_tabella({.stem = "art_tin_codice",
                                          .etichetta = "categoria inventario",
                                          .hint_modo = "modalità di selezione della categoria inventario"})),
                  articolo({.stem = "art_codice_alternativo",
                            .etichetta = "codice alternativo",
                            .tipo = tipo::testo,
                            .soggetto = "codice alternativo",
                            .hint_modo = "modalità di selezione del codice alternativo",
                            .lunghezza = 30,
                            .larghezza = 20,
                            .fine = QString(30, 'z')}),
                  articolo(campo_tabella({.stem = "art_tub_codice",
                                          .etichetta = "ubicazione",
                                          .hint_modo = "modalità di selezione dell'ubicazione",
                                          .lunghezza = 10}))},
        .spunte = {{.nome = "escludi_obsoleti", .caption = "escludi obsoleti"}},
        .colonne = 2,
    };
    // Five fields a column, in their order.
    for (std::size_t campo = 5; campo < selart.campi.size(); ++campo)
        selart.campi[campo].colonna = 1;
    return selart;
}

} // namespace

const dialogo_selezione& TSELART::campi_tabella() {
    static const dialogo_selezione tabella = crea_selart();
    return tabella;
}

TSELART::TSELART() : TSELEZIONE(campi_tabella()) {}

ZT_REGISTER_FORM(TSELART);
ZT_REGISTER_FORM(TSELART01);

} // namespace zt
