#include "framework/GGPASSWD.h"

#include "core/credenziali.h"

namespace zt {

void TPASSWD::FormCreate() {
    TDIALOGO::FormCreate();
    imposta_dialogo("Accesso database", Column{v_avvertenza, v_utente, v_password});
}

void TPASSWD::FormShow() {
    v_avvertenza.set_caption(avvertenza);
    v_avvertenza.set_visible(!avvertenza.isEmpty());
    TDIALOGO::FormShow();
}

void TPASSWD::FormKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_F12, ui::Ctrl)) {
        v_utente.set_text(utente_database_predefinito());
        v_password.set_text(password_database_predefinita());
        TDIALOGO::v_confermaClick();
    }
    TDIALOGO::FormKeyDown(key);
}

void TPASSWD::v_confermaClick() {
    if (v_utente.text().isEmpty() || v_password.text().isEmpty())
        rifiuta(v_utente, "valori obbligatori");
    TDIALOGO::v_confermaClick();
}

} // namespace zt
