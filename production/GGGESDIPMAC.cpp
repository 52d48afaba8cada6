#include "production/GGGESDIPMAC.h"

#include "core/lookup.h"
#include "core/sessione.h"

namespace zt {

ZT_REGISTER_FORM(TGESDIPMAC);

void TGESDIPMAC::FormCreate() {
    TFORMBASE::FormCreate();
    corpo.set_layout(Column{Row{v_dip_codice, v_cerca_dip, v_dip_descrizione},
                            Row{v_mac_codice, v_cerca_mac, v_mac_descrizione}, Stretch{}, Row{Stretch{}, v_conferma}});
}

void TGESDIPMAC::FormShow() {
    TFORMBASE::FormShow();
    // A terminal on the shop floor is worked by touch: larger, and taller for the keyboard of the system.
    if (sessione.layout_touch) {
        set_scale(1.5);
        for (ui::Control* controllo : components<ui::Control>())
            controllo->set_font_size(12);
    }
    set_window_size(720, sessione.layout_touch ? 720 : 300);
    v_dip_codice.set_text(dip_codice);
    v_mac_codice.set_text(mac_codice);
    tabella_controllo(dip, v_dip_codice);
    tabella_controllo(mac, v_mac_codice);
    v_mac_codice.set_read_only(!input);
    v_cerca_mac.set_enabled(input);
    v_dip_codice.set_focus();
}

void TGESDIPMAC::FormKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_Return, ui::Ctrl)) {
        v_confermaClick();
        return;
    }
    TFORMBASE::FormKeyDown(key);
}

void TGESDIPMAC::cerca(trzedit_zt& campo, const QString& tabella, const QString& lookup) {
    Variant codice = campo.text();
    lookup_archivio(ARC.arcdit, tabella, lookup, codice);
    campo.set_text(codice.text());
    campo.set_focus();
}

void TGESDIPMAC::v_confermaClick() {
    tabella_controllo(dip, v_dip_codice, {.blocco = true});
    tabella_controllo(mac, v_mac_codice, {.blocco = true});
    dip_codice = v_dip_codice.text();
    mac_codice = v_mac_codice.text();
    confermato = true;
    Close();
}

} // namespace zt
