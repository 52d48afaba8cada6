#pragma once

#include "lookup/GGVISARCFI.h"
#include "lookup/GGVISBASE.h"
#include "platform/grid/rich_grid.h"

namespace zt {

/// The classic lookup. A standard definition is run again by the server at every change of filter or order; a custom
/// query runs as written, in a rich grid. `esegui_lookup` opens it as `TVISINH`.
class TVIS : public TVISBASE {
public:
    trzdbgrid_zt& v_griglia = add<trzdbgrid_zt>("v_griglia");
    grid::RichGrid& cx_griglia =
        add<grid::RichGrid>("cx_griglia", {.filter_row_hint = "clicca per filtrare",
                                           .find_hint = "[Ctrl+F=attiva ricerca]  ---  digita valore ricerca + [Invio]",
                                           .title_color = Qt::cyan,
                                           .visible = false,
                                           .on_choose = [this] { scegli(); }});

protected:
    void FormCreate() override;
    void FormKeyDown(ui::Key& key) override;
    void apri_definizione() override;

private:
    // finestra.cpp
    void disponi_controlli();
    void collega_griglia();
    void v_grigliaKeyDown(ui::Key& key);
    void premuto_esc();
    void assegna_risultato();
    void scegli();
    void apri_programma_gestione();

    // griglia.cpp: the rows of a standard definition.
    void apri_standard();
    void leggi_colonne();
    void colora_titoli();
    QString filtro_extra_attivo() const;
    QString componi_sql() const;
    void aggiorna_griglia();
    /// The fixed, caller's and multiple filters, in words.
    void mostra_filtri_in_vigore();
    void aggiorna_e_attiva_griglia();
    void posiziona();
    void assegna_ordinamento(const QString& colonna);
    void cambia_colonna_ordinamento(int indice);
    void v_grigliaTitleClick(int indice);

    // filtri.cpp
    void collega_filtri();
    bool assegna_valore_iniziale();
    bool ricorda_filtro();
    void memorizza_filtro();
    QString riempi_codice_numerico(const QString& testo) const;
    void imposta_tipo_filtro(const QString& tipo);
    void applica_tipo_filtro(const QString& tipo);
    void filtra_su_riga_corrente(const QString& tipo);
    void mostra_tipo_filtro();
    void digita_filtro(QChar& carattere);
    void gruppo_filtroExit();
    void carica_campi_filtro_extra();
    void azzera_filtro_extra();
    void abilita_valore_filtro_extra();
    tipo_campo tipo_campo_filtro_extra() const;
    QString condizione_filtro_extra() const;
    void v_abilita_filtro_multiploClick();
    void v_disabilita_filtro_multiploClick();

    // impostazioni.cpp: the user's own layout.
    QList<int> larghezze_a_video() const;
    void v_layoutClick();
    void v_salva_layoutClick();
    QString tipo_filtro_da_salvare() const;
    void salva_larghezza_colonne();

    // personalizzata.cpp: custom queries.
    void apri_personalizzata();
    void esegui_query_personalizzata();
    void imposta_colonne_query_personalizzata();
    void v_bottone_personalizzatoClick();

    bool personalizzata = false;
    /// The custom query, with the caller's filters in place.
    QString testo_sql;

    /// The caption of the column that sorts and is searched, and its kind.
    QString colonna_ordinamento;
    tipo_campo tipo_campo_codice = tipo_campo::alfa;
    QString order_sql;
    QString order_by = "asc";
    QString campo_ordinamento_secondario;

    QString tipo_like;
    /// The filter of `v_filtro`. It stays on the column it was made for until the filter is set again.
    QString where_sql;
    /// What the grid is positioned on, when the kind is "no filtro".
    QString valore_locate;
    /// The definition's fixed filter and the caller's.
    QString filtro_extra;
    QString filtro_multiplo;
    /// The same two in words, as the window shows them.
    QString parole_filtro_extra;
    QString parole_filtro_multiplo;
    ui::FormPtr<TVISARCFI> pr_visarcfi;

    /// The kinds of filter with their keys and buttons.
    struct bottone_filtro {
        const QString& tipo;
        Qt::Key tasto;
        ui::ToolButton& bottone;
    };
    bottone_filtro crea_bottone_filtro(const QString& tipo, Qt::Key tasto);
    const std::array<bottone_filtro, 4> bottoni_filtro{
        crea_bottone_filtro(tipo_filtro::iniziale, Qt::Key_F2), crea_bottone_filtro(tipo_filtro::finale, Qt::Key_F3),
        crea_bottone_filtro(tipo_filtro::completo, Qt::Key_F4), crea_bottone_filtro(tipo_filtro::nessuno, Qt::Key_F6)};
    /// Those that filter on the current row's value.
    bottone_filtro crea_bottone_riga(const QString& tipo, Qt::Key tasto);
    const std::array<bottone_filtro, 3> bottoni_riga{crea_bottone_riga(tipo_filtro::iniziale, Qt::Key_F7),
                                                     crea_bottone_riga(tipo_filtro::finale, Qt::Key_F8),
                                                     crea_bottone_riga(tipo_filtro::completo, Qt::Key_F9)};

    ui::Panel& Panel1 = add<ui::Panel>("Panel1");
    ui::GroupBox& gruppo_filtro = add<ui::GroupBox>("gruppo_filtro", {.caption = "filtro su campo ordinamento"});
    ui::Edit& v_filtro = add<ui::Edit>("v_filtro");
    ui::CheckBox& v_data_nulla = add<ui::CheckBox>("v_data_nulla", {.caption = "data nulla", .tab_stop = false});
    ui::CheckBox& v_maiuscolo_minuscolo =
        add<ui::CheckBox>("v_maiuscolo_minuscolo", {.caption = "maiuscolo minuscolo", .enabled = false});
    ui::CheckBox& v_tutte_colonne =
        add<ui::CheckBox>("v_tutte_colonne", {.caption = "tutte le colonne", .enabled = false});

    ui::GroupBox& gruppo_filtro_extra =
        add<ui::GroupBox>("gruppo_filtro_extra", {.caption = "filtro extra", .enabled = false});
    trzcombobox_zt& v_campo_filtro_extra =
        add<trzcombobox_zt>("v_campo_filtro_extra", {.width = 18, .tab_stop = false});
    ui::Edit& v_valore_filtro_extra = add<ui::Edit>("v_valore_filtro_extra", {.enabled = false});

    ui::CheckBox& v_esercizio_fiscale = add<ui::CheckBox>(
        "v_esercizio_fiscale", {.caption = "solo esercizio attivo", .enabled = false, .tab_stop = false});
    ui::CheckBox& v_obsoleti =
        add<ui::CheckBox>("v_obsoleti", {.caption = "anche obsoleti", .enabled = false, .tab_stop = false});
    ui::CheckBox& v_filtro_fisso =
        add<ui::CheckBox>("v_filtro_fisso", {.caption = "filtro fisso", .enabled = false, .tab_stop = false});

    ui::Button& v_abilita_filtro_multiplo = add<ui::Button>(
        "v_abilita_filtro_multiplo", {.caption = "definisci", .icon = "funnel", .tab_stop = false, .on_click = [this] {
                                          v_abilita_filtro_multiploClick();
                                      }});
    ui::Button& v_disabilita_filtro_multiplo = add<ui::Button>(
        "v_disabilita_filtro_multiplo",
        {.caption = "disabilita", .icon = "x-lg", .enabled = false, .tab_stop = false, .on_click = [this] {
             v_disabilita_filtro_multiploClick();
         }});
    ui::Button& v_layout = add<ui::Button>(
        "v_layout", {.caption = "definisci", .icon = "layout-three-columns", .tab_stop = false, .on_click = [this] {
                         v_layoutClick();
                     }});
    ui::Button& v_salva_layout = add<ui::Button>(
        "v_salva_layout",
        {.caption = "salva", .icon = "save", .tab_stop = false, .on_click = [this] { v_salva_layoutClick(); }});
    ui::ToolButton& v_f5 =
        add<ui::ToolButton>("v_f5", {.caption = "gestione [F5]",
                                     .hint = "apre il programma di gestione dell'archivio sulla riga corrente"});
    ui::Memo& v_filtro_impostato = add<ui::Memo>("v_filtro_impostato", {.read_only = true, .tab_stop = false});

    ui::Panel& pannello_personalizzato = add<ui::Panel>("pannello_personalizzato", {.visible = false});
    ui::Edit& v_filtro_personalizzato = add<ui::Edit>(
        "v_filtro_personalizzato", {.label = "valore filtro", .on_exit = [this] { esegui_query_personalizzata(); }});
    ui::Label& v_numero_record = add<ui::Label>("v_numero_record");
    ui::ToolButton& v_bottone_personalizzato = add<ui::ToolButton>(
        "v_bottone_personalizzato", {.caption = "modifica query", .icon = "pencil-square", .on_click = [this] {
                                         v_bottone_personalizzatoClick();
                                     }});

    ui::Menu& Popup_griglia = add<ui::Menu>("Popup_griglia");
};

class TVISINH : public TVIS {};

} // namespace zt
