#include "results/GGHELPDEVX.h"

namespace zt {

ZT_REGISTER_FORM(THELPDEVX);

void THELPDEVX::FormCreate() {
    TBASE::FormCreate();
    set_caption("HELPDEVX");
    constexpr int larghezza = 800;
    constexpr int altezza = 600;
    set_window_size(larghezza, altezza);
    set_layout(RzMemo_zt1);
    RzMemo_zt1.set_text(QStringList{
        "Click su intestazione colonna: Ordina i dati per quella colonna, la freccina che compare indica il ",
        "tipo di ordinamento.",
        "",
        "Shift + click su intestazione colonna: aggiunge una colonna di ordinamento secondario.",
        "",
        "Ctrl+ click su intestazione colonna: rimuovel'ordinamento dalla colonna.",
        "",
        "Raggruppamento dati: trascinare l'intestazione di una colonna nella barra superiore ",
        "per raggruppare e totalizzare i dati per valori identici della colonna.",
        "",
        "Filtro rapido: scrivere direttamente sotto l'intestazione della colonna a cui si desidera applicare",
        "un filtro nella barra verde di filtraggio. Ricerca case sensitive. Carattere jolly: %.",
        "",
        "Filtro personalzzato: definire un filtro qualunque nella barra di filtraggio verde della griglia ",
        "e cliccare sul bottone \"personalizza\" in basso a destra. Oppure cliccare il bottone filtro sulla toolbar.",
        "",
        "Click con tasto destro del mouse: Permette di esporatre i dati in diversi formati o di ",
        "salvare/caricare il layout della griglia",
        "",
        "Campi visibili: cliccare sul piccolo pulsante in alto sinistra della prima intestazione della ",
        "prima colonna per aprire il popup di gestione dei campi visibili nella griglia"}
                            .join("\r\n"));
}

void THELPDEVX::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    chiudi_con_esc(key);
}

} // namespace zt
