#pragma once

#include "framework/GGBASE.h"

namespace zt {

/// The purchase-order rows of an article that are still to be delivered, earliest delivery first, with their
/// supplier and the customer order they were made for. The caller about to order the article learns whether the
/// user confirms the new order; Enter or a double click on a row opens its order.
class TVISARTORDA : public TBASE {
public:
    TVISARTORDA();

    QString art_codice;
    /// The user confirmed the new order.
    bool conferma = false;

    void apri_ordine();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

private:
    TMyQuery_zt art{ARC.arcdit, "select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione from art"
                                " where codice = :codice"};
    TMyQuery_zt query{ARC.arcdit};

    trzedit_zt& v_art_codice =
        add<trzedit_zt>("v_art_codice", {.label = "articolo", .data = {art, "codice"}, .width = 20, .read_only = true});
    trzedit_zt& v_art_descrizione =
        add<trzdbeditdescrizione_zt>("v_art_descrizione", {.data = {art, "descrizione"}, .width = 50});
    trzdbgrid_zt& v_griglia;
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma ordine",
                                                            .hint = "conferma l'ordine dell'articolo",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { chiudi(true); }});
    ui::Button& v_esci = add<ui::Button>("v_esci", {.caption = "Annulla ordine",
                                                    .hint = "annulla l'ordine dell'articolo",
                                                    .icon = "x-lg",
                                                    .on_click = [this] { chiudi(false); }});

    void chiudi(bool confermato);
};

} // namespace zt
