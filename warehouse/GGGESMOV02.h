#pragma once

#include "core/chiamanti.h"
#include "forms/GGGESDOC.h"

namespace zt {

/// The less common columns of a movement row. It owns no data: its fields edit the caller's current row, so that
/// what is typed here is saved or discarded with it. Quantities, euro amounts and the source row are only shown; Esc
/// throws away every pending change of the row, those made before the dialog opened too.
class TGESMOV02 : public TFORMBASE, public solo_da_chiamante {
public:
    QString si_apre_da() const override { return "da GESMOV, con \"dati riga [F12]\" su una riga del movimento"; }
    /// The movement form: `tabella` is the header (`cfg_tipo`, `cfg_codice`, `tmo_codice`), `tabella_righe` the rows.
    /// Set it before the form shows.
    TGESDOC* form_chiamante = nullptr;

private:
    TMyQuery_zt tma{ARC.arcdit, "select descrizione from tma where codice = :codice"};
    TMyQuery_zt cms{ARC.arcdit, "select concat(trim(descrizione1), ' ', descrizione2) descrizione, chiusa, "
                                "(select min(tipologia) from cmt where cmt.cms_codice = cms.codice) cmt_codice "
                                "from cms where codice = :codice"};
    TMyQuery_zt cmt{ARC.arcdit,
                    "select descrizione from cmt where cms_codice = :cms_codice and tipologia = :tipologia"};
    TMyQuery_zt pvvr{ARC.arcdit, "select pvvt.cli_codice, pvvr.ind_codice from pvvr "
                                 "join pvvt on pvvt.progressivo = pvvr.progressivo "
                                 "where pvvr.punto_vendita = :punto_vendita order by pvvr.id"};

    trzdbedit_zt& v_descrizione =
        add<trzdbedit_zt>("v_descrizione", {.label = "descrizione", .hint = "descrizione della riga", .width = 40});
    trzdbedit_zt& v_tma_codice =
        add<trzdbedit_zt>("v_tma_codice", {.label = "codice deposito",
                                           .hint = "deposito della riga [F4 F5]",
                                           .max_length = 4,
                                           .lookcoll = {.table = "tma", .visname = "TMA", .program = "GESTMA"},
                                           .on_exit = [this] { v_tma_codiceExit(); }});
    trzedit_zt& v_tma_descrizione = descrizione("v_tma_descrizione", tma);

    ui::Panel& pannello_valori = add<ui::Panel>("pannello_valori", {.enabled = false});
    trzdbnumericedit_zt& v_quantita_entrate = valore("v_quantita_entrate", "quantità entrate");
    trzdbnumericedit_zt& v_quantita_uscite = valore("v_quantita_uscite", "quantità uscite");
    trzdbnumericedit_zt& v_importo_euro = valore("v_importo_euro", "importo euro");
    trzdbnumericedit_zt& v_importo_spese_euro = valore("v_importo_spese_euro", "importo costi euro");
    trzdbnumericedit_zt& v_DOC_RIGA_ORIGINE =
        add<trzdbnumericedit_zt>("v_DOC_RIGA_ORIGINE", {.label = "riga origine", .width = 8});

    trzdbedit_zt& v_cms_codice =
        add<trzdbedit_zt>("v_cms_codice", {.label = "codice commessa",
                                           .hint = "commessa della riga [F4 F5]",
                                           .width = 10,
                                           .lookcoll = {.table = "cms", .visname = "CMS", .program = "GESCMS"},
                                           .on_enter = [this] { v_cms_codiceEnter(); },
                                           .on_exit = [this] { v_cms_codiceExit(); }});
    trzedit_zt& v_cms_descrizione = descrizione("v_cms_descrizione", cms);
    trzdbedit_zt& v_tipologia =
        add<trzdbedit_zt>("v_tipologia", {.label = "sottocommessa",
                                          .hint = "sottocommessa della commessa [F4 F5]",
                                          .width = 10,
                                          .lookcoll = {.table = "cmt", .visname = "CMT", .program = "GESCMT"},
                                          .on_enter = [this] { v_tipologiaEnter(); },
                                          .on_exit = [this] { v_tipologiaExit(); }});
    trzedit_zt& v_cmt_descrizione = descrizione("v_cmt_descrizione", cmt);
    trzdbedit_zt& v_punto_vendita = impianto("v_punto_vendita", "impianto", "impianto del cliente [F4]");
    trzedit_zt& v_pvvt_cli_codice = descrizione("v_pvvt_cli_codice", pvvr, "cli_codice");
    trzedit_zt& v_pvvr_ind_codice = descrizione("v_pvvr_ind_codice", pvvr, "ind_codice");
    trzdbedit_zt& v_contrassegno_doc = impianto("v_contrassegno_doc", "contrassegno DOC", "contrassegno DOC");
    trzdbedit_zt& v_attestato_idoneita =
        impianto("v_attestato_idoneita", "attestato idoneità", "attestato di idoneità");
    trzdbmemo_zt& v_note_imbottigliamento = add<trzdbmemo_zt>(
        "v_note_imbottigliamento", {.label = "note imbottigliamento", .hint = "note di imbottigliamento", .lines = 3});

    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "torna alla riga [Ctrl+Invio]",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { Close(); },
                                                            .on_enter = [this] { v_confermaEnter(); }});

    QString commessa_in_entrata;

    trzdbnumericedit_zt& valore(QString nome, QString etichetta);
    /// The plant and the two bottling fields, on whose exit the plant is checked.
    trzdbedit_zt& impianto(QString nome, QString etichetta, QString aiuto);

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void visualizza_descrizioni_tabella_lookup_collegato() override;
    /// The four checks, blocking, in the order of the fields.
    void controllo_campi() override;

    void controlla_deposito(bool blocco);
    void controlla_commessa(bool blocco);
    void controlla_sottocommessa(bool blocco);
    void controlla_impianto();
    void v_tma_codiceExit() { controlla_deposito(true); }
    void v_cms_codiceEnter() { commessa_in_entrata = v_cms_codice.text(); }
    void v_cms_codiceExit();
    void v_tipologiaEnter() { visarc_filtro_01 = v_cms_codice.text(); }
    void v_tipologiaExit() { controlla_sottocommessa(true); }
    void v_confermaEnter() { esegui_controllo_campi(); }
};

/// The dialog on a movement form's current row, modally; nothing for a user who may not run it.
void apri_dati_extra_riga_movimento(TGESDOC& form);

} // namespace zt
