#include "selection/GGSELTTS.h"

namespace zt {
namespace {

const dialogo_selezione& tabella_seltts() {
    static const dialogo_selezione tabella{.campi = {{.stem = "tts_codice",
                                                      .etichetta = "codice tipo pagamento",
                                                      .soggetto = "codice tipo pagamento",
                                                      .hint_modo = "modalità di selezione del codice tipo pagamento",
                                                      .lunghezza = 30,
                                                      .larghezza = 20,
                                                      .fine = QString(30, 'z'),
                                                      .fine_elenco = "zzzz",
                                                      .archivio = archivio_ditta("TTS", "TTS", "GESTTS"),
                                                      .ins_tabella = "tts",
                                                      .ins_programma = "gestts"}}};
    return tabella;
}

} // namespace

TSELTTS::TSELTTS() : TSELEZIONE(tabella_seltts()) {}

ZT_REGISTER_FORM(TSELTTS);

} // namespace zt
