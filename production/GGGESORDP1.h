#pragma once

#include "core/chiamanti.h"
#include "core/lookup.h"
#include "forms/GGGESDOC.h"
#include "production/ripristino_campi.h"

namespace zt {

/// The less common columns of a production order's header: its notes, the customer-order row it produces for, the
/// order and article it derives from, the purchase document type of its automatic supplier orders and its label
/// data. It owns no data: its fields edit the caller's header record, which the order form saves afterwards. Esc gives
/// back only what was changed here; what had been typed in the order before stays.
class TGESORDP1 : public TFORMBASE, public solo_da_chiamante {
public:
    QString si_apre_da() const override { return "da GESORDP, con \"dati testata [F12]\" su un ordine di produzione"; }
    /// The production-order form, whose `tabella` is the header. Set it before the form shows.
    TGESDOC* form_chiamante = nullptr;

private:
    TMyQuery_zt art{ARC.arcdit, "select concat(trim(descrizione1), ' ', descrizione2) descrizione, obsoleto from art"
                                " where codice = :codice"};
    TMyQuery_zt art_finito{ARC.arcdit, "select concat(trim(descrizione1), ' ', descrizione2) descrizione, obsoleto"
                                       " from art where codice = :codice"};
    TMyQuery_zt tda{ARC.arcdit, "select descrizione from tda where tipo_documento = 'ordine' and codice = :codice"};
    TMyQuery_zt opt{ARC.arcdit, "select opt.art_codice, concat(opt.art_codice, ' ', trim(coalesce(art.descrizione1,"
                                " ''))) descrizione from opt left join art on art.codice = opt.art_codice"
                                " where opt.documento_origine <> 'ordine produzione' and opt.progressivo = :codice"};
    TMyQuery_zt ovt{ARC.arcdit,
                    "select concat(trim(coalesce(cli.descrizione1, '')), ' ', coalesce(cli.citta, ''), ' ordine n. ',"
                    " ovt.numero_documento, ' del ', coalesce(date_format(ovt.data_documento, '%d/%m/%Y'), ''))"
                    " descrizione from ovt left join cli on cli.codice = ovt.cli_codice"
                    " where ovt.progressivo = :progressivo"};
    TMyQuery_zt ovr{ARC.arcdit, "select art_codice from ovr where progressivo = :progressivo and riga = :riga"};

    trzdbmemo_zt& v_descrizione = add<trzdbmemo_zt>(
        "v_descrizione", {.label = "descrizione", .hint = "descrizione del documento", .width = 50, .lines = 4});

    trzdbnumericedit_zt& v_ovr_progressivo = add<trzdbnumericedit_zt>(
        "v_ovr_progressivo", {.label = "ordine cliente",
                              .hint = "progressivo dell'ordine cliente per cui si produce [F4]",
                              .width = 10,
                              .format = "0;0;#",
                              .lookcoll = {.table = "ovt", .program = "GESORDV"},
                              .on_enter = [this] { v_ovr_progressivoEnter(); },
                              .on_exit = [this] { controlla_ordine_cliente(true); }});
    trzdbnumericedit_zt& v_ovr_riga =
        add<trzdbnumericedit_zt>("v_ovr_riga", {.label = "riga",
                                                .hint = "riga dell'ordine cliente per cui si produce",
                                                .width = 6,
                                                .format = "0;0;#",
                                                .on_exit = [this] { controlla_riga_ordine_cliente(true); }});
    trzedit_zt& v_ovr_descrizione = add<trzedit_zt>("v_ovr_descrizione", {.width = 50, .read_only = true});
    ui::Button& v_gestione_ordine_cliente =
        add<ui::Button>("v_gestione_ordine_cliente", {.caption = "gestione ordine cliente",
                                                      .hint = "esegue gestione dell'ordine cliente collegato",
                                                      .icon = "box-arrow-up-right",
                                                      .on_click = [this] { v_gestione_ordine_clienteClick(); }});

    trzdbedit_zt& v_art_codice_semilavorato = add<trzdbedit_zt>(
        "v_art_codice_semilavorato",
        {.label = "articolo per cui produrre",
         .hint = "articolo dell'ordine da cui deriva il semilavorato [F4 F5]",
         .width = 20,
         .lookcoll = {.table = "art", .visname = "ART", .program = "GESART", .popupmenu = pop_arc_art},
         .on_exit = [this] { controlla_articolo(art, v_art_codice_semilavorato, true); }});
    trzedit_zt& v_art_descrizione_semilavorato = descrizione("v_art_descrizione_semilavorato", art);
    trzdbnumericedit_zt& v_progressivo_finito = add<trzdbnumericedit_zt>(
        "v_progressivo_finito", {.label = "progressivo finito",
                                 .hint = "progressivo dell'ordine del prodotto finito da cui deriva il semilavorato",
                                 .width = 10,
                                 .format = "0;0;#",
                                 .lookcoll = {.table = "opt", .visname = "OPT", .program = "GESORDP"},
                                 .on_enter = [this] { variato_importo = v_progressivo_finito.number(); },
                                 .on_exit = [this] { v_progressivo_finitoExit(); },
                                 .on_change = [this] { abilita_articolo_finito(); }});
    trzedit_zt& v_opt_descrizione = descrizione("v_opt_descrizione", opt);
    trzdbedit_zt& v_art_codice_finito = add<trzdbedit_zt>(
        "v_art_codice_finito",
        {.label = "articolo finito",
         .hint = "articolo finito dell'albero di ordini [F4 F5]",
         .width = 20,
         .lookcoll = {.table = "art", .visname = "ART", .program = "GESART", .popupmenu = pop_arc_art},
         .on_exit = [this] { controlla_articolo(art_finito, v_art_codice_finito, true); }});
    trzedit_zt& v_art_descrizione_finito = descrizione("v_art_descrizione_finito", art_finito);
    trzdbedit_zt& v_tda_codice_ordine = add<trzdbedit_zt>(
        "v_tda_codice_ordine", {.label = "documento ordine fornitore",
                                .hint = "codice documento per generazione automatica ordine a fornitore",
                                .width = 6,
                                .lookcoll = {.table = "tda", .visname = "TDZ", .program = "GESTDA"},
                                .on_enter = [this] { visarc_filtro_01 = "ordine"; },
                                .on_exit = [this] { controlla_documento_ordine(true); }});
    trzedit_zt& v_tda_descrizione = descrizione("v_tda_descrizione", tda);

    trzdbnumericedit_zt& v_peso_lordo_etichetta = numero("v_peso_lordo_etichetta", "peso lordo", 3);
    trzdbnumericedit_zt& v_peso_netto_etichetta = numero("v_peso_netto_etichetta", "peso netto", 3);
    trzdbnumericedit_zt& v_quantita_etichetta = numero("v_quantita_etichetta", "quantità", 6);
    trzdbnumericedit_zt& v_numero_colli_etichetta = numero("v_numero_colli_etichetta", "numero colli", 0);
    trzdbdatetimeedit_zt& v_data_etichetta = add<trzdbdatetimeedit_zt>("v_data_etichetta", {.label = "data stampa"});
    trzdbnumericedit_zt& v_progressivo_etichetta = numero("v_progressivo_etichetta", "progressivo stampa", 0);

    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "conferma l'elaborazione",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});

    ripristino_campi valori_iniziali;

    trzdbnumericedit_zt& numero(QString nome, QString etichetta, int decimali);
    /// The fields bound to the header, each named "v_" and its column.
    std::vector<ui::Field*> campi_testata();
    sql::Dataset& testata() const { return form_chiamante->tabella; }

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void visualizza_descrizioni_tabella_lookup_collegato() override;
    void controllo_campi() override;
    /// F4 on the customer order lists the open customer-order rows of the order's article.
    void visualizza_collegato(bool obbligatorio) override;

    void controlla_articolo(TMyQuery_zt& query, trzedit_zt& campo, bool blocco);
    void controlla_documento_ordine(bool blocco);
    void controlla_ordine_finito(bool blocco);
    /// Shows the customer order; with `blocco`, while checks are on, an unknown one is cleared and stops the move.
    void controlla_ordine_cliente(bool blocco);
    /// The row must exist and be of the order's own article.
    void controlla_riga_ordine_cliente(bool blocco);
    /// Clears the link and stops, with the focus on the customer order.
    [[noreturn]] void rifiuta_ordine_cliente(bool anche_riga);
    void abilita_articolo_finito();

    void v_ovr_progressivoEnter() { visarc_filtro_01 = testata()["art_codice"]; }
    void v_progressivo_finitoExit();
    void v_gestione_ordine_clienteClick();
    void v_confermaClick();
};

/// The dialog on the header of a production-order form, modally; nothing for a user who may not run it.
void apri_dati_extra_testata_ordine(TGESDOC& form);

} // namespace zt
