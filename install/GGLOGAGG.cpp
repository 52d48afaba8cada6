#include "install/GGLOGAGG.h"

#include <QImage>

namespace zt {

void TLOGAGG::FormCreate() {
    TDIALOGO::FormCreate();
    Image1.set_image(QImage(immagine));
    Image1.set_visible(!Image1.image().isNull());
    imposta_dialogo("LOGIN   versione " + accesso.versione,
                    Row{Image1, Column{v_utente, v_password, v_ricorda_utente}});
    content().set_hint("programma LOGIN : identificazione utente");
    v_conferma.set_caption("Accedi");
    v_conferma.set_hint("conferma dati utente e prosecuzione lavoro");
    v_annulla.set_caption("Esci");
    v_annulla.set_hint("uscita dal programma");
}

void TLOGAGG::FormKeyDown(ui::Key& key) {
    TDIALOGO::FormKeyDown(key);
    if (key.take(Qt::Key_Return))
        conferma();
}

void TLOGAGG::v_confermaClick() {
    if (!accesso.verifica_accesso(v_utente.text(), v_password.text())) {
        accesso.mostra_risposta();
        v_utente.set_focus();
        return;
    }
    TACCAGG::ricorda_ultimo_utente(v_ricorda_utente.checked());
    TDIALOGO::v_confermaClick();
}

} // namespace zt
