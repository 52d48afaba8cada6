#pragma once

#include "core/chiamanti.h"
#include "framework/GGBASE.h"
#include "framework/GGESEGUI.h"
#include "platform/grid/rich_grid.h"
#include "platform/ui/timer.h"
#include "results/finestra_evasione.h"

namespace zt {

/// A query program's statement with the installation's extra select items and joins (the `campi_sit` and `join_sit`
/// of its `pgp` row) put in each part of a "union all": the items before the part's last "from " (the last before
/// "/*tabella guida*/" when it has one), the joins at "/*join*/", else before the last "where ", else before the last
/// "order by ", else at the end. A "[tabella=testo;...]" group then becomes the text given for the part's main table.
QString personalizza_testo_sql(const QString& testo_sql, const QString& campi_sit, const QString& join_sit);

/// What a column of numbers holds, as the words of its name tell: "prezzo_netto" a price, "quantita_evasa" a
/// quantity, "importo_iva" or "valore_giacenza" an amount.
enum class natura_numero { importo, prezzo, quantita, altro };
natura_numero natura_colonna(const QString& nome);

/// Whether the footer sums a column: numbers that are amounts. A price, a quantity, a count or a key is not summed.
bool colonna_da_sommare(const sql::Column& colonna);

/// How many decimals a column of decimal numbers shows: prices and quantities the company's, amounts those of its
/// currency, and any other the most that its values have, within the column's own.
int decimali_colonna(const sql::Column& colonna, const std::vector<double>& valori);

/// The rows of a query program (TESEGUI), in a grid where the user filters, sorts, groups and totals them, keeps a
/// layout of his own, exports and prints them, opens them in the pivot view and runs the programs linked to a row.
class TVISESEGUI : public TBASE, public finestra_esegui, public solo_da_chiamante {
public:
    QString si_apre_da() const override {
        return "confermando un programma di interrogazione, di cui mostra i risultati";
    }
    /// Called by the program's `assegna_visualizzazione`: shows "esegui programma", which runs `nome_programma` with
    /// up to 30 values ahead and the current row's values of the fields `parametri_programma`.
    void setta_tool_chiama_programma(const Variant::List& parametri_extra, const QString& nome_programma,
                                     const QStringList& parametri_programma);
    /// Shows "analisi evasione", which opens the fulfilment detail of the current row: module and origin as given
    /// (the origin "tipo_documento" is the row's own), the other seven are the names of the row's fields to hand.
    void setta_tool_analisi_evasione(const QString& p_eva_modulo, const QString& p_eva_origine,
                                     const QString& p_eva_cfg_codice, const QString& p_eva_cfg_descrizione,
                                     const QString& p_eva_art_codice, const QString& p_eva_art_descrizione,
                                     const QString& p_eva_progressivo, const QString& p_eva_riga,
                                     const QString& p_eva_differite);

    TMyQuery_zt query_vis{ARC.arcdit};
    /// The statement handed to the last print, sorted as the grid.
    TMyQuery_zt query_vis_ordinata;

    grid::RichGrid& cx_griglia = add<grid::RichGrid>(
        "cx_griglia",
        {.hint =
             "clicca l'intestazione di una colonna per ordinare - shift + click per ordinamento multiplo - ctrl + click per rimuovere dall'ordinamento ",
         .dataset = &query_vis,
         .filter_row_hint = "clicca per filtrare",
         .find_hint = "[Ctrl+F=attiva ricerca]  ---  digita valore ricerca + [Invio]",
         .on_enter = [this] { cx_grigliaEnter(); },
         .on_choose = [this] { cx_griglia_tabellacelldblclick(); }});

    ui::ToolBar& ToolBar1 = add<ui::ToolBar>("ToolBar1");
    ui::ToolButton& tb_info = strumento("tb_info", {}, "question-circle", "aiuto griglie dinamiche",
                                        [] { esegui_programma("HELPDEVX", {}, false); });
    ui::ToolButton& tb_pivot =
        strumento("tb_pivot", "Tabella Pivot", "grid-3x3", "apertura tabella pivot con i dati della griglia",
                  [this] { tb_pivotClick(); });
    ui::ToolButton& tb_ordinamento = strumento(
        "tb_ordinamento", "Ordinamento", "sort-down-alt",
        "visualizzazione colonne dell'ordinamento | annullamento dell'ordinamento", [this] { tb_ordinamentoClick(); });
    ui::ToolButton& tb_elenco_ordinamento =
        strumento("tb_elenco_ordinamento", {}, "caret-down", "visualizzazione colonne dell'ordinamento",
                  [this] { mnu_ordinamento.popup(tb_ordinamento); });
    ui::ToolButton& tb_filtro =
        strumento("tb_filtro", {}, "funnel", "definizione filtro complesso", [this] { cx_griglia.edit_filter(); });
    ui::ToolButton& tb_stampa = strumento("tb_stampa", {}, "printer", "stampa", [this] { tb_stampaClick(); });
    ui::ToolButton& tool_find =
        strumento("tool_find", {}, "search", "ricerca testo all'interno di tutte le colonne",
                  [this] { cx_griglia.set_find_panel_visible(!cx_griglia.find_panel_visible()); });
    ui::ToolButton& tool_chiama_programma = strumento("tool_chiama_programma", "esegui programma", "box-arrow-up-right",
                                                      {}, [this] { tool_chiama_programmaClick(); });
    ui::ToolButton& tool_analisi_evasione = strumento("tool_analisi_evasione", "analisi evasione", "clipboard-check",
                                                      {}, [this] { tool_analisi_evasioneClick(); });
    ui::Menu& mnu_ordinamento = add<ui::Menu>("mnu_ordinamento", {.on_popup = [this] { mnu_ordinamentoPopup(); }});
    ui::Menu& popup_griglia = add<ui::Menu>("popup_griglia");
    /// Says where an export or a layout file was written.
    ui::StatusBar& statusbar = add<ui::StatusBar>("statusbar");

    /// The analysis tool is usable on the current row.
    bool analisi_evasione_possibile() const { return tool_analisi_evasione.enabled(); }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void FormClose() override;
    void FormDestroy() override;

private:
    // finestra.cpp
    void disponi_controlli();
    void leggi_righe();
    void prepara_colonne();
    std::vector<double> valori_della_colonna(const QString& campo) const;
    void carica_layout_utente();
    void porta_in_primo_piano();
    void cx_grigliaEnter();
    void cx_grigliaExit();
    void cx_griglia_tabellacelldblclick();
    void cx_griglia_tabellaKeyDown(ui::Key& key);
    void esegui_collegato();
    void query_visAfterScroll();
    QColor colore_cella(const sql::Record& riga, const QString& campo) const;
    void mostra_testo_cella();

    // strumenti.cpp
    void tb_ordinamentoClick();
    void mnu_ordinamentoPopup();
    /// The sorted columns in sort order, up to six.
    std::vector<grid::SortKey> colonne_ordinate() const;
    void tb_pivotClick();
    void tb_stampaClick();
    void tool_chiama_programmaClick();
    void tool_analisi_evasioneClick();
    void cancella_riga();

    // impostazioni.cpp
    void prepara_menu();
    void salvaimpostazionecomedefault1Click();
    void salvaimpostazione1click();
    void caricaimpostazione1click();
    void esporta(const QString& estensione);
    void sintassiSQL1Click();

    ui::ToolButton& strumento(QString nome, QString caption, QString icona, QString hint, ui::Handler on_click);

    Variant valore_campo(const QString& campo) const;

    bool attiva_tool_chiama_programma = false;
    bool attiva_tool_analisi_evasione = false;
    QString programma_tool_chiama;
    QStringList parametri_tool_chiama;
    std::array<Variant, 30> parametri_extra_per_chiamata;
    QStringList lista_programmi_collegati, lista_valori_confronto;
    QString eva_modulo, eva_origine, eva_cfg_codice, eva_cfg_descrizione, eva_art_codice, eva_art_descrizione,
        eva_progressivo, eva_riga, eva_differite;

    ui::Control* separatore1 = nullptr;
    /// A window that is not modal may outlive the program, and so its query.
    std::weak_ptr<const void> vita_query;
    ui::Timer& timer_primo_piano = add<ui::Timer>(
        "timer_primo_piano", {.interval = std::chrono::milliseconds(50), .single_shot = true, .on_timer = [this] {
                                  porta_in_primo_piano();
                              }});
    std::vector<Subscription> sottoscrizioni;
};

} // namespace zt
