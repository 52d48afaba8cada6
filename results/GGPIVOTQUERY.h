#pragma once

#include "framework/GGBASE.h"
#include "platform/grid/pivot_grid.h"
#include "results/finestra_query.h"

namespace zt {

/// The pivot view of a query's rows: its own copy of the statement, whose fields the user arranges in a cross table,
/// with the count of the records, exports and layouts in INI files. Created by the result grid, modal.
class TPIVOTQUERY : public TBASE, public finestra_query {
public:
    /// The statement's rows, read again by the view.
    TMyQuery_zt query{ARC.arcdit};

protected:
    grid::PivotGrid& v_griglia =
        add<grid::PivotGrid>("v_griglia", {.hint = "trascina i campi nelle righe, nelle colonne e nei dati; "
                                                   "il tasto destro sulla griglia esporta e salva l'impostazione"});
    ui::Menu& popup_griglia = add<ui::Menu>("popup_griglia");
    ui::MenuItem& EsportazionedatiinformatoExcel1 = popup_griglia.add_item(
        "esportazione dati in formato Excel / Open Office", [this] { esporta("xls"); }, "file-earmark-spreadsheet");
    ui::MenuItem& Salvadimensionicolonne1 = popup_griglia.add_item(
        "esportazione dati in formato HTML", [this] { esporta("html"); }, "filetype-html");
    ui::MenuItem& EsportazionedatiinformatoXML1 = popup_griglia.add_item(
        "esportazione dati in formato XML", [this] { esporta("xml"); }, "filetype-xml");
    ui::MenuItem& EsportazionedatiinformatoTXT1 = popup_griglia.add_item(
        "esportazione dati in formato TXT", [this] { esporta("txt"); }, "filetype-txt");
    ui::MenuItem& salvaimpostazione1 =
        (popup_griglia.add_separator(), popup_griglia.add_item(
                                            "salva impostazione", [this] { salva_impostazione(); }, "save"));
    ui::MenuItem& caricaimpostazione1 = popup_griglia.add_item(
        "carica impostazione", [this] { carica_impostazione(); }, "folder2-open");
    ui::StatusBar& statusbar = add<ui::StatusBar>("statusbar");

    void FormCreate() override;
    void FormShow() override;
    /// Esc closes the view.
    void FormKeyDown(ui::Key& key) override;

    /// The name that the dialogs of layouts suggest: the program code and "_", without "/", "." and "\".
    QString nome_impostazione() const;
    void salva_impostazione();
    void carica_impostazione();
    /// Writes the pivot, every group open, and opens the file.
    void esporta(const QString& estensione);

private:
    /// A pivot field for each field of the result, in none of the areas, and the count of the records in the data.
    void crea_campi();
};

} // namespace zt
