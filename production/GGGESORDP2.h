#pragma once

#include "core/chiamanti.h"
#include "core/lookup.h"
#include "forms/GGGESDOC.h"
#include "production/ripristino_campi.h"

namespace zt {

/// The less common columns of a production order's component row: its production notes, the article and quantity
/// actually taken and the standard article it stands for. It owns no data: its fields edit the caller's current row,
/// which the order form saves afterwards. Esc gives back only what was changed here.
class TGESORDP2 : public TFORMBASE, public solo_da_chiamante {
public:
    QString si_apre_da() const override { return "da GESORDP, con \"dati riga [F12]\" su un componente dell'ordine"; }
    /// The production-order form: `tabella` is the header (`top_codice`, `situazione`), `tabella_righe` the rows.
    /// Set it before the form shows.
    TGESDOC* form_chiamante = nullptr;

private:
    TMyQuery_zt art_prelevato{ARC.arcdit, "select concat(trim(descrizione1), ' ', descrizione2) descrizione, obsoleto"
                                          " from art where codice = :codice"};
    TMyQuery_zt art_standard{ARC.arcdit, "select concat(trim(descrizione1), ' ', descrizione2) descrizione, obsoleto"
                                         " from art where codice = :codice"};

    trzdbmemo_zt& v_note = add<trzdbmemo_zt>(
        "v_note", {.label = "note produzione", .hint = "note per la produzione", .width = 50, .lines = 4});
    trzdbedit_zt& v_art_codice_prelevato = add<trzdbedit_zt>(
        "v_art_codice_prelevato",
        {.label = "articolo prelevato",
         .hint = "codice dell'articolo effettivamente prelevato",
         .width = 20,
         .lookcoll = {.table = "art", .visname = "ART", .program = "GESART", .popupmenu = pop_arc_art},
         .on_exit = [this] { v_art_codice_prelevatoExit(); }});
    trzedit_zt& v_art_descrizione_prelevato = descrizione("v_art_descrizione_prelevato", art_prelevato);
    trzdbnumericedit_zt& v_quantita_prelevata = add<trzdbnumericedit_zt>(
        "v_quantita_prelevata",
        {.label = "quantità prelevata", .hint = "quantità effettivamente prelevata", .width = 14});
    trzdbedit_zt& v_art_codice_standard = add<trzdbedit_zt>(
        "v_art_codice_standard",
        {.label = "codice articolo standard",
         .hint = "codice dell'articolo previsto che quello prelevato sostituisce",
         .width = 20,
         .lookcoll = {.table = "art", .visname = "ART", .program = "GESART", .popupmenu = pop_arc_art},
         .on_exit = [this] { tabella_controllo(art_standard, v_art_codice_standard); }});
    trzedit_zt& v_art_descrizione_standard = descrizione("v_art_descrizione_standard", art_standard);

    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "conferma l'elaborazione",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});

    ripristino_campi valori_iniziali;

    /// The fields bound to the row.
    std::vector<ui::Field*> campi_riga();

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void visualizza_descrizioni_tabella_lookup_collegato() override;

    void controlla_articolo_prelevato(bool blocco);
    /// The quantity taken shows the decimals of the article taken.
    void imposta_decimali_prelevata();
    void v_art_codice_prelevatoExit();
    void v_confermaClick();
};

/// The dialog on the current row of a production-order form, modally; nothing for a user who may not run it.
void apri_dati_extra_riga_ordine(TGESDOC& form);

} // namespace zt
