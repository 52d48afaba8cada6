#pragma once

#include "core/chiamanti.h"
#include "framework/GGFORMBASE.h"

namespace zt {

/// Brings the components of a production order from a stock warehouse into the order's production warehouse. The
/// user enters, row by row, the quantity picked; "Conferma" writes the transfer out and the linked load in one
/// transaction and closes. The caller passes the order in `progressivo` or, when that is 0, as the passed value.
class TMOVORDP : public TFORMBASE, public solo_da_chiamante {
public:
    TMOVORDP();

    QString si_apre_da() const override {
        return "da GESORDP, con \"gestione carico materie prime su magazzino di produzione\" su un ordine";
    }

    int progressivo = 0;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

private:
    TMyQuery_zt ordine{ARC.arcdit, "select opt.*, tma.descrizione tma_descrizione, top.tmo_codice_movordp,"
                                   " movordp.tma_codice tma_codice_movordp from opt"
                                   " left join tma on tma.codice = opt.tma_codice_materie_prime"
                                   " left join top on top.codice = opt.top_codice"
                                   " left join tmo movordp on movordp.codice = top.tmo_codice_movordp"
                                   " where opt.progressivo = :progressivo"};
    TMyQuery_zt componenti{ARC.arcdit};
    TMyQuery_zt ordini_fornitori{ARC.arcdit};
    TMyQuery_zt tmo{ARC.arcdit, "select descrizione, tmo_codice_collegato from tmo where codice = :codice"};
    TMyQuery_zt tma{ARC.arcdit, "select descrizione from tma where codice = :codice"};
    /// One row for each component: what it needs, what was moved already and what is picked now.
    sql::MemoryTable vt;

    ui::Panel& pannello_parametri = add<ui::Panel>("pannello_parametri");
    trzedit_zt& v_ordine = add<trzedit_zt>("v_ordine", {.label = "ordine", .width = 60, .read_only = true});
    trzedit_zt& v_tmo_codice =
        add<trzedit_zt>("v_tmo_codice", {.label = "causale movimento",
                                         .hint = "causale del trasferimento, con una causale collegata [F4 F5]",
                                         .max_length = 4,
                                         .lookcoll = {.table = "tmo", .visname = "TMO", .program = "GESTMO"},
                                         .on_exit = [this] { controlla_causale(true); }});
    trzedit_zt& v_tmo_descrizione = descrizione("v_tmo_descrizione", tmo);
    trzedit_zt& v_tma_codice =
        add<trzedit_zt>("v_tma_codice", {.label = "deposito prelievo",
                                         .hint = "deposito da cui si prelevano i componenti [F4 F5]",
                                         .max_length = 4,
                                         .lookcoll = {.table = "tma", .visname = "TMA", .program = "GESTMA"},
                                         .on_exit = [this] { controlla_deposito(true); }});
    trzedit_zt& v_tma_descrizione = descrizione("v_tma_descrizione", tma);
    trzedit_zt& v_tma_produzione =
        add<trzedit_zt>("v_tma_produzione", {.label = "deposito produzione", .width = 40, .read_only = true});
    ui::Button& v_stampa = add<ui::Button>("v_stampa", {.caption = "stampa",
                                                        .hint = "stampa della materia prima disposta per l'ordine",
                                                        .icon = "printer",
                                                        .on_click = [this] { v_stampaClick(); }});

    ui::Pages& tab_control = add<ui::Pages>("tab_control");
    ui::Page& tab_componenti = add<ui::Page>("tab_componenti", {.pages = tab_control, .caption = "componenti"});
    ui::Page& tab_ordini_fornitori = add<ui::Page>(
        "tab_ordini_fornitori",
        {.pages = tab_control, .caption = "ordini fornitori", .on_enter = [this] { apri_ordini_fornitori(); }});
    trzdbgrid_zt& v_griglia;
    trzdbgrid_zt& v_griglia_ordini;

    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "trasferisce le quantità prelevate [Ctrl+Invio]",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});
    ui::Button& v_annulla = add<ui::Button>(
        "v_annulla",
        {.caption = "Annulla", .hint = "esce senza trasferire", .icon = "x-lg", .on_click = [this] { Close(); }});

    void carica_componenti();
    void controlla_causale(bool blocco);
    void controlla_deposito(bool blocco);
    void v_grigliaEnter();
    void v_grigliaExit();
    void mostra_ordini_fornitori();
    void apri_ordini_fornitori();
    void controlla_residuo();
    void v_stampaClick();
    void v_confermaClick();
};

} // namespace zt
