#include "framework/GGELABORA.h"

#include <QWidget>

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
    mostra_pagina(tab_pagina1);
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
        mostra_pagina(tab_pagina1);
        azzera_progress_bar();
    }
}

void TELABORA::mostra_pagina(ui::Page& pagina) {
    tab_control.set_active_page(pagina);
    if (!tab_pagina2_abilitata)
        return;
    // A page that is not shown takes no room, so that the window is not as large as the largest page. Qt learns of
    // the change from each widget between the page and the window, which would otherwise wait for the event loop.
    for (ui::Page* pagina_form : {&tab_pagina1, &tab_pagina2}) {
        const QSizePolicy::Policy misura = pagina_form == &pagina ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        pagina_form->widget().setSizePolicy(misura, misura);
    }
    for (QWidget* contenitore = pagina.widget().parentWidget(); contenitore; contenitore = contenitore->parentWidget())
        contenitore->updateGeometry();
    fit_window();
}

void TELABORA::v_confermaClick() {
    visualizza_messaggio = 0;
    azzera_progress_bar();
    if (!tab_pagina2_abilitata)
        return;
    pannello_esposizione.set_enabled(true);
    mostra_pagina(tab_pagina2);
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
