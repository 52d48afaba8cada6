#pragma once

#include "framework/GGFORMBASE.h"
#include "production/evasione_ordine.h"

namespace zt {

/// Shows the component rows of an interactive unload, each with the quantity proposed, and lets the user change the
/// quantities to unload. False when the user may not run the program (EVAORDPINT): the caller then writes nothing.
bool modifica_quantita_materie_prime(std::vector<materia_prima>& materie_prime);

/// The dialog of modifica_quantita_materie_prime(): only `quantita` can be edited, rows are neither added nor
/// deleted, and closing keeps what was typed.
class TEVAORDPINT : public TFORMBASE {
public:
    TEVAORDPINT();

    /// In: the rows with their proposals; out: the quantities as left.
    std::vector<materia_prima> materie_prime;

private:
    /// One per component row; rows are added only while FormShow fills it.
    sql::MemoryTable righe;
    bool inserisci = false;
    trzdbgrid_zt& v_griglia;
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "conferma le quantità da scaricare [Ctrl+Invio]",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { Close(); }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    /// Posts a pending edit and gives the quantities back to `materie_prime`.
    bool FormCloseQuery() override;

    int colonna_quantita() const { return v_griglia.column_index("quantita"); }
    /// The cursor never stands left of the quantity.
    void v_grigliaColumnChange();
    /// Tab and Shift+Tab go from cell to cell, and leave the grid past its first and last.
    void v_grigliaKeyDown(ui::Key& key);
    void v_grigliaDrawCell(ui::GridCell& cella);
    void controlla_quantita(int colonna);
};

} // namespace zt
