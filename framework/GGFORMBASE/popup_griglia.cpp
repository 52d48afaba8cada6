// The menu of the data grids.

#include "framework/GGFORMBASE.h"

#include "core/controlli.h"
#include "core/excel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace zt {
namespace {

std::vector<int> colonne_visibili(const ui::DataGrid& griglia) {
    std::vector<int> colonne;
    for (int indice = 0; indice < griglia.column_count(); ++indice)
        if (griglia.column(indice).visible && griglia.dataset()->has_field(griglia.column(indice).field))
            colonne.push_back(indice);
    return colonne;
}

QString titolo_di(const ui::GridColumn& colonna) {
    return colonna.title.isEmpty() ? colonna.field : colonna.title;
}

/// The file written; empty when the user chose none.
QString esporta(ui::DataGrid& griglia, const QString& nome) {
    opzioni_esportazione opzioni;
    for (const int indice : colonne_visibili(griglia))
        opzioni.griglia.push_back({griglia.column(indice).field, titolo_di(griglia.column(indice))});
    return esporta_xls(*griglia.dataset(), nome, opzioni);
}

void adatta_larghezze(ui::DataGrid& griglia) {
    constexpr int righe_misurate = 1000;
    constexpr int caratteri_massimi = 60;
    const QFontMetrics misure = griglia.widget().fontMetrics();
    const int righe = std::min(griglia.dataset()->record_count(), righe_misurate);
    for (const int indice : colonne_visibili(griglia)) {
        int larghezza = misure.horizontalAdvance(titolo_di(griglia.column(indice)));
        for (int riga = 0; riga < righe; ++riga)
            larghezza =
                std::max(larghezza, misure.horizontalAdvance(griglia.cell_text(riga, indice).left(caratteri_massimi)));
        griglia.set_column_width(indice, larghezza + 3 * misure.averageCharWidth());
    }
}

void copia_cella(ui::DataGrid& griglia) {
    if (!griglia.dataset()->empty() && griglia.selected_column() >= 0)
        QGuiApplication::clipboard()->setText(
            griglia.cell_text(griglia.dataset()->position(), griglia.selected_column()));
}

void mostra_sql(ui::DataGrid& griglia) {
    if (const auto* interrogazione = dynamic_cast<const sql::Query*>(griglia.dataset()))
        edit_note(interrogazione->sql(), false);
    else
        messaggio(msg::informazione, "la griglia non deriva da una query");
}

} // namespace

void TFORMBASE::componi_popup_griglia() {
    const auto voce = [this](const QString& testo, const QString& icona, std::function<void(ui::DataGrid&)> azione) {
        const auto esegui = [this, azione = std::move(azione)] {
            for (ui::DataGrid* griglia : components<ui::DataGrid>())
                if (griglia == popup_griglia.popup_control() && griglia->dataset() && griglia->dataset()->is_open())
                    azione(*griglia);
        };
        popup_griglia.add_item(testo, esegui, icona);
    };
    voce("Esportazione dati in formato Excel", "file-earmark-spreadsheet", [this](ui::DataGrid& griglia) {
        if (const QString file = esporta(griglia, programma.toLower()); !file.isEmpty())
            mostra_file_scritto(file);
    });
    voce("Adatta la larghezza delle colonne", "layout-three-columns", adatta_larghezze);
    voce("Copia il valore della cella", "clipboard", copia_cella);
    voce("Sintassi SQL", "code-slash", mostra_sql);
}

} // namespace zt
