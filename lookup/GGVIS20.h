#pragma once

#include "lookup/GGVISBASE.h"
#include "platform/grid/rich_grid.h"

namespace zt {

/// The lookup of the companies whose `nuovo_vis` is "si". It reads the rows once, at the first filter when it opens
/// filtered, and then filters, sorts and groups them in its grid. `esegui_lookup` opens it as `TVIS20INH`.
class TVIS20 : public TVISBASE {
public:
    grid::RichGrid& cx_griglia = add<grid::RichGrid>(
        "cx_griglia",
        {.hint =
             "clicca l'intestazione di una colonna per ordinare - shift + click per ordinamento multiplo - ctrl + click per rimuovere dall'ordinamento ",
         .dataset = &query,
         .filter_row_hint = "filtro per colonna [F2 = iniziale][F3 = finale][F4 = completo][INVIO = esatto]",
         .on_enter = [this] { statusbar.set_text(0, aiuto_griglia); },
         .on_choose = [this] { assegna_scelta(); },
         .on_filter_change = [this] { cx_griglia_tabellaDataControllerFilterChanged(); }});

protected:
    void FormCreate() override;
    void FormKeyDown(ui::Key& key) override;
    void apri_definizione() override;

private:
    // finestra.cpp
    void disponi_controlli();
    void valore_iniziale();
    void imposta_opzioni_filtro();
    void apri_lookup(bool prima_apertura);
    void leggi_righe();
    void riapri_lookup();
    void applica_layout();
    /// The search column while it is shown, else the first.
    QString colonna_ricerca() const;
    void applica_filtro_iniziale();
    void filtro_globale();
    void annulla_filtro();
    void assegna_scelta();
    void cx_griglia_tabellaDataControllerFilterChanged();
    void cx_griglia_tabellaKeyDown(ui::Key& key);
    void cx_griglia_tabellaKeyPress(QChar& carattere);
    void v_filtroKeyDown(ui::Key& key);
    void elenca_ordinamento();

    // impostazioni.cpp
    void salva_definizione_utente();
    QString file_filtro() const;
    void salva_filtro_griglia();
    void carica_filtro_griglia();
    void gestione_colonne();
    void esporta_griglia(const QString& estensione);

    /// The caption of the search column.
    QString ex_colonna_ricerca;
    /// The definition's fixed filter and the caller's.
    QString filtro_extra;
    /// The query was opened for its columns alone.
    bool righe_da_leggere = false;

    ui::ToolButton& bottone(QString nome, QString caption, QString icona, QString hint, ui::Handler on_click);

    ui::Panel& Panel1 = add<ui::Panel>("Panel1");
    ui::GroupBox& gruppo_filtro_globale = add<ui::GroupBox>("gruppo_filtro_globale", {.caption = "filtro globale"});
    ui::Edit& v_filtro = add<ui::Edit>("v_filtro");
    ui::ToolButton& v_cerca =
        bottone("v_cerca", "cerca", "search", "cerca il testo in tutte le colonne", [this] { filtro_globale(); });
    ui::CheckBox& v_maiuscolo_minuscolo =
        add<ui::CheckBox>("v_maiuscolo_minuscolo",
                          {.caption = "differenzia MAIUSCOLO da minuscolo", .tab_stop = false, .on_click = [this] {
                               cx_griglia.set_case_sensitive(v_maiuscolo_minuscolo.checked());
                           }});
    ui::CheckBox& v_esercizio_fiscale = add<ui::CheckBox>(
        "v_esercizio_fiscale", {.caption = "solo esercizio attivo", .enabled = false, .tab_stop = false});
    ui::CheckBox& v_obsoleti =
        add<ui::CheckBox>("v_obsoleti", {.caption = "anche obsoleti", .enabled = false, .tab_stop = false});
    ui::CheckBox& v_filtro_apertura =
        add<ui::CheckBox>("v_filtro_apertura", {.caption = "filtra in apertura", .tab_stop = false});

    ui::GroupBox& gruppo_filtro = add<ui::GroupBox>("gruppo_filtro", {.caption = "filtro"});
    ui::ToolButton& v_reset_filtro = bottone("v_reset_filtro", "reset filtro [F6]", "x-lg",
                                             "toglie tutti i filtri della griglia", [this] { annulla_filtro(); });
    ui::ToolButton& v_salva_filtro = bottone("v_salva_filtro", "salva filtro attuale", "save",
                                             "salva il filtro attuale per renderlo disponibile al prossimo accesso",
                                             [this] { salva_filtro_griglia(); });
    ui::ToolButton& v_carica_filtro = bottone("v_carica_filtro", "carica filtro salvato", "folder2-open",
                                              "carica il filtro salvato", [this] { carica_filtro_griglia(); });
    ui::Label& lbl_filtro_extra = add<ui::Label>("lbl_filtro_extra", {.caption = "filtri in vigore"});
    ui::Memo& v_filtro_impostato = add<ui::Memo>("v_filtro_impostato", {.read_only = true, .tab_stop = false});

    ui::GroupBox& gruppo_layout = add<ui::GroupBox>("gruppo_layout", {.caption = "visualizzazione"});
    ui::ToolButton& v_campi = bottone("v_campi", "gestione colonne", "layout-three-columns",
                                      "definizione dei campi da visualizzare", [this] { gestione_colonne(); });
    ui::ToolButton& v_salva_layout =
        bottone("v_salva_layout", "salva impostazione attiva", "save",
                "salva la vista e le impostazioni attive per riproporla all'accesso successivo",
                [this] { salva_definizione_utente(); });
    ui::ToolButton& v_ordinamento =
        bottone("v_ordinamento", "ordinamento", "sort-down-alt", "elenca le colonne dell'ordinamento",
                [this] { mnu_ordinamento.popup(v_ordinamento); });
    ui::ToolButton& v_annulla_ordinamento = bottone("v_annulla_ordinamento", "X", {}, "annulla l'ordinamento", [this] {
        cx_griglia.rearrange([](grid::Arrangement& disposizione) { disposizione.sorting.clear(); });
    });

    ui::Menu& mnu_ordinamento = add<ui::Menu>("mnu_ordinamento", {.on_popup = [this] { elenca_ordinamento(); }});
    ui::Menu& popup_griglia = add<ui::Menu>("popup_griglia");
};

class TVIS20INH : public TVIS20 {};

} // namespace zt
