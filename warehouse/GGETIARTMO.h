#pragma once

#include "forms/GGGESGRD.h"
#include "warehouse/elenco_etichette.h"
#include "warehouse/uso_elenco_etichette.h"

namespace zt {

/// The labels that one line of the list asks for. Sales rows give their packs when they have any, else one for an
/// article labelled once, else the quantity rounded to a whole number; movements and purchases give the rounded
/// quantity. A count below 1 gives none.
int etichette_elenco(double quantita, int confezioni, bool vendite, bool etichetta_singola);

/// A type of document whose rows a list is made from.
struct documento_elenco {
    const char* modulo;
    const char* tipo;
    const char* testata;
    const char* righe;
    const char* lookup;

    bool movimenti() const { return QString(modulo) == "magazzino"; }
    /// The table of its document types, "tmo", "tda" or "tdo", and the column of its header that holds the holder.
    QString tabella_tipo() const;
    QString intestatario() const;
};

/// The list of the labels to print for the goods of one document (see finestra_elenco_etichette). The user chooses
/// the document's type and number in the strip above the grid, once for each opening; its rows (or the lot
/// movements of each row, when its type prints a label for each lot) fill the user's list, in which only the number
/// of labels can be changed, and only on lines without lot. `tasto_esc` is false once the user confirms.
///
/// The form holds the user's label work (uso_elenco_etichette) from its creation, which empties the list, to its
/// end; while another print of the user holds it, the form refuses to open.
class TETIARTMO : public TGESGRD, public finestra_elenco_etichette {
protected:
    ui::Panel& pannello_parametri =
        add<ui::Panel>("pannello_parametri", {.on_exit = [this] { pannello_parametriExit(); }});
    trzcombobox_zt& v_tipo_documento = add<trzcombobox_zt>(
        "v_tipo_documento", {.label = "tipo documento", .width = 24, .on_exit = [this] { prepara_query_documento(); }});
    trznumericedit_zt& v_progressivo =
        add<trznumericedit_zt>("v_progressivo", {.label = "progressivo",
                                                 .hint = "progressivo del documento [F4]",
                                                 .width = 9,
                                                 .max_length = 9,
                                                 .lookcoll = {.table = "mmt", .visname = "MMT"},
                                                 .on_exit = [this] { carica_documento(); }});
    trzedit_zt& v_mmt_descrizione = dato("v_mmt_descrizione", "documento");
    trzedit_zt& v_nom_descrizione = dato("v_nom_descrizione", "intestatario");

    trzdbnumericedit_zt& v_etichette =
        add<trzdbnumericedit_zt>("v_etichette", {.label = "numero etichette", .data = {tabella, "etichette"}});

    ui::Panel& pannello_totali = add<ui::Panel>("pannello_totali", {});
    TMyQuery_zt totale{ARC.arcsor,
                       "select coalesce(sum(etichette), 0) totale from etiartmo where utn_codice = :utente"};
    trznumericedit_zt& v_totale_etichette = valore_mostrato("v_totale_etichette", "totale etichette", totale, "totale");

    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "conferma ",
                                                            .hint = "conferma la stampa delle etichette selezionate",
                                                            .primary = true,
                                                            .enabled = false,
                                                            .on_click = [this] { v_confermaClick(); }});
    ui::Button& v_annulla = add<ui::Button>("v_annulla", {.caption = "annulla", .on_click = [this] { Close(); }});
    ui::ToolButton& v_etichetta_singola =
        add<ui::ToolButton>("v_etichetta_singola", {.caption = "etichetta singola",
                                                    .hint = "setta la stampa di una sola etichetta per riga",
                                                    .on_click = [this] { imposta_etichette(1); }});
    ui::ToolButton& v_azzera_eti = add<ui::ToolButton>(
        "v_azzera_eti", {.caption = "azzera etichette", .on_click = [this] { imposta_etichette(0); }});

    /// The chosen document's header, with its type's `stampa_lotto_etichette` and its holder's name, and its rows.
    TMyQuery_zt testata{ARC.arcdit}, righe{ARC.arcdit};
    std::unique_ptr<uso_elenco_etichette> elenco;
    TMyQuery_zt articolo{ARC.arcdit,
                         "select art.descrizione1, art.descrizione2, art.tum_codice, art.etichetta_singola, "
                         "tmr.descrizione tmr_descrizione from art "
                         "left join tmr on tmr.codice = art.tmr_codice where art.codice = :codice"};

    ui::Layout disposizione() override;
    void FormCreate() override;
    void FormShow() override;
    void esci() override;
    void assegna_codice() override;
    void visualizza_collegato(bool obbligatorio) override;
    void esegui_query_codice() override;
    void v_grigliaEnter() override;
    void query_codiceAfterScroll() override;
    void after_post() override;
    void after_delete() override;

private:
    /// The chosen type of document.
    const documento_elenco& documento() const;

    void prepara_query_documento();
    void carica_documento();
    void visualizza_documento();
    void abilita_etichette();
    void imposta_etichette(int numero);
    void totale_etichette();
    void pannello_parametriExit();
    void v_confermaClick();
};

} // namespace zt
