#pragma once

#include "framework/GGBASE.h"

namespace zt {

/// STOORDP: reverses the fulfilment of a production order, once the user has read what will be reversed and
/// confirmed. Opened with the order's key; the second passed value (`sessione.valori_passati`) names the
/// finished-goods load to reverse, and without it every fulfilment of the order is reversed, latest first. The whole
/// reversal is one transaction (storna_evasione()); a refusal writes nothing and leaves the dialog open.
class TSTOORDP : public TBASE {
public:
    /// As read when the dialog was shown.
    int progressivo = 0, mmt_progressivo = 0;
    /// How many fulfilments the confirmation reversed.
    int stornate = 0;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

private:
    /// How many fulfilments the order had when the dialog was shown.
    int evasioni_lette = 0;

    ui::Panel& pannello_ordine = add<ui::Panel>("pannello_ordine", {.enabled = false});
    trznumericedit_zt& v_numero_documento = add<trznumericedit_zt>(
        "v_numero_documento", {.label = "ordine", .width = 10, .decimals = 0, .read_only = true});
    trzdatetimeedit_zt& v_data_documento =
        add<trzdatetimeedit_zt>("v_data_documento", {.label = "del", .read_only = true});
    trzedit_zt& v_situazione = add<trzedit_zt>("v_situazione", {.label = "situazione", .width = 14, .read_only = true});
    trzedit_zt& v_art_codice = add<trzedit_zt>("v_art_codice", {.label = "articolo", .width = 16, .read_only = true});
    trzedit_zt& v_art_descrizione = add<trzedit_zt>("v_art_descrizione", {.width = 40, .read_only = true});
    trznumericedit_zt& v_quantita =
        add<trznumericedit_zt>("v_quantita", {.label = "da produrre", .width = 12, .read_only = true});
    trznumericedit_zt& v_quantita_evasa =
        add<trznumericedit_zt>("v_quantita_evasa", {.label = "prodotta", .width = 12, .read_only = true});
    ui::Label& v_testo = add<ui::Label>("v_testo", {.bold = true, .wrap = true});
    ui::Button& v_conferma = add<ui::Button>(
        "v_conferma",
        {.caption = "Conferma", .hint = "storna l'evasione", .icon = "check-lg", .primary = true, .on_click = [this] {
             v_confermaClick();
         }});
    ui::Button& v_esci = add<ui::Button>(
        "v_esci", {.caption = "Esci", .hint = "esci senza stornare", .icon = "x-lg", .on_click = [this] { Close(); }});

    void v_confermaClick();
};

} // namespace zt
