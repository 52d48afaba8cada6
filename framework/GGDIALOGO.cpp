#include "framework/GGDIALOGO.h"

#include <QWidget>

namespace zt {
namespace {

/// In pixels: room for the caption.
constexpr int larghezza_minima = 380;

} // namespace

void TDIALOGO::imposta_dialogo(const QString& titolo, const ui::Layout& contenuto) {
    set_caption(titolo);
    window().setMinimumWidth(larghezza_minima);
    set_layout(Column{contenuto, Row{Stretch{}, v_conferma, v_annulla}});
}

void TDIALOGO::FormShow() {
    TBASE::FormShow();
    confermato = false;
}

void TDIALOGO::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    chiudi_con_esc(key);
    if (key.take(Qt::Key_Return, ui::Ctrl))
        conferma();
}

void TDIALOGO::conferma() {
    if (v_conferma.focused() || v_conferma.set_focus())
        v_conferma.click();
}

void TDIALOGO::v_confermaClick() {
    confermato = true;
    Close();
}

void TDIALOGO::rifiuta(ui::Control& campo, const QString& errore) {
    messaggio(msg::errore, errore);
    campo.set_focus();
    throw Abort{};
}

void TSCELTA::imposta_scelta(const QString& titolo, sql::Dataset& righe, std::vector<ui::GridColumn> colonne) {
    v_lista.set_columns(std::move(colonne));
    v_lista.set_dataset(&righe);
    righe.first();
    imposta_dialogo(titolo, v_lista);
}

void TSCELTA::imposta_larghezze(std::initializer_list<int> larghezze) {
    const int percentuale = ARC.utn["risoluzione_menu"].text().remove('%').toInt();
    int colonna = 0;
    int totale = 0;
    for (const int larghezza : larghezze) {
        const int pixel = percentuale > 0 ? larghezza * percentuale / 100 : larghezza;
        v_lista.set_column_width(colonna++, pixel);
        totale += pixel;
    }
    set_window_size(totale + 40, 360);
}

void TSCELTA::FormKeyDown(ui::Key& key) {
    TDIALOGO::FormKeyDown(key);
    if (v_lista.focused() && key.take(Qt::Key_Return))
        v_confermaClick();
}

void TSCELTA::v_confermaClick() {
    if (v_lista.dataset() && !v_lista.dataset()->empty())
        TDIALOGO::v_confermaClick();
}

} // namespace zt
