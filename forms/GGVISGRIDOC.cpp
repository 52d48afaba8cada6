#include "forms/GGVISGRIDOC.h"

#include <QWidget>

namespace zt {

void TVISGRIDOC::FormShow() {
    TBASE::FormShow();
    set_caption("VISGRIDOC Visualizazione dati griglia");
    std::vector<ui::GridColumn> colonne;
    colonne.reserve(griglia.column_count());
    for (int indice = 0; indice < griglia.column_count(); ++indice)
        colonne.push_back(griglia.column(indice));
    v_griglia.set_columns(std::move(colonne));
    v_griglia.set_dataset(griglia.dataset());
    v_griglia.set_bold(griglia.widget().font().bold());
    for (int indice = 0; indice < griglia.column_count(); ++indice)
        if (griglia.column(indice).visible)
            v_griglia.set_column_width(indice, griglia.column_width(indice));
    set_layout(v_griglia);
    set_maximized(true);
}

void TVISGRIDOC::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    chiudi_con_esc(key);
}

} // namespace zt
