#pragma once

#include "core/lookup.h"
#include "forms/GGGESDOC.h"

namespace zt {

/// GESNCA: a non-conformity and the actions taken on it.
///
/// The key comes in `codice` or as the first of `sessione.valori_passati`. The next three may name a document row
/// (kind, key, row), to which the first new action is then linked.
class TGESNCA : public TGESDOC {
    TMyQuery_zt tnc{ARC.arcdit, "select concat(tnc.descrizione, ' --- ', coalesce(ttn.descrizione, '')) descrizione"
                                " from tnc left join ttn on ttn.codice = tnc.ttn_codice where tnc.codice = :codice"};
    TMyQuery_zt art{ARC.arcdit, "select concat(trim(descrizione1), ' ', descrizione2) descrizione, frn_codice, obsoleto"
                                " from art where codice = :codice"};
    TMyQuery_zt frn{ARC.arcdit, "select concat(trim(descrizione1), ' ', citta) descrizione, obsoleto"
                                " from frn where codice = :codice"};
    TMyQuery_zt tac{ARC.arcdit, "select descrizione from tac where codice = :codice"};

    trzdbdatetimeedit_zt& v_data_registrazione = campo_data("v_data_registrazione", tabella);
    trzdbedit_zt& v_tnc_codice =
        add<trzdbedit_zt>("v_tnc_codice", {.label = "tipo non conformità",
                                           .data = {tabella, "tnc_codice"},
                                           .width = 14,
                                           .lookcoll = {.table = "tnc", .visname = "TNC", .program = "GESTNC"},
                                           .on_exit = [this] { tnc_controllo(true); }});
    trzedit_zt& v_tnc_descrizione = descrizione("v_tnc_descrizione", tnc);
    trzdbedit_zt& v_art_codice = add<trzdbedit_zt>(
        "v_art_codice", {.label = "articolo",
                         .data = {tabella, "art_codice"},
                         .width = 14,
                         .lookcoll = {.table = "art", .visname = "ART", .program = "GESART", .popupmenu = pop_arc_art},
                         .on_enter = [this] { variato_stringa = v_art_codice.text(); },
                         .on_exit = [this] { v_art_codiceExit(); }});
    trzedit_zt& v_art_descrizione = descrizione("v_art_descrizione", art);
    trzdbedit_zt& v_frn_codice = add<trzdbedit_zt>(
        "v_frn_codice", {.label = "fornitore",
                         .data = {tabella, "frn_codice"},
                         .width = 14,
                         .lookcoll = {.table = "frn", .visname = "FRN", .program = "GESFRN", .popupmenu = pop_arc_frn},
                         .on_enter = [this] { variato_stringa = v_frn_codice.text(); },
                         .on_exit = [this] { v_frn_codiceExit(); }});
    trzedit_zt& v_frn_descrizione = descrizione("v_frn_descrizione", frn);
    trzdbnumericedit_zt& v_quantita_lotto =
        campo_quantita("quantita_lotto", "quantità lotto", "quantità totale del lotto");
    trzdbnumericedit_zt& v_quantita_non_conforme =
        campo_quantita("quantita_non_conforme", "quantità non conforme", "quantità del lotto risultata non conforme");

    trzdbcombobox_zt& v_documento_origine = add<trzdbcombobox_zt>(
        "v_documento_origine", {.label = "documento",
                                .hint = "documento di ingresso della merce [F4=ricerca] [F5=gestione]",
                                .data = {tabella, "documento_origine"},
                                .width = 12,
                                .items = {"", "ddt acq", "fattura acq"},
                                .editable = true,
                                .on_change = [this] { abilita_documento_ingresso(); }});
    trzdbnumericedit_zt& v_doc_progressivo_origine = add<trzdbnumericedit_zt>(
        "v_doc_progressivo_origine",
        {.label = "progressivo", .data = {tabella, "doc_progressivo_origine"}, .width = 8, .format = "0;0;#"});
    trzdbnumericedit_zt& v_doc_riga_origine = add<trzdbnumericedit_zt>(
        "v_doc_riga_origine", {.label = "riga", .data = {tabella, "doc_riga_origine"}, .width = 5, .format = "0;0;#"});
    ui::Button& v_ricerca_documento =
        add<ui::Button>("v_ricerca_documento", {.caption = "ricerca documento",
                                                .hint = "sceglie tra i documenti di acquisto dell'articolo",
                                                .icon = "search",
                                                .enabled = false,
                                                .tab_stop = false,
                                                .on_click = [this] { v_ricerca_documentoClick(); }});
    ui::ToolButton& v_gestione_documento =
        add<ui::ToolButton>("v_gestione_documento", {.caption = "gestione documento",
                                                     .hint = "apre il documento di ingresso [F5]",
                                                     .enabled = false,
                                                     .on_click = [this] { v_gestione_documentoClick(); }});

    ui::CheckBox& v_chiusa = add<ui::CheckBox>("v_chiusa", {.caption = "chiusa",
                                                            .hint = "la non conformità è risolta",
                                                            .data = {tabella, "chiusa"},
                                                            .on_click = [this] { abilita_data_chiusura(); },
                                                            .on_exit = [this] { azzera_data_chiusura(); }});
    trzdbdatetimeedit_zt& v_data_chiusura =
        add<trzdbdatetimeedit_zt>("v_data_chiusura", {.label = "data chiusura", .data = {tabella, "data_chiusura"}});
    trzdbmemo_zt& v_note = add<trzdbmemo_zt>("v_note", {.label = "note", .data = {tabella, "note"}, .lines = 2});

    trzdbedit_zt& v_tac_codice =
        add<trzdbedit_zt>("v_tac_codice", {.label = "azione",
                                           .data = {tabella_righe, "tac_codice"},
                                           .width = 8,
                                           .lookcoll = {.table = "tac", .visname = "TAC", .program = "GESTAC"},
                                           .on_exit = [this] { tac_controllo(true); }});
    trzedit_zt& v_tac_descrizione = descrizione("v_tac_descrizione", tac);
    trzdbdatetimeedit_zt& v_data_registrazione_riga = campo_data("v_data_registrazione_riga", tabella_righe);
    trzdbmemo_zt& v_note_riga =
        add<trzdbmemo_zt>("v_note_riga", {.label = "note", .data = {tabella_righe, "note"}, .lines = 2});
    ui::ToolButton& v_documento_origine_riga = add<ui::ToolButton>(
        "v_documento_origine_riga", {.caption = "documento origine",
                                     .hint = "apre il documento con cui l'azione è stata eseguita [F5 sulle righe]",
                                     .enabled = false,
                                     .on_click = [this] { v_documento_origine_rigaClick(); }});

    /// The link that the caller passed, until an action has taken it.
    QString documento_passato;
    int progressivo_passato = 0, riga_passata = 0;
    /// The whole non-conformity is being deleted, and the user has been asked.
    bool cancellazione_confermata = false;

    trzdbdatetimeedit_zt& campo_data(const QString& nome, sql::Dataset& dati);
    trzdbnumericedit_zt& campo_quantita(const QString& campo, const QString& label, const QString& hint);
    void componi_finestra();
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void stampa() override;

    void pannello_codiceExit() override;
    void pannello_campiEnter() override;
    void pannello_campiExit() override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;
    void abilitazioni() override;
    void before_post() override;
    void data_controllo(trzdatetimeedit_zt& campo);
    void tnc_controllo(bool blocco);
    void art_controllo(bool blocco);
    void frn_controllo(bool blocco);
    void v_art_codiceExit();
    void v_frn_codiceExit();
    void abilita_data_chiusura();
    void azzera_data_chiusura();

    void abilita_documento_ingresso();
    void imposta_documento_ingresso(const QString& tipo, int progressivo, int riga);
    void v_ricerca_documentoClick();
    void v_gestione_documentoClick();

    void inizializza_riga();
    void controllo_campi_righe() override;
    void visualizza_descrizioni_righe() override;
    void abilitazioni_righe() override;
    void after_post_righe() override;
    void controllo_edit_righe() override;
    void controllo_cancella_righe() override;
    void cancella_tutte_righe() override;
    void tac_controllo(bool blocco);
    void v_documento_origine_rigaClick();
};

} // namespace zt
