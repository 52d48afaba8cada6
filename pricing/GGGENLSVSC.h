#pragma once

#include "framework/GGFORMBASE.h"
#include "pricing/campi_prezzo.h"

namespace zt {

/// Asks for the prices and the discount of a new quantity scale of a sales list. It writes nothing.
class TGENLSVSC : public TFORMBASE {
    TMyQuery_zt tsm{ARC.arcdit, "select descrizione from tsm where codice = :codice"};

public:
    /// The article's base and sales units, which label the two prices. Without a sales unit there is one price.
    QString tum_codice, tum_codice_vendite;
    /// It was confirmed.
    bool aggiorna = false;

    trznumericedit_zt& v_prezzo =
        aggiungi_prezzo(*this, "v_prezzo", {.label = "prezzo", .hint = "prezzo dello scaglione"});
    trznumericedit_zt& v_tum_prezzo = aggiungi_prezzo(
        *this, "v_tum_prezzo", {.label = "prezzo", .hint = "prezzo dello scaglione nell'unità di misura di vendita"});
    trzedit_zt& v_tsm_codice = aggiungi_sconto(
        *this, "v_tsm_codice", {.label = "codice sconto", .on_exit = [this] { controlla_sconto(true); }});

private:
    trzedit_zt& v_tsm_descrizione = descrizione("v_tsm_descrizione", tsm);
    ui::Button& v_conferma = add<ui::Button>(
        "v_conferma",
        {.caption = "Conferma", .icon = "check-lg", .primary = true, .on_click = [this] { v_confermaClick(); }});
    ui::ToolButton& v_esci =
        add<ui::ToolButton>("v_esci", {.caption = "Esci", .icon = "x-lg", .on_click = [this] { Close(); }});

    void FormCreate() override;
    void FormShow() override;
    void visualizza_stampa_elabora() override { controlla_sconto(false); }
    void controlla_sconto(bool blocco);
    void v_confermaClick();
};

} // namespace zt
