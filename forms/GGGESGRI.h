#pragma once

#include "forms/GGGESARC.h"

namespace zt {

/// Maintenance of the records that belong to a base code. `tabella_righe` is the base record, `query` the grid of its
/// details and `tabella` the detail of the grid's current row. A caller that passes a base code, as the first element
/// of `codice`, confines the program to it.
///
/// Before FormCreate a descendant gives those three and `query_codice_base` their SQL, `v_codice_base` its label and
/// lookups, the grid its columns, and appends the rest of the detail's key to `pannello_codice`. After it, it sets
/// `testo_query`. TGESFLT is an example.
class TGESGRI : public TGESARC {
protected:
    TGESGRI();

    /// The check query of the base code.
    TMyQuery_zt query_codice_base{ARC.arcdit};

    /// The grid's query, ending inside its where clause. Its first parameter is the base code; the next four, if any,
    /// take `v_codice_base_01` to `v_codice_base_04`.
    QString testo_query;
    /// `testo_query` with the installation's own columns, when there are some.
    QString testo_query_fisso;
    /// Lines that follow it and the column filter, in this order.
    QString filtro_extra, testo_query_extra;
    /// The sort column, perhaps with " desc"; the grid's first column when empty.
    QString ordinamento;
    /// No sorting by the titles, and no column filter.
    bool ordinamento_fisso = false;
    /// The columns of the detail table's index TABLE_CODICE, joined by ",": they follow `ordinamento`.
    QString campi_codice;
    /// `codice` and `descrizione` of the base codes that have details, with an "order by"; empty for no such list.
    QString testo_query_distinct;

    /// The base code that the caller passed.
    QString codice_base;
    bool codice_passato_chiamante = false;
    /// "numero" or "data"; anything else is a text.
    QString codice_base_tipo;
    /// Stands for a date base code whose text is no date.
    Date data_codice;
    /// The fixed first part of the base record's key, if it has one.
    QString codice_fisso_gesgri;
    /// The program has no base-code step.
    bool salta_pannello_base = false;

    /// The column filter; all empty when there is none.
    QString campo_filtro, operazione_filtro, valore_filtro, titolo_filtro;

    ui::Panel& pannello_codice_base =
        add<ui::Panel>("pannello_codice_base", {.on_enter = [this] { pannello_codice_baseEnter(); },
                                                .on_exit = [this] { pannello_codice_baseExit(); }});
    /// Its label names the base code in the hint of `tool_filtro_presenti` too.
    trzdbedit_zt& v_codice_base =
        campo_base("v_codice_base", {.label = "codice base", .data = {tabella_righe, "CODICE"}});
    /// Further parts of the base code, which a descendant binds and shows.
    trzdbedit_zt& v_codice_base_01 = campo_base("v_codice_base_01", {.visible = false});
    trzdbedit_zt& v_codice_base_02 = campo_base("v_codice_base_02", {.visible = false});
    trzdbedit_zt& v_codice_base_03 = campo_base("v_codice_base_03", {.visible = false});
    trzdbedit_zt& v_codice_base_04 = campo_base("v_codice_base_04", {.visible = false});
    trzedit_zt& v_descrizione_base = descrizione("v_descrizione_base", tabella_righe);
    /// The field whose text is the grid's base code, and the control that Esc returns to from the grid.
    trzedit_zt* control_codice_base = &v_codice_base;
    ui::Control* codice_base_fuoco = &v_codice_base;

    trzdbgrid_zt& v_griglia;
    ui::ToolButton& tool_filtro;
    ui::ToolButton& tool_filtro_presenti;
    ui::ToolButton& tool_distinct;

    ui::Layout disposizione() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void ActiveControlChange() override;
    void esci() override;

    /// Opens the grid on the base code and returns to the current detail.
    virtual void esegui_query();
    /// A title was clicked: `ordinamento` is set, and the grid is about to be opened.
    virtual void cambio_ordinamento() {}
    /// Checks `v_codice_base` against `query_codice_base`; with `blocco` when the field is being left.
    virtual void codice_base_controllo(bool blocco);
    /// After each reading of the current row's record.
    virtual void tabella_locate_extra() {}

    virtual void pannello_codice_baseEnter();
    virtual void pannello_codice_baseExit();
    virtual void v_grigliaEnter();
    virtual void v_grigliaExit();
    virtual void v_grigliaKeyPress(QChar& carattere);
    virtual void v_grigliaDrawColumnCell(ui::GridCell& cella);
    void pannello_codiceEnter() override;
    void tabella_righeAfterScroll() override;
    void after_post() override;
    void after_delete() override;
    void tool_f2Click() override;
    void tool_f5Click() override;

private:
    trzdbedit_zt& campo_base(QString nome, opzioni_campo opzioni);
    void leggi_campi_codice();
    void apri_codice_base_passato();
    void leggi_codice_base();
    void leggi_codice_base_scelto();
    Variant valore_codice_base() const;
    QString colonna_ordinamento() const;
    void queryAfterScroll();
    void v_grigliaTitleClick(int colonna);
    void apri_griglia();
    void leggi_record_griglia();
    void posiziona_griglia(const Variant& chiave_record);

    void tool_filtroClick();
    bool chiedi_valore_filtro(const QString& campo);
    void aggiorna_hint_filtro();
    void tool_filtro_presentiClick();
    void tool_distinctClick();
    void abilita_colonna_f5();
    void esegui_programma_colonna_f5();

    /// The caption without the filter.
    QString testo_caption;
    sql::FieldKind tipo_campo_filtro = sql::FieldKind::text;
    QString programma_colonna_f5, valore_colonna_f5;
};

} // namespace zt
