#pragma once

#include "core/controlli.h"
#include "core/importi.h"
#include "framework/GGFORMBASE.h"

namespace zt {

/// Turns typed percentages into a discount code: the one that has exactly those, or a new one.
/// Programs open it through `sconti_percentuale`.
class TSCONTIPERC : public TFORMBASE, public finestra_sconti {
private:
    TMyQuery_zt tsm_cod{ARC.arcdit, "select * from tsm where codice = :codice"};
    TMyQuery_zt tsm{ARC.arcdit};

    trzcombobox_zt& v_tipo = add<trzcombobox_zt>("v_tipo", {.label = "tipo",
                                                            .hint = "tipo(sconto/maggiorazione)",
                                                            .items = {"sconto", "maggiorazione"},
                                                            .tab_stop = false,
                                                            .on_change = [this] { cerca_codice(); }});
    /// `v_percentuale_01` to `v_percentuale_08`.
    std::vector<trznumericedit_zt*> v_percentuali = crea_percentuali();
    trzedit_zt& v_tsm_codice =
        add<trzedit_zt>("v_tsm_codice", {.label = "codice sconto", .max_length = 4, .read_only = true});
    trzedit_zt& v_tsm_descrizione =
        add<trzedit_zt>("v_tsm_descrizione", {.width = 48, .grows = true, .read_only = true});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "conferma l'elaborazione",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});
    ui::Button& v_esci = add<ui::Button>(
        "v_esci", {.caption = "Esci", .hint = "esci dal programma", .icon = "x-lg", .on_click = [this] { Close(); }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

    std::vector<trznumericedit_zt*> crea_percentuali();
    percentuali_sconto percentuali() const;
    /// Shows the code that has the kind and percentages typed.
    void cerca_codice();
    void v_confermaClick();
};

} // namespace zt
