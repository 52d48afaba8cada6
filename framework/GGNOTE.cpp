#include "framework/GGNOTE.h"

namespace zt {

ZT_REGISTER_FORM(TNOTE);

void TNOTE::FormShow() {
    TDIALOGO::FormShow();
    imposta_dialogo(solo_lettura ? "Visualizzazione testo" : "Modifica testo", v_note);
    set_window_size(820, altezza > 0 ? altezza : 560);
    if (font > 0)
        v_note.set_font_size(font);
    v_note.set_text(note);
    v_note.set_read_only(solo_lettura);
    testo_iniziale = v_note.text();
    v_conferma.set_visible(!solo_lettura);
    v_annulla.set_caption(solo_lettura ? "Esci" : "Annulla");
}

void TNOTE::v_confermaClick() {
    if (v_note.text() != testo_iniziale)
        note = v_note.text();
    TDIALOGO::v_confermaClick();
}

bool TNOTE::FormCloseQuery() {
    if (!confermato && v_note.text() != testo_iniziale &&
        messaggio(msg::domanda, "il testo è stato modificato\rsi vogliono mantenere le modifiche?") == msg::si)
        note = v_note.text();
    return true;
}

} // namespace zt
