#include "selection/GGSELFRN.h"

#include "core/lookup.h"

namespace zt {
namespace {

using tipo = tipo_campo_selezione;

campo_selezione tabella_fornitori(const QString& stem, const QString& etichetta, const QString& soggetto,
                                  const QString& hint_modo, const QString& tabella, int colonna) {
    return {.stem = stem,
            .etichetta = etichetta,
            .soggetto = soggetto,
            .hint_modo = hint_modo,
            .archivio = archivio_ditta(tabella, tabella, "GES" + tabella),
            .ins_tabella = tabella,
            .ins_programma = "ges" + tabella.toLower(),
            .colonna = colonna};
}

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
        tabella_fornitori("frn_tna_codice", "nazione", "codice nazione", "modalità di selezione del codice nazione",
                          "TNA", 1),
        {.stem = "frn_descrizione",
         .etichetta = "descrizione fornitore",
         .tipo = tipo::testo,
         .soggetto = "descrizione fornitore",
         .hint_modo = "modalità di selezione della descrizione fornitore",
         .lunghezza = 40,
         .fine = QString(30, 'z'),
         .archivio = archivio_ditta("FRN", "FRNDES", {}, pop_arc_frn)},
        tabella_fornitori("frn_tzo_codice", "zona", "codice zona", "modalità di selezione della zona", "TZO", 1),
        {.stem = "frn_gen_codice",
         .etichetta = "codice sottoconto",
         .soggetto = "codice sottoconto",
         .hint_modo = "modalità di selezione del codice sottoconto",
         .lunghezza = 8,
         .fine = QString(8, 'z'),
         .archivio = archivio_ditta("GEN", "GEN", "GESGEN", pop_arc_gen),
         .ins_tabella = "GEN",
         .ins_programma = "gesgen"},
        tabella_fornitori("frn_tsc_codice", "categoria statistica", "categoria statistica",
                          "modalità di selezione della categoria statistica", "TSC", 1),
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
