#include "production/GGGESDIPTEMP.h"

#include "core/sessione.h"
#include "production/avanzamento_fasi.h"

namespace zt {

ZT_REGISTER_FORM(TGESDIPTEMP);

void TGESDIPTEMP::FormCreate() {
    TFORMBASE::FormCreate();
    for (trznumericedit_zt* tempo : {&v_consuntivo, &v_tempo_unitario, &v_numero_pezzi})
        tempo->set_decimals(sessione.decimali_max_quantita);
    corpo.set_layout(
        Column{v_unita, v_consuntivo, v_tempo_unitario, v_numero_pezzi, Stretch{}, Row{Stretch{}, v_conferma}});
}

void TGESDIPTEMP::FormShow() {
    TFORMBASE::FormShow();
    if (sessione.layout_touch) {
        set_scale(1.5);
        for (ui::Control* controllo : components<ui::Control>())
            controllo->set_font_size(12);
    }
    set_window_size(560, sessione.layout_touch ? 680 : 260);
    v_unita.set_caption("rilevazione in " + specifica_tum);
    v_numero_pezzi.set_value(numero_pezzi);
    v_consuntivo.set_value(tempo_totale);
    v_tempo_unitario.set_value(tempo_unitario);
    unitario_mostrato = tempo_unitario;
    // A total already measured stands; only a proposal per piece may be worked on.
    v_tempo_unitario.set_read_only(tempo_totale != 0 || variazione_tempi_lavorazione == "no");
    v_consuntivo.set_read_only(variazione_tempi_lavorazione == "no");
    if (tempo_unitario != 0)
        v_consuntivo.set_value(tempo_unitario * numero_pezzi);
    v_consuntivo.set_focus();
}

void TGESDIPTEMP::FormKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_F10)) {
        for (trznumericedit_zt* tempo : {&v_consuntivo, &v_tempo_unitario})
            if (tempo->focused() && !tempo->read_only()) {
                tempo->set_value(sessantesimi_in_centesimi(tempo->number()));
                focus_next();
                break;
            }
        return;
    }
    if (key.take(Qt::Key_Return, ui::Ctrl)) {
        v_confermaClick();
        return;
    }
    if (key.take(Qt::Key_Escape)) {
        v_confermaClick();
        return;
    }
    TFORMBASE::FormKeyDown(key);
}

void TGESDIPTEMP::ricalcola_totale() {
    const double unitario = v_tempo_unitario.number();
    if (unitario != 0 && unitario != unitario_mostrato)
        v_consuntivo.set_value(unitario * v_numero_pezzi.number());
    unitario_mostrato = unitario;
}

void TGESDIPTEMP::v_confermaClick() {
    if (v_tempo_unitario.focused())
        ricalcola_totale();
    tempo_totale = v_consuntivo.number();
    tempo_unitario = v_tempo_unitario.number();
    Close();
}

} // namespace zt
