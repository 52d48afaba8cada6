#include "selection/GGSELART.h"

#include "core/lookup.h"

namespace zt {
namespace {

using tipo = tipo_campo_selezione;

/// A field of a small table, whose lookup, Ins and maintenance program all bear its code.
campo_selezione tabella_articoli(QString stem, const QString& etichetta, QString hint_modo, int lunghezza = 4) {
    const QString codice = stem.section('_', 1, 1).toUpper();
    return {.stem = std::move(stem),
            .etichetta = etichetta,
            .soggetto = etichetta,
            .hint_modo = std::move(hint_modo),
            .lunghezza = lunghezza,
            .archivio = archivio_ditta(codice, codice, "GES" + codice),
            .ins_tabella = codice,
            .ins_programma = "ges" + codice.toLower()};
}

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
                  articolo(tabella_articoli("art_tcm_codice", "categoria merceologica",
                                            "modalità di selezione della categoria merceologica")),
                  articolo({.stem = "art_descrizione",
                            .etichetta = "descrizione articolo",
                            .tipo = tipo::testo,
                            .soggetto = "descrizione articolo",
                            .hint_modo = "modalità di selezione della descrizione articolo",
                            .lunghezza = 40,
                            .fine = QString(30, 'z'),
                            .archivio = archivio_ditta("ART", "ARTDES", {}, pop_arc_art)}),
                  articolo(tabella_articoli("art_tgm_codice", "gruppo merceologico",
                                            "modalità di selezione del gruppo merceologico")),
                  articolo({.stem = "art_frn_codice",
                            .etichetta = "codice fornitore",
                            .soggetto = "codice fornitore abituale",
                            .hint_modo = "modalità di selezione del fornitore abituale",
                            .lunghezza = 8,
                            .fine = QString(8, 'z'),
                            .archivio = archivio_ditta("FRN", "FRN", "GESNOM", pop_arc_frn),
                            .ins_tabella = "FRN",
                            .ins_programma = "GESNOM"}),
                  articolo(tabella_articoli("art_tsa_codice", "categoria statistica",
                                            "modalità di selezione della categoria statistica")),
                  articolo(tabella_articoli("art_tmr_codice", "marchio", "modalità di selezione del marchio", 10)),
                  articolo(tabella_articoli("art_tin_codice", "categoria inventario",
                                            "modalità di selezione della categoria inventario")),
                  articolo({.stem = "art_codice_alternativo",
                            .etichetta = "codice alternativo",
                            .tipo = tipo::testo,
                            .soggetto = "codice alternativo",
                            .hint_modo = "modalità di selezione del codice alternativo",
                            .lunghezza = 30,
                            .larghezza = 20,
                            .fine = QString(30, 'z')}),
                  articolo(
                      tabella_articoli("art_tub_codice", "ubicazione", "modalità di selezione dell'ubicazione", 10))},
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
