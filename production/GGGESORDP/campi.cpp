// The fields of the header and of the rows: their code checks, the defaults that a document type, a job order or an
// article brings, the checks of dates, numbers and quantities, and the stock beside them.

#include "core/contatori.h"
#include "core/controlli.h"
#include "core/importi.h"
#include "core/lotti.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "core/record.h"
#include "pricing/GGANAEQU.h"
#include "production/GGEVARMA.h"
#include "production/GGGESORDP.h"
#include "production/ZZNCA.h"
#include "production/regole_ordine.h"

namespace zt {
namespace {

[[noreturn]] void rifiuta_campo(ui::Control& campo, const QString& testo, msg::tipo tipo = msg::errore) {
    messaggio(tipo, testo);
    setta_fuoco(campo);
    throw Abort{};
}

/// A field of a grid row, empty where the rows' query has no such column.
QString testo_riga(const sql::Record& riga, const QString& campo) {
    return riga.dataset().has_field(campo) ? riga[campo].text() : QString();
}

void mostra(trznumericedit_zt& campo, TMyQuery_zt& esistenza, const Variant::List& chiave) {
    esistenza.bind(Variant(chiave));
    esistenza.open();
    campo.set_value(esistenza.empty() ? 0.0 : esistenza["esistenza"].number());
}

/// Appends `testo` to the notes after a blank line, or makes it the notes when there are none.
QString accoda_note(const QString& note, const QString& testo) {
    if (testo.isEmpty())
        return note;
    return note.isEmpty() ? testo : note + "\n\n" + testo;
}

} // namespace

// The key panel and the header.

void TGESORDP::pannello_codiceExit() {
    TGESDOC::pannello_codiceExit();
    if (torna_progressivo)
        return abilita_codice();
    if (tabella.state() != sql::State::insert)
        return;
    tabella["top_codice"] = top_codice_passato.isEmpty() ? top_codice_precedente : top_codice_passato;
    controllo_top_codice(false);
    assegna_valori_top();
    tabella["data_documento"] = data_documento_precedente.empty() ? today() : data_documento_precedente;

    if (!art_codice_gesven.isEmpty()) {
        tabella["art_codice"] = art_codice_gesven;
        controllo_art_codice_finiti(false);
        if (tabella["avanzamento_fasi"] != "si" && !art_finiti.empty())
            assegna_fornitore_articolo();
    }
    tabella["art_codice_semilavorato"] = art_codice_semilavorato_gesven;
    tabella["formula"] = formula_gesven;
    tabella["lot_codice"] = lot_codice_gesven;
    if (quantita_gesven != 0)
        tabella["quantita"] = quantita_gesven;
    tabella["ovr_progressivo"] = ovr_progressivo_gesven;
    tabella["ovr_riga"] = ovr_riga_gesven;
    if (!data_consegna_gesven.empty())
        tabella["data_consegna"] = data_consegna_gesven;
    if (!note_gesven.isEmpty() || !note_interne_gesven.isEmpty())
        tabella["descrizione"] = (note_gesven.isEmpty() ? QString() : note_gesven + "\n\n") + note_interne_gesven;
    tabella["cms_codice"] = cms_codice_gesven;
    tabella["tipologia"] = tipologia_gesven;
    tabella["documento_origine"] = documento_origine_gesven;
    tabella["doc_progressivo_origine"] = doc_progressivo_origine_gesven;
    tabella["doc_riga_origine"] = doc_riga_origine_gesven;
    visualizza_descrizioni();
    azzera_valori_passati();
}

void TGESORDP::pannello_campiEnter() {
    TGESDOC::pannello_campiEnter();
    rma_collegato = {};
    const bool nuovo = tabella.state() == sql::State::insert;
    if (nuovo) {
        tvr_codice = tvr_codice_passato;
        art_codice_variante = art_codice_variante_passato;
    }
    salva_valori_testata();
    abilitazioni();
    if (nuovo && tabella["top_codice"].text().isEmpty()) {
        tabella["top_codice"] = top_codice_passato.isEmpty() ? ARC.dit["top_codice"].text() : top_codice_passato;
        controllo_top_codice(false);
        assegna_valori_top();
    }
}

void TGESORDP::pannello_campiExit() {
    if (tabella.state() == sql::State::insert &&
        tabella["tipo_esplosione"] == "generazione ordini per tutti i semilavorati") {
        tabella_copia.clear();
        for (int i = 0; i < tabella.column_count(); ++i)
            tabella_copia.push_back(tabella.field(i).value());
    }
    TGESDOC::pannello_campiExit();
    disabilita_bottoni_ordine();
}

void TGESORDP::controllo_campi() {
    controllo_top_codice(true);
    controllo_data_documento();
    controllo_numero_documento();
    controllo_tmo_codice_finiti(true);
    controllo_tma_codice_finiti(true);
    controllo_tmo_codice_materie_prime(true);
    controllo_tma_codice_materie_prime(true);
    controllo_art_codice_finiti(true);
    controllo_frn_codice(true);
    controllo_quantita_finiti();
    controllo_cms_codice(true);
    controllo_tipologia(true);
}

void TGESORDP::visualizza_descrizioni() {
    controllo_top_codice(false);
    controllo_tmo_codice_finiti(false);
    controllo_tma_codice_finiti(false);
    controllo_tmo_codice_materie_prime(false);
    controllo_tma_codice_materie_prime(false);
    controllo_art_codice_finiti(false);
    controllo_frn_codice(false);
    controllo_cms_codice(false);
    controllo_tipologia(false);
}

void TGESORDP::tabellaAfterScroll() {
    TGESDOC::tabellaAfterScroll();
    leggi_esistenze_finiti();
    v_fas_codiceChange();
    quantita_ordinata.close();
    if (tabella.is_open() && !tabella.empty() && tabella["avanzamento_fasi"] != "si") {
        quantita_ordinata.open(tabella["progressivo"].integer());
        v_quantita_ordinata.set_value(quantita_ordinata.empty() ? 0.0 : quantita_ordinata["quantita"].number());
    } else {
        v_quantita_ordinata.set_value(0.0);
    }
}

// The code checks of the header.

bool TGESORDP::utente_con_tipi_documento() const {
    return ARC.arcdit.exists("select id from utntop where utn_codice = :utente limit 1", sessione.utente_corrente);
}

void TGESORDP::controllo_top_codice(bool blocco) {
    const QString codice = v_top_codice.text();
    if (blocco && controllo && !codice.isEmpty() && utente_con_tipi_documento() &&
        !ARC.arcdit.exists("select id from utntop where utn_codice = :utente and top_codice = :codice",
                           sessione.utente_corrente, codice)) {
        messaggio(msg::errore, "codice documento non utilizzabile dall'utente");
        if (!setta_fuoco(v_top_codice))
            setta_fuoco(v_progressivo);
        throw Abort{};
    }
    tabella_controllo(top, v_top_codice, {.accetta_vuoto = true, .blocco = blocco});
    if (blocco && controllo && codice.isEmpty() && tabella.state() == sql::State::insert &&
        ARC.dit["usa_top_codice"] == "si")
        messaggio(msg::avviso, "in anagrafica ditta è stato impostato l'utilizzo del codice documento");
}

void TGESORDP::controllo_tmo_codice_finiti(bool blocco) {
    tabella_controllo(tmo_finiti, v_tmo_codice_finiti, {.blocco = blocco});
}

void TGESORDP::controllo_tma_codice_finiti(bool blocco) {
    tabella_controllo(tma_finiti, v_tma_codice_finiti, {.blocco = blocco});
}

void TGESORDP::controllo_tmo_codice_materie_prime(bool blocco) {
    tabella_controllo(tmo_materie_prime, v_tmo_codice_materie_prime, {.blocco = blocco});
}

void TGESORDP::controllo_tma_codice_materie_prime(bool blocco) {
    tabella_controllo(tma_materie_prime, v_tma_codice_materie_prime, {.blocco = blocco});
}

void TGESORDP::controllo_art_codice_finiti(bool blocco) {
    tabella_controllo(art_finiti, v_art_codice_finiti, {.blocco = blocco});
    leggi_esistenze_finiti();
    if (art_finiti.empty())
        return;
    decimali_finito = decimali_unita_misura(art_finiti["tum_codice"].text());
}

void TGESORDP::controllo_frn_codice(bool blocco) {
    if (blocco && controllo && v_avanzamento_fasi.checked() && !v_frn_codice.text().isEmpty())
        rifiuta_campo(v_frn_codice,
                      "non è possibile gestire il conto lavoro globale per gli ordini con avanzamento fasi");
    tabella_controllo(frn, v_frn_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TGESORDP::controllo_cms_codice(bool blocco) {
    tabella_controllo(cms, v_cms_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TGESORDP::controllo_tipologia(bool blocco) {
    tabella_controllo(
        cmt, v_tipologia,
        {.accetta_vuoto = v_cms_codice.text().isEmpty(), .blocco = blocco, .chiavi = {v_cms_codice.text()}});
}

// The value checks of the header.

void TGESORDP::controllo_data_documento() {
    if (controllo && tabella["data_documento"].date().empty())
        rifiuta_campo(v_data_documento, "data documento", msg::valore_non_consentito);
}

void TGESORDP::controllo_numero_documento() {
    if (controllo && tabella["numero_documento"].number() == 0)
        rifiuta_campo(v_numero_documento, "numero documento", msg::valore_non_consentito);
}

void TGESORDP::controllo_quantita_finiti() {
    if (controllo && tabella["quantita"].number() == 0)
        rifiuta_campo(v_quantita_finiti, "quantità", msg::valore_non_consentito);
}

// The document type and the company's defaults.

void TGESORDP::assegna_valori_top() {
    if (!tabella.editing())
        return;
    const auto valori = [&](const sql::Dataset& origine) {
        return regole_ordine::valori_testata{
            .serie_documento = origine["serie_documento"].text(),
            .avanzamento_fasi = origine["avanzamento_fasi"].text(),
            .fasi_non_sequenziali = origine["fasi_non_sequenziali"].text(),
            .tipo_esplosione = origine["tipo_esplosione"].text(),
            .tmo_codice_finiti = origine["tmo_codice_finiti"].text(),
            .tma_codice_finiti = origine["tma_codice_finiti"].text(),
            .tmo_codice_materie_prime = origine["tmo_codice_materie_prime"].text(),
            .tma_codice_materie_prime = origine["tma_codice_materie_prime"].text(),
        };
    };
    top.open(tabella["top_codice"].text());
    const bool con_tipo = !tabella["top_codice"].text().isEmpty() && !top.empty();
    const regole_ordine::valori_testata tipo = con_tipo ? valori(top) : regole_ordine::valori_testata{};
    frn.open(tabella["frn_codice"].text());
    const regole_ordine::valori_testata scelti = regole_ordine::valori_tipo_documento(
        valori(tabella),
        {.tipo = con_tipo ? &tipo : nullptr,
         .ditta = {.avanzamento_fasi = ARC.dit["avanzamento_fasi"].text(),
                   .tipo_esplosione = tipo_esplosione_gesven.isEmpty() ? tipo_esplosione : tipo_esplosione_gesven,
                   .tmo_codice_finiti = tmo_codice_finiti,
                   .tma_codice_finiti =
                       tma_codice_finiti_gesven.isEmpty() ? tma_codice_finiti : tma_codice_finiti_gesven,
                   .tmo_codice_materie_prime = tmo_codice_materie_prime,
                   .tma_codice_materie_prime = tma_codice_materie_prime},
         .sottordine = progressivo_finito != 0,
         .tma_conto_terzi = frn.empty() ? QString() : frn["tma_codice_conto_terzi"].text()});
    tabella["serie_documento"] = scelti.serie_documento;
    tabella["avanzamento_fasi"] = scelti.avanzamento_fasi;
    tabella["fasi_non_sequenziali"] = scelti.fasi_non_sequenziali;
    tabella["tipo_esplosione"] = scelti.tipo_esplosione;
    tabella["tmo_codice_finiti"] = scelti.tmo_codice_finiti;
    tabella["tma_codice_finiti"] = scelti.tma_codice_finiti;
    tabella["tmo_codice_materie_prime"] = scelti.tmo_codice_materie_prime;
    tabella["tma_codice_materie_prime"] = scelti.tma_codice_materie_prime;
    controllo_tmo_codice_finiti(false);
    controllo_tma_codice_finiti(false);
    controllo_tmo_codice_materie_prime(false);
    controllo_tma_codice_materie_prime(false);
    abilitazioni();
}

/// The article's usual supplier produces it, on the raw materials of its own warehouse when it has one.
void TGESORDP::assegna_fornitore_articolo() {
    tabella["frn_codice"] = art_finiti["frn_codice"].text();
    controllo_frn_codice(false);
    if (const QString deposito = art_finiti["tma_codice_conto_terzi"].text(); !deposito.isEmpty()) {
        tabella["tma_codice_materie_prime"] = deposito;
        controllo_tma_codice_materie_prime(false);
    }
}

void TGESORDP::v_top_codiceEnter() {
    // A type that cannot be changed here is passed over, as by Tab.
    if (!abilita_controllo(v_top_codice, true) && focus_next(v_top_codice))
        return;
    variato_stringa = v_top_codice.text();
    const bool ristretto = utente_con_tipi_documento();
    v_top_codice.lookcoll.visname = ristretto ? "TOPUTN" : "TOP";
    visarc_filtro_01 = ristretto ? Variant(sessione.utente_corrente) : Variant();
}

void TGESORDP::v_top_codiceExit() {
    const QString precedente = variato_stringa;
    controllo_top_codice(true);
    if (v_top_codice.text() != precedente)
        assegna_valori_top();
}

// Date and number.

void TGESORDP::v_data_documentoExit() {
    controllo_data_documento();
    if (controllo && tabella.editing() && tabella["data_documento"].date() > today())
        messaggio(msg::errore, "data superiore a quella attuale");
}

contatore_documenti TGESORDP::contatore_ordini() const {
    return {.tipo = "ORDINI PRODUZIONE",
            .serie = tabella["serie_documento"].text(),
            .data = tabella["data_documento"].date()};
}

void TGESORDP::v_numero_documentoEnter() {
    entra_numero_documento(v_numero_documento, contatore_ordini());
}

void TGESORDP::v_numero_documentoExit() {
    if (!controllo)
        return;
    controllo_numero_documento();
    if (esistenza_documento({.tabella = "opt",
                             .serie = tabella["serie_documento"].text(),
                             .data = tabella["data_documento"].date(),
                             .numero = tabella["numero_documento"].number(),
                             .progressivo = tabella["progressivo"].integer()})) {
        setta_fuoco(v_numero_documento);
        throw Abort{};
    }
    esci_numero_documento(v_numero_documento, contatore_ordini());
}

// The finished article and its quantity.

void TGESORDP::v_art_codice_finitiEnter() {
    v_visequ.set_enabled(true);
    variato_stringa = v_art_codice_finiti.text();
}

void TGESORDP::v_art_codice_finitiExit() {
    v_visequ.set_enabled(false);
    const QString precedente = variato_stringa;
    controllo_art_codice_finiti(true);
    const QString articolo = v_art_codice_finiti.text();
    if (controllo && !art_finiti.empty() && art_finiti["tipo_articolo"] != "fiscale")
        messaggio(msg::avviso, "il tipo articolo non è [fiscale]");
    if (controllo && articolo != precedente && tabella.editing()) {
        const bool lotti = !art_finiti.empty() && art_finiti["lotti"] == "si";
        imposta_abilitazione(v_lot_codice, lotti);
        tabella["lot_codice"] = lotti && tmo_finiti.is_open() && !tmo_finiti.empty() && tmo_finiti["lotti"] == "si"
                                    ? assegna_codice_lotto_automatico(tabella["data_documento"].date(), articolo)
                                    : QString();
        if (tabella["avanzamento_fasi"] != "si" && !art_finiti.empty())
            assegna_fornitore_articolo();
    }
    if (!articolo.isEmpty() && !esiste_distinta_base(ARC.arcdit, articolo, tabella["data_documento"].date()))
        messaggio(msg::errore, "l'articolo è privo di distinta base oppure fuori validità");
}

void TGESORDP::v_quantita_finitiExit() {
    controllo_quantita_finiti();
    if (!controllo)
        return;
    const double quantita = tabella["quantita"].number();
    const bool memorizzato = esiste && tabella.state() != sql::State::insert;
    double massima_iniziata = 0;
    if (memorizzato)
        massima_iniziata = ARC.arcdit
                               .value("select max(quantita_iniziata) from opc where progressivo = :progressivo"
                                      " and situazione = 'iniziata'",
                                      tabella["progressivo"].integer())
                               .number();
    const regole_ordine::esito esito = regole_ordine::controllo_quantita_finito({
        .quantita = regole_ordine::quantita_in_unita(quantita, decimali_finito),
        .quantita_evasa = tabella["quantita_evasa"].number(),
        .quantita_iniziata = massima_iniziata,
        .memorizzato = memorizzato,
        .variata = arrotonda(4, quantita) != arrotonda(4, vecchio_quantita_finiti),
        .evaso = tabella["situazione"] == "evaso",
        .fase_corrente = tabella["avanzamento_fasi"] == "si" && !tabella["fas_codice"].text().isEmpty(),
    });
    if (esito)
        rifiuta_campo(v_quantita_finiti, esito.messaggio);
    if (const double in_unita = regole_ordine::quantita_in_unita(quantita, decimali_finito);
        in_unita != quantita && tabella.editing())
        tabella["quantita"] = in_unita;
}

// The job order and its sub-job.

void TGESORDP::v_cms_codiceEnter() {
    variato_stringa = v_cms_codice.text();
}

void TGESORDP::v_cms_codiceExit() {
    const QString precedente = variato_stringa;
    controllo_cms_codice(true);
    if (!controllo)
        return;
    if (!cms.empty() && cms["chiusa"] == "si")
        messaggio(msg::avviso, "la commessa è chiusa");
    if (v_cms_codice.text() == precedente || !tabella.editing())
        return;
    tabella["tipologia"] = cms.empty() ? QString() : cms["cmt_codice"].text();
    controllo_tipologia(false);
    proponi_depositi_commessa();
}

void TGESORDP::v_tipologiaEnter() {
    variato_stringa = v_tipologia.text();
    visarc_filtro_01 = v_cms_codice.text();
}

void TGESORDP::v_tipologiaExit() {
    const QString precedente = variato_stringa;
    if (!controllo || v_tipologia.text() == precedente)
        return controllo_tipologia(false);
    controllo_tipologia(true);
    const QString deposito = cmt.empty() ? QString() : cmt["tma_codice"].text();
    if (deposito.isEmpty() || !tabella.editing())
        return;
    for (const bool finiti : {true, false}) {
        const char* campo = finiti ? "tma_codice_finiti" : "tma_codice_materie_prime";
        if (deposito != tabella[campo].text() &&
            messaggio(msg::domanda,
                      regole_ordine::domanda_deposito(finiti, regole_ordine::origine_deposito::commessa)) == msg::si) {
            tabella[campo] = deposito;
            finiti ? controllo_tma_codice_finiti(false) : controllo_tma_codice_materie_prime(false);
        }
    }
}

void TGESORDP::proponi_depositi_commessa() {
    const QString commessa = tabella["cms_codice"].text();
    if (commessa.isEmpty() || !tabella.editing())
        return;
    const QString deposito_commessa =
        ARC.arcdit.value("select tma_codice from cms where codice = :codice", commessa).text();
    const QString deposito_sottocommessa =
        ARC.arcdit
            .value("select tma_codice from cmt where cms_codice = :cms_codice and tipologia = :tipologia", commessa,
                   tabella["tipologia"].text())
            .text();
    for (const bool finiti : {true, false}) {
        const char* campo = finiti ? "tma_codice_finiti" : "tma_codice_materie_prime";
        const auto proposta =
            regole_ordine::deposito_commessa(tabella[campo].text(), deposito_commessa, deposito_sottocommessa);
        if (proposta &&
            messaggio(msg::domanda, regole_ordine::domanda_deposito(finiti, proposta->origine)) == msg::si) {
            tabella[campo] = proposta->tma_codice;
            finiti ? controllo_tma_codice_finiti(false) : controllo_tma_codice_materie_prime(false);
        }
    }
}

// The customer order's delivery date, a new order, a return to link.

void TGESORDP::v_aggiorna_data_consegnaClick() {
    const int progressivo = tabella["doc_progressivo_origine"].integer();
    const int riga = tabella["doc_riga_origine"].integer();
    const auto ovr = ARC.arcdit.select(
        "select data_consegna from ovr where progressivo = :progressivo and riga = :riga", progressivo, riga);
    if (ovr.empty())
        return messaggio(msg::avviso, "la riga dell'ordine cliente collegata non esiste più"), void();
    if (messaggio(msg::domanda, "data consegna ordine cliente attuale " + ovr["data_consegna"].date().text() +
                                    "\rconferma aggiornamento data consegna") != msg::si)
        return;
    ARC.arcdit.execute(
        "update ovr set data_consegna = :data_consegna where progressivo = :progressivo and riga = :riga",
        tabella["data_consegna"].date(), progressivo, riga);
}

void TGESORDP::v_bottone_nuovoClick() {
    codice_finito.clear();
    progressivo_finito = 0;
    TGESDOC::v_bottone_nuovoClick();
}

void TGESORDP::scegli_rma() {
    if (tabella.state() != sql::State::insert)
        return;
    const auto scelta = ui::create<TEVARMA>();
    scelta->modulo = "produzione";
    scelta->art_codice = v_art_codice_finiti.text();
    scelta->ShowModal();
    if (scelta->progressivo == 0)
        return;
    rma_collegato.progressivo_rma = scelta->progressivo;
    if (!tabella.editing())
        return;
    tabella["art_codice"] = scelta->art_codice;
    controllo_art_codice_finiti(false);
    tabella["lot_codice"] = scelta->lot_codice;
    tabella["descrizione"] = accoda_note(tabella["descrizione"].text(), scelta->note_documento);
}

void TGESORDP::leggi_esistenze_finiti() {
    const QString articolo = tabella.is_open() && !tabella.empty() ? tabella["art_codice"].text() : QString();
    const QString principale = top.is_open() && !top.empty() && !top["tma_codice_principale"].text().isEmpty()
                                   ? top["tma_codice_principale"].text()
                                   : ARC.dit["tma_codice_principale"].text();
    mostra(v_esistenza_finiti, esistenza_finiti,
           {articolo, articolo.isEmpty() ? QString() : tabella["tma_codice_finiti"].text()});
    mostra(v_esistenza_totale_finiti, esistenza_totale_finiti, {articolo});
    mostra(v_esistenza_principale_finiti, esistenza_principale_finiti, {articolo, principale});
    for (trznumericedit_zt* campo : {&v_esistenza_finiti, &v_esistenza_totale_finiti, &v_esistenza_principale_finiti})
        colora_esistenza(*campo);
}

// The rows.

void TGESORDP::pannello_righeEnter() {
    TGESDOC::pannello_righeEnter();
    if (tabella_righe.state() == sql::State::insert) {
        tabella_righe["tma_codice"] = tabella["tma_codice_materie_prime"].text();
        controllo_tma_codice_righe(false);
    }
    abilitazioni_righe();
}

void TGESORDP::pannello_righeExit() {
    TGESDOC::pannello_righeExit();
    v_equivalenti.set_enabled(false);
    v_equivalenti_finito.set_enabled(false);
}

void TGESORDP::controllo_campi_righe() {
    controllo_art_codice_materie_prime(true);
    controllo_quantita_materie_prime();
    controllo_tma_codice_righe(true);
}

void TGESORDP::visualizza_descrizioni_righe() {
    controllo_art_codice_materie_prime(false);
    controllo_tma_codice_righe(false);
}

void TGESORDP::tabella_righeAfterScroll() {
    TGESDOC::tabella_righeAfterScroll();
    leggi_esistenze_materie_prime();
}

void TGESORDP::controllo_art_codice_materie_prime(bool blocco) {
    tabella_controllo(art_materie_prime, v_art_codice_materie_prime, {.blocco = blocco});
    leggi_esistenze_materie_prime();
    if (!art_materie_prime.empty())
        decimali_componente = decimali_unita_misura(art_materie_prime["tum_codice"].text());
}

void TGESORDP::controllo_tma_codice_righe(bool blocco) {
    tabella_controllo(tma_righe, v_tma_codice, {.blocco = blocco});
}

void TGESORDP::controllo_quantita_materie_prime() {
    if (!controllo || !tabella_righe.is_open() || tabella_righe.empty())
        return;
    if (tabella_righe["quantita"].number() == 0 &&
        messaggio(msg::domanda_no, "la quantità della materia prima è zero") != msg::si) {
        setta_fuoco(v_quantita_materie_prime);
        throw Abort{};
    }
}

void TGESORDP::leggi_esistenze_materie_prime() {
    const bool riga = tabella_righe.is_open() && !tabella_righe.empty();
    const QString articolo = riga ? tabella_righe["art_codice"].text() : QString();
    const QString principale = top.is_open() && !top.empty() && !top["tma_codice_principale"].text().isEmpty()
                                   ? top["tma_codice_principale"].text()
                                   : ARC.dit["tma_codice_principale"].text();
    mostra(v_esistenza_materie_prime, esistenza_materie_prime,
           {articolo, riga ? tabella_righe["tma_codice"].text() : QString()});
    mostra(v_esistenza_totale_materie_prime, esistenza_totale_materie_prime, {articolo});
    mostra(v_esistenza_principale_materie_prime, esistenza_principale_materie_prime, {articolo, principale});
    for (trznumericedit_zt* campo :
         {&v_esistenza_materie_prime, &v_esistenza_totale_materie_prime, &v_esistenza_principale_materie_prime})
        colora_esistenza(*campo);
}

void TGESORDP::v_art_codice_materie_primeEnter() {
    variato_stringa = v_art_codice_materie_prime.text();
}

void TGESORDP::v_art_codice_materie_primeExit() {
    const QString precedente = variato_stringa.trimmed();
    controllo_art_codice_materie_prime(true);
    const QString articolo = v_art_codice_materie_prime.text().trimmed();
    if (!controllo || articolo == precedente || !tabella_righe.editing())
        return;
    tabella_righe["assistenza_tecnica"] =
        !art_materie_prime.empty() && !art_materie_prime["tcn_codice"].text().isEmpty() ? "si" : "no";
    if (tabella_righe["quantita_approntata"].number() != 0) {
        messaggio(msg::avviso, "non è possibile variare il codice articolo perché è stato approntato");
        refresh_record_righe();
        setta_fuoco(v_art_codice_materie_prime);
        throw Abort{};
    }
    const Date data = tabella["data_documento"].date();
    const QString deposito_distinta =
        ARC.arcdit
            .value("select tma_codice from dsb where art_codice_padre = :padre and art_codice_figlio = :figlio"
                   " and (data_inizio <= :data or data_inizio is null) and data_fine >= :data"
                   " order by sequenza limit 1",
                   tabella["art_codice"].text(), articolo, data)
            .text();
    if (!deposito_distinta.isEmpty()) {
        tabella_righe["tma_codice"] = deposito_distinta;
        controllo_tma_codice_righe(false);
    }
    tabella_righe["semilavorato"] = esiste_distinta_base(ARC.arcdit, articolo, data) ? "si" : "no";
    const bool conto_lavoro = !tabella["frn_codice"].text().isEmpty();
    if (conto_lavoro && !art_materie_prime.empty() && art_materie_prime["tipo_articolo"] != "fiscale") {
        messaggio(msg::errore, "il tipo articolo deve assere \"fiscale\" per ordini in conto lavorazione");
        if (!creazione_automatica) {
            setta_fuoco(v_art_codice_materie_prime);
            throw Abort{};
        }
    }
    if (ARC.dit["assegna_costo_gesordp"] == "si" && !conto_lavoro)
        tabella_righe["costo_unitario"] =
            costo_componente(ARC.arcdit, articolo, tabella["tma_codice_materie_prime"].text());
}

void TGESORDP::v_quantita_materie_primeExit() {
    controllo_quantita_materie_prime();
    if (!controllo || !tabella_righe.editing())
        return;
    const double quantita = tabella_righe["quantita"].number();
    const double in_unita = regole_ordine::quantita_in_unita(quantita, decimali_componente);
    if (in_unita != quantita)
        tabella_righe["quantita"] = in_unita;
    if (const auto esito =
            regole_ordine::controllo_quantita_componente(in_unita, tabella_righe["quantita_evasa"].number()))
        rifiuta_campo(v_quantita_materie_prime, esito.messaggio);
    if (!regole_ordine::multiplo_del_finito(in_unita, tabella["quantita"].number(), decimali_componente))
        messaggio(msg::errore, "la quantità inserita non è un multiplo della quantità dell'articolo da produrre");
}

void TGESORDP::v_quantita_approntataExit() {
    if (!controllo || !tabella_righe.is_open() || tabella_righe.empty())
        return;
    if (const auto esito = regole_ordine::controllo_quantita_approntata(tabella_righe["quantita"].number(),
                                                                        tabella_righe["quantita_evasa"].number(),
                                                                        tabella_righe["quantita_approntata"].number()))
        rifiuta_campo(v_quantita_approntata, esito.messaggio);
}

void TGESORDP::moltiplica_quantita_materie_prime() {
    if (!tabella_righe.editing())
        return;
    // The quantity being typed, not yet in the row.
    tabella_righe["quantita"] =
        arrotonda(decimali_componente, v_quantita_materie_prime.number() * tabella["quantita"].number());
}

void TGESORDP::assegna_non_conformita() {
    if (tabella_righe.state() == sql::State::insert || !esiste_righe)
        return messaggio(msg::avviso, "la funzione è attiva solamente per le righe già esistenti"), void();
    tnca nca;
    nca.art_codice = tabella_righe["art_codice"].text();
    nca.tnc_codice.clear();
    nca.modulo_origine.clear();
    nca.documento_origine = "produzione";
    nca.doc_progressivo_origine = tabella_righe["progressivo"].integer();
    nca.doc_riga_origine = tabella_righe["riga"].integer();
    nca.assegna_nct();
    if (nca.progressivo == 0) {
        nca_collegato = {};
        return;
    }
    nca_collegato = {.progressivo_nca = nca.progressivo, .tac_codice_nca = nca.tac_codice};
    if (!nca.art_codice.isEmpty() && modifica_dataset(tabella_righe)) {
        tabella_righe["art_codice"] = nca.art_codice;
        controllo_art_codice_materie_prime(false);
    }
}

void TGESORDP::scelta_equivalenti(bool filtro_finito) {
    const auto scelta = ui::create<TANAEQU>();
    if (!scelta->esegui_form)
        return;
    scelta->art_codice = tabella_righe["art_codice"].text();
    scelta->tma_codice = tabella_righe["tma_codice"].text().isEmpty() ? tabella["tma_codice_materie_prime"].text()
                                                                      : tabella_righe["tma_codice"].text();
    scelta->art_codice_filtro = filtro_finito ? tabella["art_codice"].text() : QString();
    scelta->ShowModal();
    if (scelta->art_codice_assegnato.isEmpty() || !modifica_dataset(tabella_righe))
        return;
    // Entered with the old code, the field is left with the new one, so that its exit rules see the change.
    if (!setta_fuoco(v_art_codice_materie_prime))
        return;
    tabella_righe["art_codice"] = scelta->art_codice_assegnato;
    focus_next(v_art_codice_materie_prime);
}

void TGESORDP::v_griglia_righeDblClick() {
    if (!tabella_righe.is_open() || tabella_righe.empty())
        return;
    const Variant sottordine = ARC.arcdit.value(
        "select progressivo from opt where documento_origine = 'ordine produzione' and"
        " doc_progressivo_origine = :progressivo and doc_riga_origine = :riga order by progressivo limit 1",
        tabella_righe["progressivo"].integer(), tabella_righe["riga"].integer());
    if (sottordine.is_blank())
        return messaggio(msg::avviso, tabella_righe["semilavorato"] == "si"
                                          ? "non esiste l'ordine di produzione del semilavorato"
                                          : "l'articolo non è un semilavorato"),
               void();
    esegui_programma("GESORDP", sottordine.integer(), true);
}

void TGESORDP::v_griglia_righeDrawColumnCell(ui::GridCell& cella) {
    const QString& campo = cella.column.field;
    const bool in_inserimento = tabella_righe.state() == sql::State::insert;
    const sql::Record& riga = cella.record;
    QColor colore;
    if (campo == "tma_codice" && !in_inserimento)
        colore = regole_ordine::colore_deposito(testo_riga(riga, "situazione"), testo_riga(riga, "oar"),
                                                testo_riga(riga, "rda"));
    else if (campo == "art_codice")
        colore = regole_ordine::colore_articolo(testo_riga(riga, "art_codice_prelevato"), testo_riga(riga, "nca"),
                                                testo_riga(riga, "art_codice_standard"));
    else if (campo == "quantita_evasa" && riga.dataset().has_field("quantita_prelevata") &&
             riga["quantita_prelevata"].number() != 0)
        colore = Qt::red;
    if (colore.isValid())
        cella.color = colore;
    TGESDOC::v_griglia_righeDrawColumnCell(cella);
}

void TGESORDP::colora_esistenza(trznumericedit_zt& campo) {
    campo.set_color(regole_ordine::colore_esistenza(campo.number()));
}

} // namespace zt
