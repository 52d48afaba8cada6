#pragma once

#include "framework/GGDIALOGO.h"
#include "lookup/definizione.h"

namespace zt {

/// The column chooser of the lookups: which columns show, in what order and under which captions.
class TSCEARC : public TDIALOGO {
public:
    /// The columns that could be added, as "table.column".
    QStringList lista_campi;
    /// In and out; at least one column stays. The caller takes them only when `confermato`.
    colonne_lookup colonne;
    /// In and out: one of the available or shown columns, or empty.
    QString campo_ordinamento_secondario;

    void nascondi_ordinamento_secondario() { v_campo_ordinamento_secondario.set_visible(false); }

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void aggiungi(int indice, bool abbrevia);
    void aggiungi_selezionato();
    void aggiungi_tutti();
    void togli(int indice);
    void togli_selezionato();
    void togli_tutti();
    void sposta_selezionato(int destinazione);
    void seleziona_colonna(int indice);
    void abilita_bottoni(bool su_disponibili);
    void v_descrizione_campoExit();
    void v_campo_ordinamento_secondarioExit();

    ui::GroupBox& gruppo_disponibili = add<ui::GroupBox>("gruppo_disponibili", {.caption = "campi disponibili"});
    ui::ListBox& ListBoxCampi =
        add<ui::ListBox>("ListBoxCampi", {.sorted = true, .on_double_click = [this] { aggiungi_selezionato(); }});
    trzedit_zt& v_campo_ordinamento_secondario = add<trzedit_zt>(
        "v_campo_ordinamento_secondario",
        {.label = "secondo campo ordinamento", .width = 24, .max_length = 120, .grows = true, .on_exit = [this] {
             v_campo_ordinamento_secondarioExit();
         }});

    ui::ToolButton& BtnCampi = add<ui::ToolButton>(
        "BtnCampi", {.caption = ">", .hint = "aggiunge il campo", .on_click = [this] { aggiungi_selezionato(); }});
    ui::ToolButton& BtnCampiTutti = add<ui::ToolButton>(
        "BtnCampiTutti", {.caption = ">>", .hint = "aggiunge tutti i campi", .on_click = [this] { aggiungi_tutti(); }});
    ui::ToolButton& BtnGriglia = add<ui::ToolButton>(
        "BtnGriglia", {.caption = "<", .hint = "toglie il campo", .on_click = [this] { togli_selezionato(); }});
    ui::ToolButton& BtnGrigliaTutti = add<ui::ToolButton>(
        "BtnGrigliaTutti",
        {.caption = "<<", .hint = "toglie tutti i campi tranne l'ultimo", .on_click = [this] { togli_tutti(); }});

    ui::GroupBox& gruppo_utilizzati =
        add<ui::GroupBox>("gruppo_utilizzati", {.caption = "campi  utilizzati",
                                                .on_enter = [this] { v_descrizione_campo.set_enabled(true); },
                                                .on_exit = [this] { v_descrizione_campo.set_enabled(false); }});
    ui::ListBox& ListBoxGriglia =
        add<ui::ListBox>("ListBoxGriglia", {.hint = "trascina un campo per spostarlo",
                                            .on_change = [this] { seleziona_colonna(ListBoxGriglia.index()); },
                                            .on_double_click = [this] { togli_selezionato(); }});
    trzedit_zt& v_descrizione_campo =
        add<trzedit_zt>("v_descrizione_campo", {.label = "intestazione campo",
                                                .max_length = lunghezza_didascalia,
                                                .grows = true,
                                                .enabled = false,
                                                .on_exit = [this] { v_descrizione_campoExit(); }});

    static constexpr int lunghezza_didascalia = 31;
};

} // namespace zt
