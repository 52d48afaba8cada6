#include "production/GGGESNCA.h"

#include "core/controlli.h"
#include "core/numeri.h"
#include "production/GGVISNCA.h"
#include "production/ZZNCA.h"

namespace zt {
namespace {

/// Opens the program of that kind of document, if it has one.
void apri_origine(const QString& tipo, int progressivo, int riga) {
    static const std::map<QString, QString> programmi{
        {"ddt acq", "GESDDTA"},
        {"fattura acq", "GESFATA"},
        {"ddt clienti acq", "GESDDTC"},
        {"preventivo acq", "GESPREA"},
        {"ordine acq", "GESORDA"},
        {"ddt fornitori ven", "GESDDTF"},
        {"movimenti magazzino", "GESMOV"},
        {"rda", "GESRDA"},
        {"produzione", "GESORDP"},
    };
    if (const auto voce = programmi.find(tipo); voce != programmi.end())
        apri_documento_su_riga(voce->second, progressivo, tipo == "rda" ? 0 : riga);
}

[[noreturn]] void rifiuta_campo(ui::Control& campo, msg::tipo tipo, const QString& testo) {
    messaggio(tipo, testo);
    campo.set_focus();
    throw Abort{};
}

} // namespace

ZT_REGISTER_FORM(TGESNCA);

// The window.

trzdbdatetimeedit_zt& TGESNCA::campo_data(const QString& nome, sql::Dataset& dati) {
    auto& campo =
        add<trzdbdatetimeedit_zt>(nome, {.label = "data registrazione", .data = {dati, "data_registrazione"}});
    campo.on_exit.connect([this, &campo] { data_controllo(campo); });
    return campo;
}

trzdbnumericedit_zt& TGESNCA::campo_quantita(const QString& campo, const QString& label, const QString& hint) {
    return add<trzdbnumericedit_zt>("v_" + campo, {.label = label,
                                                   .hint = hint,
                                                   .data = {tabella, campo},
                                                   .width = 11,
                                                   .decimals = cifre_decimali_quantita,
                                                   .format = formato_numero_vuoto(cifre_decimali_quantita)});
}

void TGESNCA::componi_finestra() {
    tab_pagina1.set_layout(Column{
        v_data_registrazione,
        Row{v_tnc_codice, v_tnc_descrizione},
        Row{v_art_codice, v_art_descrizione},
        Row{v_frn_codice, v_frn_descrizione},
        Row{v_quantita_lotto, v_quantita_non_conforme, Stretch{}, v_chiusa, v_data_chiusura},
        Group{"documento ingresso", Row{v_documento_origine, v_doc_progressivo_origine, v_doc_riga_origine, Stretch{},
                                        v_ricerca_documento, v_gestione_documento}},
        v_note,
    });
    v_griglia_righe.set_columns(
        {{.field = "riga", .width = 5},
         {.field = "data_registrazione", .title = "data"},
         {.field = "tac_codice", .title = "azione", .width = 7},
         {.field = "tac_descrizione", .title = "descrizione", .width = 30},
         {.field = "documento_origine", .title = "documento origine", .width = 18},
         {.field = "doc_progressivo_origine", .title = "progressivo", .width = 10, .format = "0;0;#"},
         {.field = "doc_riga_origine", .title = "riga doc.", .width = 8, .format = "0;0;#"}});
    tab_pagina_righe.set_layout(Column{Row{v_tac_codice, v_tac_descrizione, v_data_registrazione_riga}, v_note_riga});
    tab_pannello_bottoni_nuovi_base.append(v_documento_origine_riga);
}

void TGESNCA::FormCreate() {
    tabella.set_sql("select * from nct where progressivo = :progressivo");
    tabella_righe.set_sql("select ncr.*, tac.descrizione tac_descrizione from ncr"
                          " left join tac on tac.codice = ncr.tac_codice"
                          " where ncr.progressivo = :progressivo order by ncr.riga");
    tabella_righe.after_insert.connect([this] { inizializza_riga(); });
    v_progressivo.lookup = {.table = "nct", .visname = "NCA", .popupmenu = pop_arc};
    componi_finestra();
    TGESDOC::FormCreate();
    incremento_righe = 1;
}

void TGESNCA::FormShow() {
    const auto& passati = sessione.valori_passati;
    if (codice.is_blank())
        codice = passati[0];
    documento_passato = passati[1].text();
    progressivo_passato = passati[2].integer();
    riga_passata = passati[3].integer();
    TGESDOC::FormShow();
}

void TGESNCA::FormKeyDown(ui::Key& key) {
    if (v_documento_origine.focused() && key.take(Qt::Key_F4))
        return v_ricerca_documentoClick();
    if (v_documento_origine.focused() && key.take(Qt::Key_F5))
        return v_gestione_documentoClick();
    if (v_griglia_righe.focused() && key.take(Qt::Key_F5))
        return v_documento_origine_rigaClick();
    TGESDOC::FormKeyDown(key);
}

void TGESNCA::stampa() {
    codice_archivio = tabella["progressivo"];
    TGESDOC::stampa();
}

// The header.

void TGESNCA::pannello_codiceExit() {
    TGESDOC::pannello_codiceExit();
    if (torna_progressivo)
        abilita_codice();
}

void TGESNCA::pannello_campiEnter() {
    TGESDOC::pannello_campiEnter();
    v_ricerca_documento.set_enabled(nei_campi());
    if (tabella.state() == sql::State::insert && tabella["data_registrazione"].value().is_blank())
        tabella["data_registrazione"] = today();
}

void TGESNCA::pannello_campiExit() {
    TGESDOC::pannello_campiExit();
    v_ricerca_documento.set_enabled(active_control()->is_within(pannello_campi));
}

void TGESNCA::controllo_campi() {
    data_controllo(v_data_registrazione);
    tnc_controllo(true);
    art_controllo(true);
    frn_controllo(true);
}

void TGESNCA::visualizza_descrizioni() {
    tnc_controllo(false);
    art_controllo(false);
    frn_controllo(false);
}

void TGESNCA::abilitazioni() {
    abilita_data_chiusura();
    abilita_documento_ingresso();
}

void TGESNCA::before_post() {
    azzera_data_chiusura();
    TGESDOC::before_post();
}

void TGESNCA::data_controllo(trzdatetimeedit_zt& campo) {
    if (controllo && campo.value().is_blank())
        rifiuta_campo(campo, msg::valore_non_consentito, campo.label());
}

void TGESNCA::tnc_controllo(bool blocco) {
    tabella_controllo(tnc, v_tnc_codice, {.blocco = blocco});
}

void TGESNCA::art_controllo(bool blocco) {
    tabella_controllo(art, v_art_codice, {.blocco = blocco});
}

void TGESNCA::frn_controllo(bool blocco) {
    tabella_controllo(frn, v_frn_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TGESNCA::v_art_codiceExit() {
    const QString precedente = variato_stringa;
    art_controllo(true);
    if (!tabella.editing() || v_art_codice.text() == precedente || tabella["frn_codice"] == art["frn_codice"])
        return;
    tabella["frn_codice"] = art["frn_codice"];
    frn_controllo(false);
    imposta_documento_ingresso("", 0, 0);
}

void TGESNCA::v_frn_codiceExit() {
    const QString precedente = variato_stringa;
    frn_controllo(true);
    if (tabella.editing() && v_frn_codice.text() != precedente)
        imposta_documento_ingresso("", 0, 0);
}

void TGESNCA::abilita_data_chiusura() {
    imposta_abilitazione(v_data_chiusura, v_chiusa.checked());
}

void TGESNCA::azzera_data_chiusura() {
    if (!v_chiusa.checked() && !tabella["data_chiusura"].value().is_blank() && modifica_dataset(tabella))
        tabella["data_chiusura"] = Date{};
}

// The incoming document.

void TGESNCA::abilita_documento_ingresso() {
    const bool presente = !v_documento_origine.text().isEmpty();
    imposta_abilitazione(v_doc_progressivo_origine, presente);
    imposta_abilitazione(v_doc_riga_origine, presente);
    v_gestione_documento.set_enabled(presente);
}

void TGESNCA::imposta_documento_ingresso(const QString& tipo, int progressivo, int riga) {
    tabella["documento_origine"] = tipo;
    tabella["doc_progressivo_origine"] = progressivo;
    tabella["doc_riga_origine"] = riga;
    abilita_documento_ingresso();
}

void TGESNCA::v_ricerca_documentoClick() {
    const auto scelta = ui::create<TVISNCA>();
    if (!scelta->esegui_form)
        return;
    scelta->art_codice = v_art_codice.text();
    scelta->frn_codice = v_frn_codice.text();
    scelta->ShowModal();
    if (scelta->doc_progressivo_origine == 0 || !modifica_dataset(tabella))
        return;
    tabella["frn_codice"] = scelta->frn_codice;
    frn_controllo(false);
    imposta_documento_ingresso(scelta->documento_origine + " acq", scelta->doc_progressivo_origine,
                               scelta->doc_riga_origine);
}

void TGESNCA::v_gestione_documentoClick() {
    if (const QString tipo = v_documento_origine.text(); tipo == "ddt acq" || tipo == "fattura acq")
        apri_origine(tipo, v_doc_progressivo_origine.integer(), v_doc_riga_origine.integer());
}

// The actions.

void TGESNCA::inizializza_riga() {
    if (!tabella_righe.editing())
        return;
    tabella_righe["data_registrazione"] = today();
    tabella_righe["documento_origine"] = documento_passato;
    tabella_righe["doc_progressivo_origine"] = progressivo_passato;
    tabella_righe["doc_riga_origine"] = riga_passata;
}

void TGESNCA::after_post_righe() {
    if (!esiste_righe) {
        documento_passato.clear();
        progressivo_passato = riga_passata = 0;
    }
    TGESDOC::after_post_righe();
}

void TGESNCA::controllo_campi_righe() {
    data_controllo(v_data_registrazione_riga);
    tac_controllo(true);
}

void TGESNCA::visualizza_descrizioni_righe() {
    tac_controllo(false);
}

void TGESNCA::abilitazioni_righe() {
    v_documento_origine_riga.set_enabled(tabella_righe["documento_origine"] != "");
}

void TGESNCA::tac_controllo(bool blocco) {
    tabella_controllo(tac, v_tac_codice, {.blocco = blocco});
    if (blocco && controllo &&
        !ARC.arcdit.exists("select id from tncac where tnc_codice = :tnc_codice and tac_codice = :tac_codice",
                           tabella["tnc_codice"], v_tac_codice.text()))
        rifiuta_campo(v_tac_codice, msg::errore, "azione non prevista per la causale utilizzata");
}

void TGESNCA::controllo_edit_righe() {
    TGESDOC::controllo_edit_righe();
    if (tabella["chiusa"] == "si")
        messaggio(msg::errore, "la non conformità è chiusa");
}

void TGESNCA::controllo_cancella_righe() {
    TGESDOC::controllo_cancella_righe();
    if (controllo_cancella_edit && !cancellazione_confermata && tabella["chiusa"] == "si")
        controllo_cancella_edit =
            messaggio(msg::domanda_no, "la non conformità è chiusa\r\nconfermare la cancellazione") == msg::si;
}

/// Asks once for all the rows, so that a change of mind cannot leave some of them deleted.
void TGESNCA::cancella_tutte_righe() {
    if (tabella_righe.empty())
        return;
    controllo_cancella_righe();
    if (!controllo_cancella_edit) {
        ok_cancellazione = false;
        return;
    }
    const ScopedValue senza_domande(cancellazione_confermata, true);
    TGESDOC::cancella_tutte_righe();
}

void TGESNCA::v_documento_origine_rigaClick() {
    apri_origine(tabella_righe["documento_origine"].text(), tabella_righe["doc_progressivo_origine"].integer(),
                 tabella_righe["doc_riga_origine"].integer());
}

} // namespace zt
