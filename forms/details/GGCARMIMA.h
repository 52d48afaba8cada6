#pragma once

#include "forms/GGGESGRD.h"

namespace zt {

/// The margin-scheme splits (`mima`) of one journal row: its amount shared among the second-hand goods (`bima`) that
/// it bought or sold. The caller passes the row in `codice` ([progressivo, riga]) and its data in the public fields.
/// F11 balances the current split; closing with totals other than the row's asks first. A row passed without a
/// currency amount shows, balances and is compared with its amount in its place.
class TCARMIMA : public TGESGRD {
public:
    double importo = 0, importo_valuta = 0;
    /// 1 means no foreign currency; 0 counts as 1.
    double cambio = 1;
    QString tipo_documento, sezione_iva, serie_protocollo, serie_documento, gen_codice, cfg_tipo, cfg_codice,
        tiv_codice;
    Date data_protocollo, data_documento;
    double numero_protocollo = 0, numero_documento = 0;

protected:
    int pnr_progressivo = 0, pnr_riga = 0;

    TMyQuery_zt bima{ARC.arcdit, "select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione, "
                                 "(select id from mima where mima.bima_codice = bima.codice and "
                                 "mima.sezione_iva = 'vendite' order by id limit 1) venduto "
                                 "from bima where codice = :codice"};
    TMyQuery_zt gen{ARC.arcdit,
                    "select concat(trim(descrizione1), ' ', descrizione2) descrizione from gen where codice = :codice"};
    TMyQuery_zt totali{ARC.arcdit, "select sum(importo) importo, sum(importo_valuta) importo_valuta from mima "
                                   "where pnr_progressivo = :codice1 and pnr_riga = :codice2"};

    ui::Panel& pannello_parametri = add<ui::Panel>("pannello_parametri", {.enabled = false});
    ui::Panel& pannello_totali = add<ui::Panel>("pannello_totali", {.enabled = false});
    trzedit_zt& v_pnr_progressivo = dato("v_pnr_progressivo", "primanota", 9);
    trzedit_zt& v_pnr_riga = dato("v_pnr_riga", "riga", 6);
    trzedit_zt& v_tipo_documento = dato("v_tipo_documento", "tipo documento", 20);
    trzedit_zt& v_sezione_iva = dato("v_sezione_iva", "sezione iva", 10);
    trzedit_zt& v_gen_codice = dato("v_gen_codice", "sottoconto", 9);
    trzedit_zt& v_gen_descrizione = descrizione("v_gen_descrizione", gen);
    trzedit_zt& v_cfg_tipo = dato("v_cfg_tipo", "tipo", 2);
    trzedit_zt& v_cfg_codice = dato("v_cfg_codice", "codice", 9);
    trzedit_zt& v_cfg_descrizione = dato("v_cfg_descrizione", "descrizione", 0);
    trznumericedit_zt& v_totale = valore_mostrato("v_totale", "importo totale", totali, "importo");
    trznumericedit_zt& v_totale_valuta =
        valore_mostrato("v_totale_valuta", "importo totale valuta", totali, "importo_valuta");
    trznumericedit_zt& v_riga = valore_mostrato("v_riga", "riga documento");
    trznumericedit_zt& v_riga_valuta = valore_mostrato("v_riga_valuta", "riga documento valuta");

    trzdbedit_zt& v_bima_codice =
        add<trzdbedit_zt>("v_bima_codice", {.label = "codice bene",
                                            .data = {tabella, "bima_codice"},
                                            .lookcoll = {.table = "bima", .visname = "BIMA", .program = "GESBIMA"},
                                            .on_exit = [this] { controllo_bene(true); }});
    trzedit_zt& v_bima_descrizione = descrizione("v_bima_descrizione", bima);
    trzdbnumericedit_zt& v_importo = add<trzdbnumericedit_zt>(
        "v_importo", {.label = "importo", .hint = "importo [F11=saldo riga]", .data = {tabella, "importo"}});
    trzdbnumericedit_zt& v_importo_valuta = add<trzdbnumericedit_zt>(
        "v_importo_valuta",
        {.label = "importo valuta", .hint = "importo valuta [F11=saldo riga]", .data = {tabella, "importo_valuta"}});
    trzdbmemo_zt& v_note = add<trzdbmemo_zt>("v_note", {.label = "note", .data = {tabella, "note"}, .lines = 3});
    ui::ToolButton& v_gestione_collegato =
        add<ui::ToolButton>("v_gestione_collegato", {.caption = "primanota",
                                                     .hint = "esegue il programma di gestione del documento di origine",
                                                     .on_click = [this] { apri_primanota(); }});
    ui::ToolButton& v_tool_saldo =
        strumento("v_tool_saldo", "calculator", "saldo riga [F11]", [this] { saldo_riga(); });

    ui::Layout disposizione() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    bool FormCloseQuery() override;
    void esegui_query_codice() override;
    void pannello_codiceExit() override;
    void pannello_campiEnter() override;
    void assegna_codice() override;
    void inizializza_record() override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;
    void v_grigliaEnter() override;
    void after_post() override;
    void after_delete() override;

private:
    void aggiorna_totali();
    void controllo_bene(bool blocco);
    void v_importoExit();
    void v_importo_valutaExit();
    void saldo_riga();
    void apri_primanota();
};

} // namespace zt
