#pragma once

#include "forms/GGGESARC.h"

namespace zt {

/// Maintenance through a grid of all the rows: the code panel is `v_griglia`, and the fields panel shows the record of
/// its current row.
///
///     void FormCreate() override {
///         tabella.set_sql("select * from cem where progressivo = :progressivo");
///         testo_query_codice = "select ... from cem where documento_origine = :documento_origine";
///         inserisci_progressivo = true;
///         v_griglia.set_columns({{.field = "cen_codice", .title = "centro"}, ...});
///         tab_pagina1.set_layout(...);
///         TGESGRD::FormCreate();
///         ordinamento = "cen_codice";
///     }
///
/// The grid's query holds the key fields. Strips of totals go in `pannello_codice.append(...)`, under the grid, or in
/// an override of disposizione().
class TGESGRD : public TGESARC {
protected:
    TGESGRD();

    /// The grid's query without its order; set before FormCreate. FormShow adds the installation's own columns.
    QString testo_query_codice;
    /// Follows it, after a blank.
    QString testo_query_codice_extra;
    /// The sort columns. With an empty `ordinamento` there is no order, and a click on a title does nothing.
    QString ordinamento, secondo_campo_ordinamento, terzo_campo_ordinamento;
    /// A deletion does not refresh the grid.
    bool no_refresh = false;
    /// A store does not open the grid again: for a series of records written by the program.
    bool salta_esegui_query_codice = false;

    trzdbgrid_zt& v_griglia;

    /// Fields that show a value and take no typing: a text as wide as `larghezza` characters (growing when 0), a
    /// number, and the number of a dataset's field.
    trzedit_zt& dato(QString nome, QString etichetta, int larghezza = 0);
    trznumericedit_zt& valore_mostrato(QString nome, QString etichetta);
    trznumericedit_zt& valore_mostrato(QString nome, QString etichetta, TMyQuery_zt& dati, QString campo);

    ui::Layout disposizione() override;
    void FormCreate() override;
    /// Opens the grid, on the row whose `progressivo` is the passed `codice`.
    void FormShow() override;
    /// Ctrl+Enter in the grid closes the form.
    void FormKeyDown(ui::Key& key) override;
    void esci() override;

    /// Opens the grid and colours its titles. An override sets the parameters of `query_codice` first.
    void esegui_query_codice() override;
    /// Reads the record of the new current row, unless one is being edited.
    virtual void query_codiceAfterScroll();
    virtual void v_grigliaEnter();
    virtual void v_grigliaExit();
    virtual void v_grigliaTitleClick(int colonna);
    /// Searches the current column for a typed value.
    virtual void v_grigliaKeyPress(QChar& carattere);
    /// Marks the current row while the focus is in the fields.
    virtual void v_grigliaDrawColumnCell(ui::GridCell& cella);
    virtual void v_grigliaDblClick() {}

    void pannello_codiceEnter() override;
    void pannello_codiceExit() override;
    void pannello_campiEnter() override;
    void after_post() override;
    void after_delete() override;

private:
    void leggi_record_griglia();
};

} // namespace zt
