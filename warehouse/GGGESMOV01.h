#pragma once

#include "core/chiamanti.h"
#include "forms/GGGESARC.h"

namespace zt {

/// The less common columns of a movement header. It owns no data: its fields edit the caller's header record, so
/// that what is typed here is saved or discarded with the movement. Only the description can be changed; Esc throws
/// away every pending change of that record, those made before the dialog opened too.
class TGESMOV01 : public TFORMBASE, public solo_da_chiamante {
public:
    QString si_apre_da() const override { return "da GESMOV, con \"dati testata [F12]\" su un movimento"; }
    /// The movement form, whose `tabella` is the header. Set it before the form shows.
    TGESARC* form_chiamante = nullptr;

private:
    trzdbmemo_zt& v_descrizione = add<trzdbmemo_zt>(
        "v_descrizione", {.label = "descrizione", .hint = "descrizione del documento", .width = 40, .lines = 4});
    trzdbnumericedit_zt& v_importo_totale_documento_euro =
        totale("v_importo_totale_documento_euro", "totale documento euro");
    trzdbnumericedit_zt& v_importo_totale_spese_euro = totale("v_importo_totale_spese_euro", "totale spese euro");

    trzdbedit_zt& v_documento_origine =
        add<trzdbedit_zt>("v_documento_origine", {.label = "documento origine", .width = 30, .read_only = true});
    trzdbnumericedit_zt& v_doc_progressivo_origine = intero("v_doc_progressivo_origine", "progressivo");
    trzdbnumericedit_zt& v_doc_riga_origine = intero("v_doc_riga_origine", "riga");
    trzdbnumericedit_zt& v_doc_riga_dettaglio_origine = intero("v_doc_riga_dettaglio_origine", "riga dettaglio");
    trzdbnumericedit_zt& v_doc_riga_dettaglio_ult_origine = intero("v_doc_riga_dettaglio_ult_origine", "riga extra");
    trzdbnumericedit_zt& v_opt_progressivo = intero("v_opt_progressivo", "progressivo");
    trzdbnumericedit_zt& v_progressivo_componenti = intero("v_progressivo_componenti", "progressivo");

    ui::Button& v_gestione_collegato = add<ui::Button>(
        "v_gestione_collegato", {.caption = "gestione documento",
                                 .hint = "esegue programma di gestione del documento che ha originato la partita",
                                 .icon = "box-arrow-up-right",
                                 .on_click = [this] { v_gestione_collegatoClick(); }});
    ui::Button& v_produzione = add<ui::Button>("v_produzione", {.caption = "ordine produzione",
                                                                .hint = "esegue gestione ordine produzione ",
                                                                .icon = "gear",
                                                                .on_click = [this] { v_produzioneClick(); }});
    ui::Button& v_componenti =
        add<ui::Button>("v_componenti", {.caption = "scarico componenti",
                                         .hint = "esegue gestione movimento di scarico dei componenti",
                                         .icon = "box-seam",
                                         .on_click = [this] { v_componentiClick(); }});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "torna al movimento [Ctrl+Invio]",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { Close(); }});

    trzdbnumericedit_zt& totale(QString nome, QString etichetta);
    trzdbnumericedit_zt& intero(QString nome, QString etichetta);

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

    void v_gestione_collegatoClick();
    void v_produzioneClick();
    void v_componentiClick();
};

/// The dialog on a movement form's header, modally; nothing for a user who may not run it.
void apri_dati_extra_testata_movimento(TGESARC& form);

} // namespace zt
