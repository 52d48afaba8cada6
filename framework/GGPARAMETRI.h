#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// What batch and print programs share: a panel of parameters that can be saved and restored, "Conferma" and "Esci",
/// the switch of the selection dialogs and a progress bar. It places its tools and the bar; the rest is laid out by
/// the class that derives from it.
class TPARAMETRI : public TFORMBASE {
public:
    ui::Panel& pannello_parametri =
        add<ui::Panel>("pannello_parametri", {.on_enter = [this] { pannello_parametriEnter(); },
                                              .on_exit = [this] { pannello_parametriExit(); }});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "esegue l'elaborazione",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});
    ui::Button& v_esci = add<ui::Button>(
        "v_esci", {.caption = "Esci", .hint = "chiude il programma [Esc]", .icon = "x-lg", .on_click = [this] {
                       v_esciClick();
                   }});

protected:
    TPARAMETRI();

    /// FormCreate clears the login's filter descriptions. The selection dialogs lower it: they run inside the
    /// selection of the program that opened them.
    bool azzera_filtri = true;
    /// The user may restore a saved set of parameters; one was restored automatically.
    bool esiste_parsel = false, eseguito_parsel = false;

    ui::ToolButton& tool_leggi_parsel =
        strumento("tool_leggi_parsel", "bookmark-check", "assegna i parametri di elaborazione memorizzati",
                  [this] { tool_leggi_parselClick(); });
    /// The derived class enables it while the focus is among its buttons.
    ui::ToolButton& tool_salva_parsel =
        strumento("tool_salva_parsel", "bookmark-plus", "memorizza i parametri di elaborazione",
                  [this] { tool_salva_parselClick(); });
    ui::ToolButton& tool_filtro_sel =
        add<ui::ToolButton>("tool_filtro_sel", {.hint = "abilita/disabilita richiesta filtri SEL... [Ctrl+Q]",
                                                .icon = "funnel",
                                                .toggle = true,
                                                .on_click = [this] { tool_filtro_selClick(); }});
    /// In the status bar, and hidden until avanza_progress_bar() or the form shows it.
    ui::ProgressBar& ProgressBar = add<ui::ProgressBar>("ProgressBar", {.visible = false});

    void FormCreate() override;
    /// Shows `tool_filtro_sel` on a form with a button panel, unless the company's `richiesta_filtri` is "no".
    void FormShow() override;
    /// Ctrl+Enter goes from the parameters to "Conferma"; Ctrl+Q and Ctrl+F2 toggle `tool_filtro_sel`.
    void FormKeyDown(ui::Key& key) override;

    /// Offers the saved parameters. With the company's `filtri_automatici` it restores them the first time, asking
    /// which set only when there are several.
    virtual void pannello_parametriEnter();
    /// Runs controllo_campi(), while `controllo` is true.
    virtual void pannello_parametriExit();
    virtual void v_confermaClick() = 0;
    /// Clears `controllo` and closes.
    virtual void v_esciClick();
    virtual void tool_leggi_parselClick();
    virtual void tool_salva_parselClick();
    /// `richiesta_filtri` is false while the tool is down.
    virtual void tool_filtro_selClick();

    void avanza_progress_bar();
    void azzera_progress_bar();
};

} // namespace zt
