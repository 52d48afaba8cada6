#pragma once

#include "framework/GGBASE.h"

namespace zt {

/// A small modal dialog with "Conferma" (also Ctrl+Enter) and "Annulla" (also Esc). It is no program: it has no row
/// of `prg`, no rights and no tool bar.
class TDIALOGO : public TBASE {
public:
    /// It was closed by "Conferma".
    bool confermato = false;

    ui::Button& v_conferma = add<ui::Button>(
        "v_conferma",
        {.caption = "Conferma", .icon = "check-lg", .primary = true, .on_click = [this] { v_confermaClick(); }});
    /// It takes no focus, so a field that holds nonsense cannot keep the user from leaving.
    ui::ToolButton& v_annulla =
        add<ui::ToolButton>("v_annulla", {.caption = "Annulla", .icon = "x-lg", .on_click = [this] { Close(); }});

protected:
    /// Gives the dialog its caption and its content, above the buttons.
    void imposta_dialogo(const QString& titolo, const ui::Layout& contenuto);

    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    /// Presses "Conferma" as the user would: the focused field is left first, and may refuse.
    void conferma();
    /// Sets `confermato` and closes. An override checks and stores first.
    virtual void v_confermaClick();
    /// Shows the error, puts the focus on the field and throws `Abort`.
    [[noreturn]] static void rifiuta(ui::Control& campo, const QString& errore);
};

/// A dialog for choosing a row, by Enter or a double click: once `confermato`, it is the grid's current one.
class TSCELTA : public TDIALOGO {
public:
    trzdbgrid_zt& v_lista = add<trzdbgrid_zt>("v_lista", {.hint = "[Invio=sceglie la riga] [Ctrl+F=ricerca]",
                                                          .rows = 10,
                                                          .on_double_click = [this] { v_confermaClick(); }});

protected:
    /// Gives the dialog its caption and the rows to choose from, with the first one current.
    void imposta_scelta(const QString& titolo, sql::Dataset& righe, std::vector<ui::GridColumn> colonne);
    /// In pixels at a menu scale (the user's `risoluzione_menu`) of 100 %. The window is made wide enough for them.
    void imposta_larghezze(std::initializer_list<int> larghezze);

    void FormKeyDown(ui::Key& key) override;
    /// Does nothing while there is no row.
    void v_confermaClick() override;
};

} // namespace zt
