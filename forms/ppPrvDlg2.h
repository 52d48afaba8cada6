#pragma once

#include "framework/GGBASE.h"
#include "platform/report/page_viewer.h"
#include "platform/report/report.h"

namespace zt {

/// The window of every print to the screen. Linking it registers it as the engine's previewer.
class TPrintPreview2 : public TBASE {
public:
    /// Both must outlive the form, and the report's data must stay open.
    TPrintPreview2(report::Report& stampa, const report::Document& pagine) : stampa(stampa), pagine(pagine) {}

    report::PageViewer& viewer() const { return *v_pagine; }

private:
    report::Report& stampa;
    const report::Document& pagine;
    /// Pages are being produced for the printer.
    bool occupato = false;

    ui::ToolBar& toolbar = add<ui::ToolBar>("toolbar");
    ui::Host<report::PageViewer>& v_pagine = add<ui::Host<report::PageViewer>>("v_pagine");
    ui::ListBox& v_indice = add<ui::ListBox>("v_indice", {.hint = "indice", .on_change = [this] { v_indiceChange(); }});
    ui::StatusBar& FStatusBar = add<ui::StatusBar>("FStatusBar", {.panels = {24, 0}});
    trzedit_zt& v_pagina = add<trzedit_zt>("v_pagina", {.hint = "vai alla pagina", .width = 4, .max_length = 5});
    trzedit_zt& v_zoom = add<trzedit_zt>("v_zoom", {.hint = "ingrandimento", .width = 5, .max_length = 5});
    trzedit_zt& v_cerca = add<trzedit_zt>(
        "v_cerca",
        {.label = "cerca", .hint = "[Invio=successivo] [Maiusc+Invio=precedente]", .width = 28, .grows = false});
    ui::ToolButton& tool_cerca = add<ui::ToolButton>(
        "tool_cerca", {.icon = "search", .toggle = true, .on_click = [this] { tool_cercaClick(); }});
    std::vector<std::pair<ui::ToolButton*, report::Zoom>> tool_zoom;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    bool FormCloseQuery() override { return !occupato; }

    ui::ToolButton& aggiungi_strumento(const QString& nome, const ui::ToolButton::Options& opzioni);
    void componi_toolbar();
    void imposta_zoom_iniziale();
    void mostra_posizione();
    bool tasto_campi(ui::Key& key);
    void ingrandisciClick();
    void rimpicciolisciClick();
    void personalizzaClick();
    void tool_stampaClick();
    void tool_cercaClick();
    void v_indiceChange();
    void cerca(bool indietro);
};

} // namespace zt
