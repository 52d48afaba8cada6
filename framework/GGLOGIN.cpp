#include "framework/GGLOGIN.h"

#include "core/versione.h"
#include "platform/io/paths.h"

#include <QImage>

namespace zt {

void TLOGIN::FormCreate() {
    TDIALOGO::FormCreate();
    const QImage immagine(io::resolve_path(installazione.bitmap_login));
    v_immagine.set_image(immagine);
    v_immagine.set_visible(!immagine.isNull());
    v_titolo.set_font_size(20);
    v_utente.set_grows(true);
    v_password.set_grows(true);
    imposta_dialogo(QString("LOGIN   versione ") + release_corrente,
                    Row{v_immagine, Column{v_titolo, v_utente, v_password, v_ricorda_utente}});
    v_conferma.set_caption("Accedi");
    v_annulla.set_caption("Esci");
}

void TLOGIN::FormShow() {
    TDIALOGO::FormShow();
    v_ricorda_utente.set_checked(installazione.ultimo_utente_login);
    if (v_utente.text().isEmpty())
        v_utente.set_text(TACCESSO::ultimo_utente());
    if (!v_utente.text().isEmpty())
        v_password.set_focus();
}

void TLOGIN::FormKeyDown(ui::Key& key) {
    TDIALOGO::FormKeyDown(key);
    if (!v_utente.focused() && key.take(Qt::Key_Return))
        conferma();
}

void TLOGIN::v_confermaClick() {
    const QString password = v_password.text();
    v_password.clear();
    if (!accesso.verifica_accesso(v_utente.text(), password))
        rifiuta(v_utente, accesso.risposta());
    accesso.ricorda_ultimo_utente(v_ricorda_utente.checked());
    TDIALOGO::v_confermaClick();
}

} // namespace zt
