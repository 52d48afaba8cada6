#pragma once

#include "pricing/vista_prezzi.h"

namespace zt {

/// The prices at which one article was last sold to a customer ("vendite"), bought from a supplier ("acquisti"), or
/// bought and loaded from anyone ("articoli"), newest first. Enter hands a row's price and discount codes back to the
/// caller's row; a double click opens the row's document. Opened by its code, it takes the mode, the calling
/// program, the customer or supplier, the article and the header of the caller's row from the first five passed
/// values; without a mode it says so and closes.
class TULTPRZ : public vista_prezzi {
public:
    TULTPRZ();

    /// "vendite", "acquisti" or "articoli".
    QString tipo_modulo;
    QString programma_chiamante;
    /// The customer ("vendite") or supplier ("acquisti").
    QString cfg_codice;
    QString art_codice;
    /// The caller's own row, which is left out: its header's `tipo_documento`, its `progressivo` and `riga`.
    QString tipo_documento;
    double progressivo = 0;
    int riga = 0;

    /// The chosen row's discount codes come with its price: `tsm_codice` and `tsm_codice_art`.
    QString tsm_codice;

    /// Reads the list again from the mode and the choices of the panel.
    void carica_prezzi();

protected:
    void FormCreate() override;
    void FormShow() override;
    void azzera_prezzo() override;
    void prendi_prezzo() override;

private:
    ui::Panel& Panel1 = add<ui::Panel>("Panel1", {.on_exit = [this] { carica_prezzi(); }});
    trzcombobox_zt& v_tipo_documento =
        add<trzcombobox_zt>("v_tipo_documento", {.label = "tipo documento",
                                                 .hint = "tipo documento per cui controllare i prezzi",
                                                 .width = 14,
                                                 .on_change = [this] { ricarica(); }});
    ui::CheckBox& v_spese =
        add<ui::CheckBox>("v_spese", {.caption = "includi costi",
                                      .hint = "visualizza il prezzo comprensivo di eventuali spese di consegna",
                                      .checked = true,
                                      .on_click = [this] { v_speseClick(); }});
    ui::CheckBox& v_converti_euro =
        add<ui::CheckBox>("v_converti_euro", {.caption = "importi in euro",
                                              .hint = "visualizza gli importi convertiti in euro",
                                              .checked = true,
                                              .on_click = [this] { ricarica(); }});
    ui::CheckBox& v_data_registrazione =
        add<ui::CheckBox>("v_data_registrazione", {.caption = "ordinamento data registrazione",
                                                   .hint = "analizzai documenti di acquisto per data registrazione",
                                                   .checked = true,
                                                   .on_click = [this] { ricarica(); }});
    ui::CheckBox& v_numero_record = add<ui::CheckBox>(
        "v_numero_record",
        {.caption = "tutti i documenti", .hint = "tipo analisi ", .on_click = [this] { ricarica(); }});
    ui::CheckBox& v_tutti_cli_for = add<ui::CheckBox>("v_tutti_cli_for", {.caption = "tutti",
                                                                          .hint = "analisi clienti fornitori",
                                                                          .visible = false,
                                                                          .on_click = [this] { ricarica(); }});

    /// While the list is read, the panel's own changes read nothing more.
    bool in_caricamento = false;

    void ricarica();
    void v_speseClick();
    void apri_documento();
};

} // namespace zt
