#pragma once

#include "core/lookup.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "forms/GGGESGRD.h"

namespace zt {

/// The competence periods (`rtr`) of one journal row, each a share of its cost or revenue with its own account, centre
/// and item; and the closing of a forecast of the same account, picked in the grid under them. The caller passes the
/// journal row in `codice` ([progressivo, riga]) and its data in the public fields.
class TCARRTR : public TGESGRD {
public:
    QString gen_codice, descrizione, serie_documento;
    Date data_registrazione, data_documento;
    double numero_documento = 0;
    double importo_dare = 0, importo_avere = 0;
    /// Carried for the callers; nothing here reads it.
    bool esiste_documento_origine = false;

protected:
    int pnr_progressivo = 0, pnr_riga = 0;
    /// A forecast was closed: the form leaves without comparing the totals.
    bool pareggiato_rateo = false;

    TMyQuery_zt tabella_controllo_gen{
        ARC.arcdit, "select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione, obsoleto from gen "
                    "where codice = :codice"};
    TMyQuery_zt cen{ARC.arcdit,
                    "select concat(trim(descrizione1), ' ', descrizione2) descrizione from cen where codice = :codice"};
    TMyQuery_zt tvc{ARC.arcdit, "select descrizione from tvc where codice = :codice"};
    TMyQuery_zt totali{ARC.arcdit, "select sum(importo_dare_euro) dare, sum(importo_avere_euro) avere from rtr "
                                   "where pnr_progressivo = :pnr_progressivo and pnr_riga = :pnr_riga"};
    TMyQuery_zt previsionali{
        ARC.arcdit, "select progressivo, data_registrazione, importo_dare_euro, importo_avere_euro, data_inizio, "
                    "data_fine, cen_codice, tvc_codice from rtr where gen_codice = :gen_codice and pnr_progressivo = 0 "
                    "order by data_registrazione, progressivo"};

    ui::Panel& pannello_parametri = add<ui::Panel>("pannello_parametri", {.enabled = false});
    trzedit_zt& v_pnr_progressivo = dato("v_pnr_progressivo", "primanota", 9);
    trzedit_zt& v_pnr_riga = dato("v_pnr_riga", "riga", 6);
    trzedit_zt& v_conto = dato("v_conto", "sottoconto", 9);
    trzedit_zt& v_conto_descrizione = dato("v_conto_descrizione", "", 0);
    trznumericedit_zt& v_riga_dare = valore_mostrato("v_riga_dare", "riga documento dare");
    trznumericedit_zt& v_riga_avere = valore_mostrato("v_riga_avere", "riga documento avere");
    trznumericedit_zt& v_totale_dare = totale("v_totale_dare", "totale dare", "dare");
    trznumericedit_zt& v_totale_avere = totale("v_totale_avere", "totale avere", "avere");

    trzdbgrid_zt& v_griglia_righe =
        add<trzdbgrid_zt>("v_griglia_righe", {.hint = "ratei previsionali del sottoconto [assegna movimento = chiude "
                                                      "il rateo con la riga di primanota]",
                                              .dataset = &previsionali,
                                              .rows = 5,
                                              .on_enter = [this] { v_assegna_previsionale.set_enabled(true); },
                                              .on_exit = [this] { v_assegna_previsionale.set_enabled(false); }});
    ui::GroupBox& gruppo_previsionali =
        add<ui::GroupBox>("gruppo_previsionali", {.caption = "ratei previsionali del sottoconto"});

    trzdbedit_zt& v_gen_codice =
        add<trzdbedit_zt>("v_gen_codice", {.label = "sottoconto",
                                           .data = {tabella, "gen_codice"},
                                           .lookcoll = {.table = "gen", .visname = "GEN", .program = "GESGEN"},
                                           .on_exit = [this] { controllo_sottoconto(true); }});
    trzedit_zt& v_gen_descrizione = TFORMBASE::descrizione("v_gen_descrizione", tabella_controllo_gen);
    trzdbedit_zt& v_descrizione =
        add<trzdbedit_zt>("v_descrizione", {.label = "descrizione", .data = {tabella, "descrizione"}});
    trzdbdatetimeedit_zt& v_data_inizio = add<trzdbdatetimeedit_zt>(
        "v_data_inizio", {.label = "inizio competenza", .data = {tabella, "data_inizio"}, .on_exit = [this] {
                              controllo_data_inizio();
                          }});
    trzdbdatetimeedit_zt& v_data_fine = add<trzdbdatetimeedit_zt>(
        "v_data_fine",
        {.label = "fine competenza", .data = {tabella, "data_fine"}, .on_exit = [this] { controllo_data_fine(); }});
    trzdbnumericedit_zt& v_importo_dare_euro = add<trzdbnumericedit_zt>(
        "v_importo_dare_euro", {.label = "importo costi", .data = {tabella, "importo_dare_euro"}});
    trzdbnumericedit_zt& v_importo_avere_euro = add<trzdbnumericedit_zt>(
        "v_importo_avere_euro", {.label = "importo ricavi", .data = {tabella, "importo_avere_euro"}});
    trzdbedit_zt& v_cen_codice = add<trzdbedit_zt>(
        "v_cen_codice", {.label = "codice centro",
                         .data = {tabella, "cen_codice"},
                         .lookcoll = {.table = "cen", .visname = "CEN", .program = "GESCEN", .popupmenu = pop_arc_cen},
                         .on_exit = [this] { controllo_centro(true); }});
    trzedit_zt& v_cen_descrizione = TFORMBASE::descrizione("v_cen_descrizione", cen);
    trzdbedit_zt& v_tvc_codice =
        add<trzdbedit_zt>("v_tvc_codice", {.label = "codice voce",
                                           .data = {tabella, "tvc_codice"},
                                           .lookcoll = {.table = "tvc", .visname = "TVC", .program = "GESTVC"},
                                           .on_exit = [this] { controllo_voce(true); }});
    trzedit_zt& v_tvc_descrizione = TFORMBASE::descrizione("v_tvc_descrizione", tvc);
    ui::ToolButton& v_assegna_previsionale = add<ui::ToolButton>(
        "v_assegna_previsionale", {.caption = "assegna movimento",
                                   .hint = "chiude il rateo previsionale selezionato con la riga di primanota",
                                   .enabled = false,
                                   .on_click = [this] { v_assegna_previsionaleClick(); }});

    ui::Layout disposizione() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    bool FormCloseQuery() override;
    void esegui_query_codice() override;
    void assegna_codice() override;
    void inizializza_record() override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;
    void v_grigliaEnter() override;
    void after_post() override;
    void after_delete() override;

private:
    trznumericedit_zt& totale(QString nome, QString etichetta, QString campo);
    void aggiorna_totali();
    void proponi_competenza();
    void controllo_sottoconto(bool blocco);
    void controllo_centro(bool blocco);
    void controllo_voce(bool blocco);
    void controllo_data_inizio();
    void controllo_data_fine();
    void v_assegna_previsionaleClick();
    void chiudi_rateo_previsionale();
};

class TCARRTRINH : public TCARRTR {};

} // namespace zt
