#pragma once

#include "core/lookup.h"
#include "forms/details/GGDETRIGA.h"

namespace zt {

/// The job orders of a document row.
class TCARCMM : public TDETRIGA {
public:
    TCARCMM();

    dati_commesse dati;

private:
    TMyQuery_zt cms{ARC.arcdit,
                    "select descrizione1, descrizione2, chiusa, (select tipologia from cmt where "
                    "cms_codice = cms.codice order by 1 limit 1) cmt_codice from cms where codice = :codice"};
    TMyQuery_zt cmt{ARC.arcdit,
                    "select descrizione from cmt where cms_codice = :cms_codice and tipologia = :tipologia"};
    TMyQuery_zt art{ARC.arcdit,
                    "select concat(trim(descrizione1), ' ', descrizione2) descrizione from art where codice = :codice"};
    TMyQuery_zt cfg{ARC.arcdit, "select concat(trim(descrizione1), ' ', descrizione2) descrizione from cfg "
                                "where cfg_tipo = :cfg_tipo and cfg_codice = :cfg_codice"};

    trznumericedit_zt& v_importo_totale = totale("v_importo_totale", "importo totale", "importo_totale");
    trznumericedit_zt& v_quantita_totale = totale("v_quantita_totale", "quantità totale", "quantita_totale");
    trznumericedit_zt& v_importo_riga = valore_mostrato("v_importo_riga", "importo riga documento");
    trznumericedit_zt& v_quantita_riga = valore_mostrato("v_quantita_riga", "quantità riga documento");

    trzdbedit_zt& v_cms_codice = add<trzdbedit_zt>(
        "v_cms_codice",
        {.label = "commessa",
         .hint = "codice commessa [F4 F5 F6]",
         .data = {tabella, "cms_codice"},
         .lookcoll = {.table = "cms", .visname = "CMS000", .program = "GESCMS", .popupmenu = pop_arc_cms},
         .on_enter = [this] { v_cms_codiceEnter(); },
         .on_exit = [this] { v_cms_codiceExit(); }});
    trzedit_zt& v_cms_descrizione1 = descrizione("v_cms_descrizione1", cms, "descrizione1");
    trzdbedit_zt& v_tipologia = add<trzdbedit_zt>(
        "v_tipologia", {.label = "sotto commessa",
                        .hint = "codice sottocommessa [F4 F5 F6]",
                        .data = {tabella, "tipologia"},
                        .lookcoll = {.table = "cmt", .visname = "CMT", .program = "GESCMT", .popupmenu = pop_arc},
                        .on_enter = [this] { v_tipologiaEnter(); },
                        .on_exit = [this] { controllo_sottocommessa(true); }});
    trzedit_zt& v_cmt_descrizione = descrizione("v_cmt_descrizione", cmt);
    trzdbcombobox_zt& v_costo_ricavo =
        add<trzdbcombobox_zt>("v_costo_ricavo", {.label = "tipo movimento",
                                                 .hint = "costo o ricavo [F11=saldo riga]",
                                                 .data = {tabella, "costo_ricavo"},
                                                 .items = {"costo", "ricavo"}});
    trzdbnumericedit_zt& v_quantita = add<trzdbnumericedit_zt>("v_quantita", {.label = "quantità",
                                                                              .hint = "quantità [F11=saldo riga]",
                                                                              .data = {tabella, "quantita"},
                                                                              .on_exit = [this] { v_quantitaExit(); }});
    trzdbnumericedit_zt& v_importo = add<trzdbnumericedit_zt>(
        "v_importo", {.label = "importo", .hint = "importo [F11=saldo riga]", .data = {tabella, "importo"}});
    trzdbedit_zt& v_descrizione =
        add<trzdbedit_zt>("v_descrizione", {.label = "descrizione",
                                            .hint = "descrizione movimento [F7=descrizione programma base]",
                                            .data = {tabella, "descrizione"},
                                            .on_key_down = [this](ui::Key& key) { v_descrizioneKeyDown(key); }});
    trzdbdatetimeedit_zt& v_data_competenza = add<trzdbdatetimeedit_zt>(
        "v_data_competenza", {.label = "data competenza", .data = {tabella, "data_competenza"}});
    trzdbedit_zt& v_art_codice = add<trzdbedit_zt>(
        "v_art_codice", {.label = "codice articolo", .data = {tabella, "art_codice"}, .width = 20, .read_only = true});
    trzedit_zt& v_art_descrizione = descrizione("v_art_descrizione", art);
    trzdbedit_zt& v_cfg_tipo = add<trzdbedit_zt>(
        "v_cfg_tipo", {.label = "cliente fornitore o sottoconto", .data = {tabella, "cfg_tipo"}, .read_only = true});
    trzdbedit_zt& v_cfg_codice =
        add<trzdbedit_zt>("v_cfg_codice", {.data = {tabella, "cfg_codice"}, .read_only = true});
    trzedit_zt& v_cfg_descrizione = descrizione("v_cfg_descrizione", cfg);

    void FormCreate() override;
    void FormShow() override;
    void visualizza_descrizioni() override;
    void controllo_campi() override;
    void set_codice_archivio() override;
    sql::Values campi_riga() const override;
    void assegna_saldo() override;
    bool controllo_quadratura() override;

    void controllo_sottocommessa(bool blocco);
    void v_cms_codiceEnter();
    void v_cms_codiceExit();
    void v_tipologiaEnter();
    void v_quantitaExit();
    void v_descrizioneKeyDown(ui::Key& key);
};

class TCARCMMINH : public TCARCMM {};

} // namespace zt
