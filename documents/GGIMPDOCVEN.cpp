#include "documents/GGIMPDOCVEN.h"

#include "core/arc.h"
#include "core/messaggi.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "platform/io/paths.h"

namespace zt {

ZT_REGISTER_FORM(TIMPDOCVEN);

void TIMPDOCVEN::FormCreate() {
    tab_pagina2_abilitata = true;
    TELABORA::FormCreate();
    pannello_parametri.set_layout(Column{v_file});
    pannello_esposizione.set_layout(Column{v_risultato, Grow(LabelsAbove{v_esito})});
    v_file.set_text(io::join_path(sessione.cartella_documenti_ditta, "DOCVEN.TXT"));
    // The window fits each page: the file, then a screenful of the import's messages.
    v_esito.set_size(100, 16);
}

void TIMPDOCVEN::v_confermaClick() {
    if (!io::file_exists(v_file.text())) {
        messaggio(msg::errore, "il file [" + v_file.text() + "] non esiste");
        return;
    }
    TELABORA::v_confermaClick();
    v_esito.set_text({});
    v_risultato.set_caption("importazione del file " + v_file.text() + " in corso");
    importazione_docven importazione{ARC.arcsor, ARC.arcdit};
    importazione.avvisa = [this](int, const QString& testo) {
        for (const QString& riga : testo.split("\r\n"))
            v_esito.append_line(riga);
    };
    importazione.avanzamento = [this](int, int totale) {
        if (ProgressBar.maximum() != totale)
            ProgressBar.set_maximum(totale);
        controllo_interrompi();
    };
    flag_in_esecuzione = true;
    const QScopeGuard fine{[this] { flag_in_esecuzione = false; }};
    importazione.importa(v_file.text());
    // A failed check ends the run after the first pass.
    ProgressBar.set_position(ProgressBar.maximum());
    const QString file = "il file " + v_file.text();
    if (!importazione.errore)
        // A file whose documents all exist already is read, but brings nothing.
        v_risultato.set_caption(importazione.numero_documenti == 0
                                    ? "nessun documento importato dal file " + v_file.text()
                                    : "importato il file " + v_file.text());
    else if (importazione.numero_clienti + importazione.numero_articoli + importazione.numero_documenti > 0)
        v_risultato.set_caption(file + " è stato importato solo in parte: correggere gli errori elencati");
    else
        v_risultato.set_caption(file + " non è stato importato: correggere gli errori elencati");
    v_esito.set_focus();
}

} // namespace zt
