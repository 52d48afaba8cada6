#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// The lot of a movement row, and the quantity taken from it, picked among the article's lots with their stock.
/// For a movement that decreases stock the lot must exist, and taking more than its stock needs a confirmation.
///
/// The caller sets the values below, shows it modally when `esegui_form` is true, and reads back `lotto` and
/// `quantita`: they change only by "Conferma", and stay as passed when the dialog is left otherwise.
class TSCELTM : public TFORMBASE {
public:
    QString art_codice, tma_codice, tmo_codice;
    /// Going in, the row's lot, if any; coming out, the lot chosen, trimmed.
    QString lotto;
    /// Going in, the row's quantity; coming out, the quantity typed.
    double quantita = 0;
    using TFORMBASE::cifre_decimali_quantita;
    /// The movement already has rows. It changes nothing here.
    bool esiste_righe = false;
    /// The grid's order: "data_scadenza", "lotto" or "esistenza".
    QString ordinamento = "data_scadenza";

private:
    /// The causale's effect on stock; "decrementa" makes the choice strict.
    QString esistenza;

    trzdbgrid_zt& v_griglia =
        add<trzdbgrid_zt>("v_griglia", {.hint = "[Invio = seleziona il lotto da scaricare]",
                                        .dataset = &query,
                                        .rows = 12,
                                        .on_double_click = [this] { v_grigliaDblClick(); },
                                        .on_title_click = [this](int colonna) { v_grigliaTitleClick(colonna); }});
    trzedit_zt& v_lotto =
        add<trzedit_zt>("v_lotto", {.label = "lotto selezionato",
                                    .hint = "lotto utilizzato [F5]",
                                    .width = 20,
                                    .max_length = 30,
                                    .lookcoll = {.table = "lot", .visname = "LOT", .program = "GESLOT"},
                                    .on_enter = [this] { visarc_filtro_01 = art_codice; },
                                    .on_exit = [this] { v_lottoExit(); }});
    trznumericedit_zt& v_quantita = add<trznumericedit_zt>("v_quantita", {.label = "quantità",
                                                                          .hint = "quantità da scaricare dal lotto",
                                                                          .width = 14,
                                                                          .decimals = 4,
                                                                          .format = ",0.0000;-,0.0000;#",
                                                                          .on_exit = [this] { v_quantitaExit(); }});
    trzcombobox_zt& v_esistenza_lotti =
        add<trzcombobox_zt>("v_esistenza_lotti", {.label = "esistenza lotti",
                                                  .hint = "lotti da elencare secondo l'esistenza",
                                                  .text = "tutti",
                                                  .items = {"esistenti", "a zero", "tutti"},
                                                  .on_change = [this] { v_esistenza_lottiClick(); }});
    trzcombobox_zt& v_chiuso_lotti =
        add<trzcombobox_zt>("v_chiuso_lotti", {.label = "situazione lotti",
                                               .hint = "lotti da elencare secondo la situazione",
                                               .text = "aperti",
                                               .items = {"aperti", "chiusi", "tutti"},
                                               .on_change = [this] { v_chiuso_lottiClick(); }});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "conferma il lotto e la quantità [Ctrl+Invio]",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});
    ui::Button& v_esci = add<ui::Button>(
        "v_esci", {.caption = "Esci", .hint = "esce lasciando il lotto della riga", .icon = "x-lg", .on_click = [this] {
                       Close();
                   }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void set_codice_archivio() override;
    /// F5 on the lot: a lot created there is listed at once.
    void gestione_collegato() override;

    /// Reads the lots again by the two filters and `ordinamento`, and colours the sortable titles.
    void apri_lotti();
    /// Makes the lot typed the grid's current row; false when it is not listed.
    bool trova_lotto();
    bool scarico() const { return esistenza == "decrementa"; }

    void v_grigliaDblClick();
    void v_grigliaTitleClick(int colonna);
    void v_esistenza_lottiClick() { apri_lotti(); }
    void v_chiuso_lottiClick() { apri_lotti(); }
    void v_lottoExit();
    void v_quantitaExit();
    void v_confermaClick();
};

} // namespace zt
