#include "framework/GGPARAMETRI.h"

#include "framework/GGPARSEL.h"

namespace zt {

TPARAMETRI::TPARAMETRI() {
    toolbar.append_separator();
    toolbar.append(Row{tool_leggi_parsel, tool_salva_parsel, tool_filtro_sel});
    tool_leggi_parsel.set_enabled(false);
    tool_salva_parsel.set_enabled(false);
    statusbar.place(stato_testata, ProgressBar);
}

void TPARAMETRI::FormCreate() {
    TFORMBASE::FormCreate();
    // A run starts without the filters of an earlier one, which its print would show as its own.
    if (azzera_filtri)
        sessione.filtri = {};
    esiste_parsel = TPARSEL::esiste(sessione.utente_corrente, programma);
}

void TPARAMETRI::FormShow() {
    TFORMBASE::FormShow();
    tool_filtro_sel.set_down(false);
    tool_filtro_sel.set_visible(pannello_bottoni_presente && ARC.dit["richiesta_filtri"] != "no");
}

void TPARAMETRI::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (parte_attiva == "pannello_parametri" && key.take(Qt::Key_Return, ui::Ctrl)) {
        v_conferma.set_focus();
    } else if (pannello_bottoni_presente && (key.take(Qt::Key_Q, ui::Ctrl) || key.take(Qt::Key_F2, ui::Ctrl))) {
        tool_filtro_sel.set_down(!tool_filtro_sel.down());
        tool_filtro_selClick();
    }
}

void TPARAMETRI::pannello_parametriEnter() {
    parte_attiva = "pannello_parametri";
    tool_leggi_parsel.set_enabled(esiste_parsel);
    if (esiste_parsel && ARC.dit["filtri_automatici"] == "si" && !std::exchange(eseguito_parsel, true)) {
        TPARSEL::assegna(sessione.utente_corrente, programma, *this, true);
        visualizza_stampa_elabora();
    }
}

void TPARAMETRI::pannello_parametriExit() {
    if (controllo)
        esegui_controllo_campi();
    tool_leggi_parsel.set_enabled(false);
}

void TPARAMETRI::v_esciClick() {
    controllo = false;
    Close();
}

void TPARAMETRI::tool_leggi_parselClick() {
    TPARSEL::assegna(sessione.utente_corrente, programma, *this);
    visualizza_stampa_elabora();
}

void TPARAMETRI::tool_salva_parselClick() {
    TPARSEL::memorizza(sessione.utente_corrente, programma, *this);
    esiste_parsel = TPARSEL::esiste(sessione.utente_corrente, programma);
    // The values on screen are the ones just saved: nothing is to be restored over them.
    eseguito_parsel = true;
}

void TPARAMETRI::tool_filtro_selClick() {
    richiesta_filtri = !tool_filtro_sel.down();
}

void TPARAMETRI::avanza_progress_bar() {
    if (!ProgressBar.visible())
        ProgressBar.set_visible(true);
    ProgressBar.step();
}

void TPARAMETRI::azzera_progress_bar() {
    ProgressBar.set_position(0);
    ProgressBar.set_visible(false);
}

} // namespace zt
