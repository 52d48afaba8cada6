#include "framework/GGELABORA.h"

namespace zt {

TELABORA::TELABORA() {
    Panel4.set_layout(Row{Stretch{}, v_conferma, v_esci});
    tab_pagina1.set_layout(Column{Grow(pannello_parametri), Panel4});
    tab_pagina2.set_layout(Grow(pannello_esposizione));
    corpo.set_layout(Grow(tab_control));
}

void TELABORA::FormCreate() {
    if (tipo_programma.isEmpty())
        tipo_programma = "elabora";
    TPARAMETRI::FormCreate();
    tab_control.set_active_page(tab_pagina1);
    pannello_esposizione.set_enabled(false);
}

void TELABORA::FormKeyDown(ui::Key& key) {
    if (tab_control.active_page() == &tab_pagina2 && key.take(Qt::Key_Escape))
        torna_ai_parametri();
    else
        TPARAMETRI::FormKeyDown(key);
}

void TELABORA::torna_ai_parametri() {
    if (!pannello_parametri.set_focus() && !pannello_parametri.first_focusable())
        v_conferma.set_focus();
    if (const ui::Control* attivo = active_control(); !attivo || !attivo->is_within(tab_pagina2)) {
        tab_control.set_active_page(tab_pagina1);
        azzera_progress_bar();
    }
}

void TELABORA::v_confermaClick() {
    visualizza_messaggio = 0;
    azzera_progress_bar();
    if (!tab_pagina2_abilitata)
        return;
    set_maximized(true);
    pannello_esposizione.set_enabled(true);
    tab_control.set_active_page(tab_pagina2);
    pannello_esposizione.set_focus();
}

void TELABORA::Panel4Enter() {
    parte_attiva.clear();
    tool_salva_parsel.set_enabled(true);
}

void TELABORA::Panel4Exit() {
    tool_salva_parsel.set_enabled(false);
}

void TELABORA::controllo_interrompi() {
    avanza_progress_bar();
    if (++visualizza_messaggio % 100 == 0)
        ui::repaint_windows();
}

} // namespace zt
