#pragma once

#include "framework/GGBASE.h"
#include "framework/barra_programmi.h"

#include <QToolBar>
#include <QTreeWidget>

namespace zt {

/// The main window: the menu of programs, a search over it, and the bar of those that are open.
class TMENUGG : public TBASE, public barra_programmi {
public:
    /// Opened as soon as the window has appeared.
    QString programma_iniziale;

    void taskbar_aggiungi_programma(const QString& nome_programma, const QString& descrizione_programma,
                                    ui::Form& form) override;
    void taskbar_attivazione(const ui::Form& form, bool attivazione) override;
    void taskbar_rimuovi_programma(const ui::Form& form) override;

private:
    static constexpr std::size_t bottoni_massimi = 21;

    ui::Label& v_ditta = add<ui::Label>("v_ditta", {.bold = true});
    ui::ToolButton& tool_ditta = add<ui::ToolButton>("tool_ditta", {.caption = "Ditta ed esercizio",
                                                                    .hint = "cambia ditta o esercizio [Ctrl+D]",
                                                                    .icon = "building",
                                                                    .on_click = [this] { cambia_ditta(); }});
    ui::ToolButton& tool_programma = add<ui::ToolButton>(
        "tool_programma",
        {.caption = "Esegui", .hint = "esegue un programma dal codice [Ctrl+F12]", .icon = "play", .on_click = [] {
             call_programma_f12();
         }});
    ui::ToolButton& tool_messaggi = add<ui::ToolButton>("tool_messaggi", {.caption = "Messaggi",
                                                                          .hint = "messaggi interni [Ctrl+M]",
                                                                          .icon = "chat-left-text",
                                                                          .on_click = [this] { apri_messaggi(); }});
    trzedit_zt& v_cerca = add<trzedit_zt>("v_cerca", {.grows = true, .on_change = [this] { filtra_menu(); }});
    /// Shown instead of the menu when the search finds nothing.
    ui::Label& v_nessun_programma =
        add<ui::Label>("v_nessun_programma", {.caption = "nessun programma trovato", .visible = false});
    ui::Host<QTreeWidget>& v_menu = add<ui::Host<QTreeWidget>>("v_menu");
    ui::Host<QToolBar>& v_taskbar = add<ui::Host<QToolBar>>("v_taskbar", {.takes_focus = false, .visible = false});
    ui::StatusBar& statusbar = add<ui::StatusBar>("statusbar", {.panels = {0, 44}});

    std::map<const ui::Form*, QAction*> bottoni;

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormKeyDown(ui::Key& key) override;
    bool FormCloseQuery() override;

    void mostra_sessione();
    void mostra_messaggi_da_leggere();
    void filtra_menu();
    /// Runs the current program, with the search emptied for the next one.
    void esegui_voce();
    void cambia_ditta();
    void apri_messaggi();
    std::vector<ui::Form*> programmi_aperti() const;
};

} // namespace zt
