#pragma once

#include "core/chiamanti.h"
#include "forms/GGGESGRD.h"

namespace zt {

/// The files attached to a document: a description and the path of a file, each tied to one of its rows, for quotes,
/// customer orders, delivery notes, receipts, DDTs, invoices and credit notes, and production orders (row 0). On
/// opening it offers the row article's linked archives that the document does not have yet. The path is kept as the
/// user chose it; the browse dialog starts in the company's archive of documents, which it creates when missing.
class TGESDAV : public TGESGRD, public solo_da_chiamante {
public:
    QString si_apre_da() const override { return "da GESORDP, con \"documenti allegati\" su un ordine"; }
    /// The document.
    int progressivo = 0;
    /// The row that new attachments belong to.
    int riga_origine = 0;
    /// "preventivo..." (any text that begins so), "ordine", "bolla", "corrispettivo", "ddt", "ddt fornitori",
    /// "fattura immediata", "fattura accompagnatoria", "fattura differita", "nota credito", "ordine produzione".
    QString tipo_documento;
    /// The article whose linked archives are offered.
    QString art_codice;

    TGESDAV();

protected:
    /// The grid's statement of the kind.
    QString testo_query_codice_gesdav;

    TMyQuery_zt query_last{ARC.arcdit}, cerca_tabella{ARC.arcdit}, art{ARC.arcdit};
    TMyQuery_zt tdo{ARC.arcdit, "select descrizione from tdo where codice = :codice"};

    ui::Panel& pannello_parametri = add<ui::Panel>("pannello_parametri", {.enabled = false});
    trzdbdatetimeedit_zt& v_data_documento =
        add<trzdbdatetimeedit_zt>("v_data_documento", {.label = "data documento", .data = {query, "data_documento"}});
    trzdbnumericedit_zt& v_numero_documento = add<trzdbnumericedit_zt>(
        "v_numero_documento", {.label = "numero documento", .data = {query, "numero_documento"}, .width = 9});
    trzdbedit_zt& v_serie_documento =
        add<trzdbedit_zt>("v_serie_documento", {.label = "/", .data = {query, "serie_documento"}});
    trzdbedit_zt& v_tdo_codice =
        add<trzdbedit_zt>("v_tdo_codice", {.label = "codice documento",
                                           .data = {query, "tdo_codice"},
                                           .lookcoll = {.table = "tdo", .visname = "TDO", .program = "GESTDO"}});
    trzdbedit_zt& v_tdo_descrizione = add<trzdbedit_zt>("v_tdo_descrizione", {.data = {query, "tdo_descrizione"}});
    trzdbedit_zt& v_cli_codice =
        add<trzdbedit_zt>("v_cli_codice", {.label = "codice cliente",
                                           .data = {query, "cli_codice"},
                                           .lookcoll = {.table = "cli", .visname = "CLI", .program = "GESCLI"}});
    trzdbedit_zt& v_cli_descrizione = add<trzdbedit_zt>("v_cli_descrizione", {.data = {query, "cli_descrizione"}});

    trzdbedit_zt& v_descrizione =
        add<trzdbedit_zt>("v_descrizione", {.label = "descrizione documento", .data = {tabella, "descrizione"}});
    trzdbedit_zt& v_pathname = add<trzdbedit_zt>("v_pathname", {.label = "pathname",
                                                                .hint = "percorso del file contenente il documento",
                                                                .data = {tabella, "pathname"},
                                                                .grows = true,
                                                                .on_exit = [this] { controllo_documento(); },
                                                                .on_change = [this] { abilita_apertura(); }});
    ui::ToolButton& v_sfoglia = add<ui::ToolButton>("v_sfoglia", {.caption = "Sfoglia",
                                                                  .hint = "sceglie il file del documento",
                                                                  .icon = "folder2-open",
                                                                  .on_click = [this] { sfoglia(); }});
    ui::ToolButton& v_immagine_documento_allegato = add<ui::ToolButton>(
        "v_immagine_documento_allegato",
        {.hint = "apre il documento", .icon = "file-earmark-arrow-up", .on_click = [this] { apri(); }});
    trzdbnumericedit_zt& v_riga_origine =
        add<trzdbnumericedit_zt>("v_riga_origine", {.label = "riga origine", .data = {tabella, "riga_origine"}});
    ui::CheckBox& v_documento_derivato =
        add<ui::CheckBox>("v_documento_derivato", {.caption = "riporta su documento derivato",
                                                   .hint = "collega il il documento su documento di evasione",
                                                   .data = {tabella, "documento_derivato"}});
    ui::CheckBox& v_documento_produzione =
        add<ui::CheckBox>("v_documento_produzione", {.caption = "riporta su ordine produzione",
                                                     .hint = "collega il il documento su ordine di produzione",
                                                     .data = {tabella, "documento_produzione"}});

    ui::Layout disposizione() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void esegui_query_codice() override;
    void assegna_codice() override;
    void inizializza_record() override;
    void before_post() override;
    void controllo_campi() override;
    void abilitazioni() override;
    void pannello_codiceExit() override;

private:
    /// The tables of the kind: attachments, headers, rows ("" for none); false for a kind this form does not know.
    bool tabelle_del_tipo(QString& allegati, QString& testate, QString& righe) const;
    /// The folder of the browse dialog.
    QString cartella_archiviazione() const;
    int prossima_riga();
    void proponi_archivi_collegati();
    void controllo_documento();
    void abilita_apertura();
    void sfoglia();
    void apri();

    QString tabella_righe_origine;
};

} // namespace zt
