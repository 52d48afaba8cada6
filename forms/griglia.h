#pragma once

#include "core/database.h"
#include "framework/controlli.h"

/// What the grids of the maintenance forms have in common.
namespace zt {

/// The titles of the sort column, of the second one, and of the rest.
inline constexpr QColor titolo_ordinamento(0, 255, 0), titolo_secondo_ordinamento(0, 255, 255),
    titolo_normale(255, 255, 0);

/// Colours the titles by their field's name, in any case.
void colora_titoli(ui::DataGrid& griglia, const QString& ordinamento, const QString& secondo = {});

/// For `on_draw_cell`: while the focus is elsewhere, keeps the current row marked; in lime during an insertion.
void evidenzia_riga_corrente(const ui::DataGrid& griglia, ui::GridCell& cella, bool in_inserimento);

/// Adds to the grid the columns that the program's row asks for (`query_righe_campi`, titled by
/// `query_righe_campo_01`), and gives `testo` with their select items and `query_righe_join`.
/// For `join_in_coda` see aggiungi_join().
QString aggiungi_colonne_programma(ui::DataGrid& griglia, sql::Record arc_prg, const QString& testo,
                                   bool join_in_coda = false);

/// How the prompt of a search takes dates and numbers.
enum class campo_ricerca { testo, del_tipo_della_colonna };

/// For `on_key_press`: when the character can begin a value of the current column, asks for the rest and moves to
/// the first row that has it. A text need only begin so, in any case.
void cerca_valore_digitato(ui::DataGrid& griglia, QChar carattere, campo_ricerca campo);
/// The same with any character, comparing the column as a text.
void cerca_testo_digitato(ui::DataGrid& griglia, QChar carattere);

} // namespace zt
