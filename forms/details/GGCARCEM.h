#pragma once

#include "core/lookup.h"
#include "forms/details/GGDETRIGA.h"

namespace zt {

/// The cost and revenue centres of a document row.
class TCARCEM : public TDETRIGA {
public:
    TCARCEM();

    dati_centri dati;

private:
    TMyQuery_zt cen{ARC.arcdit,
                    "select concat(trim(descrizione1), ' ', descrizione2) descrizione from cen where codice = :codice"};
    TMyQuery_zt tvc{ARC.arcdit, "select descrizione from tvc where codice = :codice"};
    TMyQuery_zt gen{ARC.arcdit, "select descrizione1, descrizione2, obsoleto from gen where codice = :codice"};

    trzedit_zt& v_cfg_tipo = dato("v_cfg_tipo", "tipo", 2);
    trzedit_zt& v_cfg_codice = dato("v_cfg_codice", "codice", 9);
    trzedit_zt& v_cfg_descrizione = dato("v_cfg_descrizione", "descrizione");
    trzedit_zt& v_gen_codice = dato("v_gen_codice", "sottoconto", 9);
    trzedit_zt& v_gen_descrizione1 = descrizione("v_gen_descrizione1", gen, "descrizione1");
    trzedit_zt& v_gen_descrizione2 = descrizione("v_gen_descrizione2", gen, "descrizione2");

    trznumericedit_zt& v_riga_dare = valore_mostrato("v_riga_dare", "riga documento dare");
    trznumericedit_zt& v_riga_avere = valore_mostrato("v_riga_avere", "riga documento avere");
    trznumericedit_zt& v_riga_dare_valuta = valore_mostrato("v_riga_dare_valuta", "riga documento dare valuta");
    trznumericedit_zt& v_riga_avere_valuta = valore_mostrato("v_riga_avere_valuta", "riga documento avere valuta");
    trznumericedit_zt& v_totale_dare = totale("v_totale_dare", "importo totale dare", "dare_euro");
    trznumericedit_zt& v_totale_avere = totale("v_totale_avere", "importo totale avere", "avere_euro");
    trznumericedit_zt& v_totale_dare_valuta = totale("v_totale_dare_valuta", "importo totale dare valuta", "dare");
    trznumericedit_zt& v_totale_avere_valuta = totale("v_totale_avere_valuta", "importo totale avere valuta", "avere");

    trzdbedit_zt& v_cen_codice = add<trzdbedit_zt>(
        "v_cen_codice", {.label = "codice centro",
                         .hint = "codice centro di costo o ricavo [F4 F5 F6]",
                         .data = {tabella, "cen_codice"},
                         .lookcoll = {.table = "cen", .visname = "CEN", .program = "GESCEN", .popupmenu = pop_arc_cen},
                         .on_exit = [this] { controllo_centro(true); }});
    trzedit_zt& v_cen_descrizione = descrizione("v_cen_descrizione", cen);
    trzdbedit_zt& v_tvc_codice =
        add<trzdbedit_zt>("v_tvc_codice", {.label = "codice voce",
                                           .hint = "codice voce di costo o ricavo [F4 F5]",
                                           .data = {tabella, "tvc_codice"},
                                           .lookcoll = {.table = "tvc", .visname = "TVC", .program = "GESTVC"},
                                           .on_exit = [this] { controllo_voce(true); }});
    trzedit_zt& v_tvc_descrizione = descrizione("v_tvc_descrizione", tvc);
    trznumericedit_zt& v_importo_dare = importo("importo_dare", "importo dare valuta");
    trznumericedit_zt& v_importo_dare_euro = importo("importo_dare_euro", "importo dare");
    trznumericedit_zt& v_importo_avere = importo("importo_avere", "importo avere valuta");
    trznumericedit_zt& v_importo_avere_euro = importo("importo_avere_euro", "importo avere");
    trzdbedit_zt& v_descrizione =
        add<trzdbedit_zt>("v_descrizione", {.label = "descrizione", .data = {tabella, "descrizione"}});
    ui::ToolButton& v_gestione_collegato =
        add<ui::ToolButton>("v_gestione_collegato", {.caption = "documento origine",
                                                     .hint = "esegue il programma di gestione del documento di origine",
                                                     .on_click = [this] { apri_documento_origine(); }});

    void FormCreate() override;
    void FormShow() override;
    /// Deletes the entries that were left at zero.
    void FormClose() override;
    void visualizza_descrizioni() override;
    void controllo_campi() override;
    void controllo_edit() override;
    void controllo_cancella() override;
    sql::Values campi_riga() const override;
    void assegna_saldo() override;
    bool controllo_quadratura() override;

    trznumericedit_zt& importo(const QString& campo, const QString& etichetta);
    void collega_valute(trznumericedit_zt& valuta, trznumericedit_zt& euro);
    void controllo_centro(bool blocco);
    void controllo_voce(bool blocco);
    void controllo_esercizio();
    void mostra_riga_documento();
    void ripartisci();
    void apri_documento_origine();
};

class TCARCEMINH : public TCARCEM {};

} // namespace zt
