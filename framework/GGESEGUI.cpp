#include "framework/GGESEGUI.h"

#include "core/finestre.h"

namespace zt {

void TESEGUI::v_confermaClick() {
    TELABORA::v_confermaClick();
    {
        const ui::WaitCursor attesa;
        esegui_elaborazione();
    }
    azzera_progress_bar();
    if (nascondi_griglia)
        return;

    auto risultato = crea_finestra<finestra_esegui>("VISESEGUI");
    if (!risultato)
        return;
    static_cast<opzioni_visualizzazione&>(*risultato) = *this;
    risultato->query = &query;
    risultato->programma_base = risultato->cod_programma = programma;
    risultato->descrizione_programma = "VISESEGUI " + caption();
    assegna_visualizzazione(*risultato);

    if (modale == "si")
        risultato.form->ShowModal();
    else
        ui::show_detached(std::move(risultato.form));
}

} // namespace zt
