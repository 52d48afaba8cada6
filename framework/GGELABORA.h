#pragma once

#include "framework/GGPARAMETRI.h"

namespace zt {

/// The base of batch programs and selection dialogs. A program lays out `pannello_parametri`, and
/// `pannello_esposizione` if it has a page of results, and overrides v_confermaClick(), calling the inherited one
/// first.
class TELABORA : public TPARAMETRI {
protected:
    TELABORA();

    /// "Conferma" turns to the page of results. The window fits the page shown.
    bool tab_pagina2_abilitata = false;
    /// Raised by the program while its run is under way; and when the form may close all the same.
    bool flag_in_esecuzione = false, controllo_uscita = false;
    /// The calls of controllo_interrompi() since "Conferma".
    int visualizza_messaggio = 0;

    ui::Pages& tab_control = add<ui::Pages>("tab_control", {.tabs = false});
    ui::Page& tab_pagina1 = add<ui::Page>("tab_pagina1", {.pages = tab_control, .caption = "selezione"});
    ui::Page& tab_pagina2 = add<ui::Page>("tab_pagina2", {.pages = tab_control, .caption = "risultato"});
    /// The buttons under the parameters.
    ui::Panel& Panel4 =
        add<ui::Panel>("Panel4", {.on_enter = [this] { Panel4Enter(); }, .on_exit = [this] { Panel4Exit(); }});
    ui::Panel& pannello_esposizione = add<ui::Panel>("pannello_esposizione");

    void FormCreate() override;
    /// Esc on the page of results goes back to the parameters.
    void FormKeyDown(ui::Key& key) override;
    bool FormCloseQuery() override { return controlli_uscita(); }

    /// Whether the form may close.
    virtual bool controlli_uscita() { return !flag_in_esecuzione || controllo_uscita; }
    void v_confermaClick() override;
    virtual void Panel4Enter();
    virtual void Panel4Exit();

    /// Shows the parameters again, with the focus on the first.
    void torna_ai_parametri();
    /// Turns to the page, and fits the window to it when the form has a page of results.
    void mostra_pagina(ui::Page& pagina);
    /// Call it for each record of a run: steps the progress bar, and every 100 calls lets the windows repaint.
    void controllo_interrompi();
};

} // namespace zt
