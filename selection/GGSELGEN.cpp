#include "selection/GGSELGEN.h"

#include "core/lookup.h"

namespace zt {
namespace {

using tipo = tipo_campo_selezione;

const dialogo_selezione& tabella_selgen() {
    static const dialogo_selezione tabella{
        .gruppo = "v_LIMGEN",
        .titolo_gruppo = "selezione sottoconti",
        .campi = {{.stem = "gen_codice",
                   .etichetta = "codice sottoconto",
                   .soggetto = "codice sottoconto",
                   .hint_modo = "modalità di selezione del codice sottoconto",
                   .lunghezza = 8,
                   .fine = QString(8, 'z'),
                   .archivio = archivio_ditta("gen", "gen", "GESgen", pop_arc_gen),
                   .ins_tabella = "GEN",
                   .ins_programma = "gesgen",
                   .attende_controllo = true,
                   .invio_modo = true},
                  {.stem = "gen_descrizione",
                   .etichetta = "descrizione sottoconto",
                   .tipo = tipo::testo,
                   .soggetto = "descrizione sottoconto",
                   .hint_modo = "modalità di selezione della descrizione sottoconto",
                   .lunghezza = 40,
                   .fine = QString(30, 'z'),
                   .archivio = archivio_ditta("GEN", "GENDES", {}, pop_arc_gen),
                   .attende_controllo = true},
                  {.stem = "gen_tpc_codice",
                   .etichetta = "codice struttura",
                   .tipo = tipo::struttura,
                   .soggetto = "codice struttura",
                   .hint_modo = "modalità di selezione del codice struttura",
                   .larghezza = 5,
                   .archivio = archivio_ditta("TPC", "TPC"),
                   .attende_controllo = true},
                  {.stem = "gen_codice_alternativo",
                   .etichetta = "codice alternativo",
                   .tipo = tipo::testo,
                   .soggetto = "codice alternativo",
                   .hint_modo = "modalità di selezione del codice alternativo",
                   .lunghezza = 30,
                   .larghezza = 20,
                   .fine = QString(30, 'z'),
                   .attende_controllo = true}},
        .spunte = {{.nome = "escludi_obsoleti", .caption = "escludi obsoleti"}},
        .disponi_alla_mostra = false,
    };
    return tabella;
}

} // namespace

TSELGEN::TSELGEN() : TSELEZIONE(tabella_selgen()) {}

ZT_REGISTER_FORM(TSELGEN);

} // namespace zt
