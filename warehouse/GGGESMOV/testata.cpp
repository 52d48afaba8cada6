// The header: its code checks, the causale's proposals, holder, currency, dates and job order, the lock, and its save.

#include "core/controlli.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "core/record.h"
#include "forms/details/dettagli.h"
#include "warehouse/GGGESMOV.h"
#include "warehouse/GGGESMOV/calcoli.h"

namespace zt {
namespace {

[[noreturn]] void rifiuta_campo(ui::Control& campo, const QString& testo) {
    messaggio(msg::errore, testo);
    setta_fuoco(campo);
    throw Abort{};
}

const QString fuori_esercizio = "data fuori dai limiti dell'esercizio fiscale";

} // namespace

// The code panel.

/// After the base, which offers to delete a movement left without rows, a new movement derives its own.
void TGESMOV::pannello_codiceEnter() {
    TGESDOC::pannello_codiceEnter();
    // The focus picks its way into the header before the header's own handler runs: a new movement must find its
    // fields open, not as the movement shown last left them.
    blocca_testata(false);
    const int nuovo = progressivo_da_collegare;
    if (progressivo_da_collegare != 0)
        crea_movimento_collegato();
    abilitazioni_testata();
    if (nuovo > 0)
        etichette_movimento_nuovo(nuovo);
}

void TGESMOV::pannello_codiceExit() {
    TGESDOC::pannello_codiceExit();
    for (ui::ToolButton* bottone : {&tool_assegna_immagine, &tool_visualizza_immagine})
        bottone->set_enabled(false);
    if (torna_progressivo)
        return abilita_codice();
    sconto_imponibile_lordo = "no";
    if (!esiste)
        return;
    tva.open(tabella["tva_codice"].text());
    decimali_prezzo = tva.empty() ? 6 : tva["decimali_prezzo_acq"].integer();
    decimali_importo = tva.empty() ? 2 : tva["decimali_importo"].integer();
    tmo.open(tabella["tmo_codice"].text());
    valorizzazione = tmo["valorizzazione"].text();
    commesse = tmo["commesse"].text();
    conto_terzi = tmo["conto_terzi"].text();
    lotti = tmo["lotti"].text();
    controllo_esistenza = tmo["controllo_esistenza"].text();
}

void TGESMOV::azzera_valori_testata() {
    vecchio_testata = {};
    decimali_prezzo = 6;
    decimali_importo = 2;
    if (tabella.state() != sql::State::insert)
        return;
    tabella["tmo_codice"] = tmo_codice_proposto;
    assegna_dati_causale();
    tabella["data_registrazione"] = data_registrazione_proposta;
    tabella["tva_codice"] = sessione.valuta_ditta;
    tabella["ese_codice"] = sessione.esercizio_corrente;
    tabella["cambio"] = 1;
    tabella["stampa_giornale"] = "no";
    visualizza_descrizioni();
}

void TGESMOV::salva_valori_testata() {
    vecchio_testata = {.data_registrazione = tabella["data_registrazione"].date(),
                       .data_documento = tabella["data_documento"].date(),
                       .numero_documento = tabella["numero_documento"].number(),
                       .serie_documento = tabella["serie_documento"].text(),
                       .cfg_tipo = tabella["cfg_tipo"].text(),
                       .cfg_codice = tabella["cfg_codice"].text()};
}

void TGESMOV::pannello_campiEnter() {
    TGESDOC::pannello_campiEnter();
    blocca_testata(esiste_documento || (tabella["progressivo"].integer() != 0 && esiste));
}

void TGESMOV::blocca_testata(bool bloccati) {
    for (ui::Control* campo : std::initializer_list<ui::Control*>{&v_tmo_codice, &v_tma_codice_collegato,
                                                                  &v_tmo_codice_collegato, &v_tva_codice, &v_cambio})
        imposta_abilitazione(*campo, !bloccati);
    imposta_abilitazione(v_tma_codice, !bloccati && tma_codice_agente.isEmpty());
    if (!bloccati)
        imposta_abilitazione(v_cambio, tabella["tva_codice"].text() != sessione.valuta_ditta);
}

// The checks.

void TGESMOV::controllo_campi() {
    tmo_controllo(true);
    tma_controllo(true);
    tmo_collegato_controllo(true);
    tma_collegato_controllo(true);
    data_registrazione_controllo();
    data_documento_controllo(false);
    cfg_controllo(true);
    tva_controllo(true);
    cms_controllo(true);
    cmt_controllo(true);
}

void TGESMOV::visualizza_descrizioni() {
    tmo_controllo(false);
    tma_controllo(false);
    tmo_collegato_controllo(false);
    tma_collegato_controllo(false);
    cfg_controllo(false);
    tva_controllo(false);
    cms_controllo(false);
    cmt_controllo(false);
}

bool TGESMOV::tmo_controllo(bool blocco) {
    const bool trovato = tabella_controllo(tmo, v_tmo_codice, {.blocco = blocco});
    tmo_esistenza = tmo["esistenza"].text();
    tmo_valorizzazione = tmo["valorizzazione"].text();
    aggiorna_listini_acquisti = tmo["aggiorna_listini"].text();
    aggiorna_listini_vendita = tmo["aggiorna_listini_vendita"].text();
    return trovato;
}

void TGESMOV::tma_controllo(bool blocco) {
    tabella_controllo(tma, v_tma_codice, {.blocco = blocco});
}

void TGESMOV::tmo_collegato_controllo(bool blocco) {
    tabella_controllo(tmo_collegato, v_tmo_codice_collegato, {.accetta_vuoto = true, .blocco = blocco});
}

void TGESMOV::tma_collegato_controllo(bool blocco) {
    const bool vuoti = v_tmo_codice_collegato.text().isEmpty() && v_tma_codice_collegato.text().isEmpty();
    tabella_controllo(tma_collegato, v_tma_codice_collegato, {.accetta_vuoto = vuoti, .blocco = blocco});
}

void TGESMOV::cfg_controllo(bool blocco) {
    const QString tipo = v_cfg_tipo.text();
    if (tipo == "F")
        cfg.set_sql("select obsoleto, concat(trim(descrizione1), ' ', citta) descrizione, sconto_imponibile_lordo "
                    "from frn where codice = :codice");
    else
        cfg.set_sql("select obsoleto, concat(trim(descrizione1), ' ', citta) descrizione from cli "
                    "where codice = :codice");
    if (tipo.isEmpty()) {
        cfg.open(Variant{});
        v_cfg_descrizione.clear();
        return;
    }
    tabella_controllo(cfg, v_cfg_codice, {.blocco = blocco});
    sconto_imponibile_lordo = tipo == "F" && !cfg.empty() ? cfg["sconto_imponibile_lordo"].text() : "no";
}

void TGESMOV::tva_controllo(bool blocco) {
    tabella_controllo(tva, v_tva_codice, {.blocco = blocco});
    if (tva.empty())
        return;
    decimali_prezzo = tva[v_cfg_tipo.text() == "C" ? "decimali_prezzo" : "decimali_prezzo_acq"].integer();
    decimali_importo = tva["decimali_importo"].integer();
    sessione.decimali_importo_documento = decimali_importo;
}

void TGESMOV::cms_controllo(bool blocco) {
    tabella_controllo(cms, v_cms_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TGESMOV::cmt_controllo(bool blocco) {
    const bool vuoti = v_cms_codice.text().isEmpty() && v_tipologia.text().isEmpty();
    tabella_controllo(cmt, v_tipologia, {.accetta_vuoto = vuoti, .blocco = blocco, .chiavi = {v_cms_codice.text()}});
}

void TGESMOV::data_registrazione_controllo() {
    if (!controllo || !tabella.editing())
        return;
    const Date data = tabella["data_registrazione"].date();
    if (data.empty() || data < sessione.data_inizio || data > sessione.data_bilancio)
        rifiuta_campo(v_data_registrazione, fuori_esercizio);
    if (data > today())
        messaggio(msg::errore, "data superiore a quella attuale");
    const auto registro = ARC.arcdit.select(
        "select ultima_data_stampa from trf where anno = :anno and tipo_registro = 'REGISTRO MAGAZZINO' "
        "and serie_registro = ''",
        sessione.data_inizio.year());
    if (!registro.empty() && data <= registro["ultima_data_stampa"].date())
        messaggio(msg::errore, "data già stampata sul registro di magazzino");
}

void TGESMOV::data_documento_controllo(bool uscita) {
    if (!controllo || !tabella.editing())
        return;
    const Date data = tabella["data_documento"].date();
    if (!data.empty() && data > tabella["data_registrazione"].date())
        rifiuta_campo(v_data_documento, "la data documento non può essere maggiore della data di registrazione");
    if (!uscita)
        return;
    if (!data.empty() && (data < sessione.data_inizio || data > sessione.data_bilancio))
        messaggio(msg::errore, fuori_esercizio);
    if (v_data_documento.text() != valore_entrata)
        aggiorna_cambio();
}

// The causale and its proposals.

void TGESMOV::v_tmo_codiceExit() {
    const QString precedente = valore_entrata;
    tmo_controllo(true);
    if (controllo && v_tmo_codice.text() != precedente)
        assegna_dati_causale();
}

void TGESMOV::assegna_dati_causale() {
    tmo.open(tabella["tmo_codice"].text());
    controllo_esistenza = tmo["controllo_esistenza"].text();
    valorizzazione = tmo["valorizzazione"].text();
    commesse = tmo["commesse"].text();
    conto_terzi = tmo["conto_terzi"].text();
    lotti = tmo["lotti"].text();
    tmo_esistenza = tmo["esistenza"].text();
    tmo_valorizzazione = valorizzazione;
    aggiorna_listini_acquisti = tmo["aggiorna_listini"].text();
    aggiorna_listini_vendita = tmo["aggiorna_listini_vendita"].text();
    if (!modifica_dataset(tabella))
        return;
    const auto assegna = [this](const char* campo, const QString& valore) {
        if (tabella[campo].text() != valore)
            tabella[campo] = valore;
    };
    if (!tmo.empty() && !tmo["tipo_movimento"].text().isEmpty())
        assegna("tipo_movimento", tmo["tipo_movimento"].text());
    assegna("tma_codice", tmo["tma_codice"].text());
    if (tabella["tma_codice"].text().isEmpty() && !ARC.utn["tma_codice"].text().isEmpty())
        assegna("tma_codice", ARC.utn["tma_codice"].text());
    if (!tma_codice_agente.isEmpty())
        assegna("tma_codice", tma_codice_agente);
    assegna("tmo_codice_collegato", tmo["tmo_codice_collegato"].text());
    assegna("tma_codice_collegato", tmo["tma_codice_collegato"].text());
    tma_controllo(false);
    tmo_collegato_controllo(false);
    tma_collegato_controllo(false);
}

/// Leaving either linked field: without a linked causale there is no linked warehouse.
void TGESMOV::svuota_deposito_collegato() {
    if (controllo && v_tmo_codice_collegato.text().isEmpty() && !v_tma_codice_collegato.text().isEmpty() &&
        modifica_dataset(tabella)) {
        tabella["tma_codice_collegato"] = "";
        tma_collegato_controllo(false);
    }
}

// The holder and the currency.

void TGESMOV::v_cfg_codiceEnter() {
    const QString tipo = v_cfg_tipo.text();
    if (tipo == "C")
        v_cfg_codice.lookcoll = {.table = "cli", .visname = "CLI", .program = "GESCLI", .popupmenu = pop_arc_cli};
    else if (tipo == "F")
        v_cfg_codice.lookcoll = {.table = "frn", .visname = "FRN", .program = "GESFRN", .popupmenu = pop_arc_frn};
    else
        v_cfg_codice.lookcoll = {};
    if (tipo.isEmpty() && !v_cfg_codice.text().isEmpty() && modifica_dataset(tabella))
        tabella["cfg_codice"] = "";
}

void TGESMOV::v_cfg_tipoExit() {
    cfg_controllo(false);
    if (controllo && v_cfg_tipo.text() + "|" + v_cfg_codice.text() != valore_entrata)
        imposta_holder();
}

void TGESMOV::v_cfg_codiceExit() {
    if (v_cfg_tipo.text().isEmpty() && !v_cfg_codice.text().isEmpty() && modifica_dataset(tabella))
        tabella["cfg_codice"] = "";
    cfg_controllo(true);
    if (controllo && v_cfg_tipo.text() + "|" + v_cfg_codice.text() != valore_entrata)
        imposta_holder();
    valore_entrata = v_cfg_tipo.text() + "|" + v_cfg_codice.text();
}

/// The holder's currency, that of its name, else the company's.
void TGESMOV::imposta_holder() {
    const Variant valuta = ARC.arcdit.value("select tva_codice from nom where codice = :codice", v_cfg_codice.text());
    const QString tva_codice = valuta.is_blank() ? sessione.valuta_ditta : valuta.text();
    if (tva_codice == tabella["tva_codice"].text() || !modifica_dataset(tabella))
        return;
    tabella["tva_codice"] = tva_codice;
    tva_controllo(false);
    imposta_abilitazione(v_cambio, tva_codice != sessione.valuta_ditta);
    aggiorna_cambio();
}

void TGESMOV::v_tva_codiceExit() {
    tva_controllo(true);
    if (controllo && v_tva_codice.text() != valore_entrata)
        aggiorna_cambio();
}

void TGESMOV::aggiorna_cambio() {
    if (esiste_documento || !tabella.editing())
        return;
    const Date data_documento = tabella["data_documento"].date();
    const Date data = data_documento.empty() ? tabella["data_registrazione"].date() : data_documento;
    const double cambio = cambio_valuta(tabella["tva_codice"].text(), data);
    if (arrotonda(6, cambio) != arrotonda(6, tabella["cambio"].number()))
        tabella["cambio"] = cambio;
}

void TGESMOV::v_cambioExit() {
    regola_cambio();
}

/// In the company's currency, or at 0, the rate is 1.
void TGESMOV::regola_cambio() {
    if ((tabella["tva_codice"].text() == sessione.valuta_ditta || tabella["cambio"].number() == 0) &&
        tabella["cambio"].number() != 1 && modifica_dataset(tabella))
        tabella["cambio"] = 1;
}

void TGESMOV::v_serie_documentoExit() {
    if (!movimenti::serie_consentita(v_serie_documento.text()))
        rifiuta_campo(v_serie_documento, "presenti caratteri non consentiti");
}

// The job order.

void TGESMOV::v_cms_codiceExit() {
    const QString precedente = valore_entrata;
    cms_controllo(true);
    if (controllo && cms["chiusa"] == "si")
        messaggio(msg::avviso, "la commessa è chiusa");
    if (!controllo || v_cms_codice.text() == precedente || !modifica_dataset(tabella))
        return;
    tabella["tipologia"] = cms["cmt_codice"].text();
    cmt_controllo(false);
    const QString deposito_commessa = cms["tma_codice"].text();
    if (!deposito_commessa.isEmpty() && deposito_commessa != tabella["tma_codice"].text() &&
        (cmt.empty() || cmt["tma_codice"].text().isEmpty()))
        proponi_deposito_commessa("aggiorna il deposito principale per adeguarlo a quello della commessa",
                                  deposito_commessa);
    else if (!cmt.empty() && !cmt["tma_codice"].text().isEmpty())
        proponi_deposito_commessa("aggiorna il deposito principale per adeguarlo a quello della sottocommessa",
                                  cmt["tma_codice"].text());
}

void TGESMOV::v_tipologiaExit() {
    const QString precedente = valore_entrata;
    cmt_controllo(true);
    if (controllo && v_tipologia.text() != precedente && !cmt.empty())
        proponi_deposito_commessa("aggiorna il deposito principale per adeguarlo a quello della sottocommessa",
                                  cmt["tma_codice"].text());
}

void TGESMOV::proponi_deposito_commessa(const QString& domanda, const QString& deposito) {
    if (deposito.isEmpty() || deposito == tabella["tma_codice"].text())
        return;
    if (messaggio(msg::domanda, domanda) == msg::si && modifica_dataset(tabella)) {
        tabella["tma_codice"] = deposito;
        tma_controllo(false);
    }
}

// The lock.

bool TGESMOV::controllo_esercizio_giornale() {
    if (!esiste_documento && !esiste)
        return false;
    if (tabella["ese_codice"].text() != sessione.esercizio_corrente) {
        messaggio(msg::errore, "documento non modificabile perché\rl'esercizio è diverso da quello attivo");
        return true;
    }
    if (sessione.esercizio_chiuso_magazzino) {
        messaggio(msg::errore, "documento non modificabile perché\rl'esercizio è stato dichiarato chiuso");
        return true;
    }
    if (tabella["stampa_giornale"] == "si") {
        messaggio(msg::errore, "documento non modificabile perché\rstampato il registro di magazzino");
        return true;
    }
    bool bloccato = false;
    const auto chiedi = [&](const QString& domanda) {
        if (messaggio(msg::domanda_no, domanda) != msg::si)
            bloccato = true;
    };
    const QString origine = tabella["documento_origine"].text();
    if (!origine.isEmpty())
        chiedi("il documento deriva da un documento \r" + origine +
               "\r\rfare attenzione all'operazione oppure modificare il documento di origine\r\rprosegui con "
               "l'operazione?");
    if (const int ordine = tabella["opt_progressivo"].integer(); ordine != 0)
        chiedi("il movimento ha evaso l'ordine di produzione  " + QString::number(ordine) +
               "\r\rprosegui con l'operazione?");
    if (const int ordine = tabella["olt_progressivo"].integer(); ordine != 0)
        chiedi("il movimento ha evaso l'ordine di lavorazione  " + QString::number(ordine) +
               "\r\rprosegui con l'operazione?");
    if (!tma_codice_agente.isEmpty() && !origine.isEmpty()) {
        messaggio(msg::errore, "documento non modificabile perché\rderiva da un documento collegato");
        return true;
    }
    return bloccato;
}

void TGESMOV::controllo_edit() {
    TGESDOC::controllo_edit();
    if (controllo_cancella_edit && !generazione_collegato && controllo_esercizio_giornale())
        controllo_cancella_edit = false;
}

void TGESMOV::controllo_cancella() {
    TGESDOC::controllo_cancella();
    if (controllo_cancella_edit && controllo_esercizio_giornale())
        controllo_cancella_edit = false;
}

// The save.

void TGESMOV::before_post() {
    TGESDOC::before_post();
    cms_codice_salvato = tabella["cms_codice"].old_value().text();
    tipologia_salvata = tabella["tipologia"].old_value().text();
    if (tabella.state() == sql::State::insert && !generazione_collegato) {
        tmo_codice_proposto = tabella["tmo_codice"].text();
        data_registrazione_proposta = tabella["data_registrazione"].date();
        progressivo_da_collegare = -1;
    }
    if (tabella["tmo_codice_collegato"].text().isEmpty() && !tabella["tma_codice_collegato"].text().isEmpty())
        tabella["tma_codice_collegato"] = "";
    if (tabella["cfg_tipo"].text().isEmpty() && !tabella["cfg_codice"].text().isEmpty())
        tabella["cfg_codice"] = "";
    regola_cambio();
}

void TGESMOV::after_post() {
    if (progressivo_da_collegare == -1)
        progressivo_da_collegare = tabella["progressivo"].integer();
    if (esiste_documento && !generazione_collegato) {
        aggiorna_registrazioni_righe();
        riassegna_righe("cms_codice", cms_codice_salvato,
                        "essendo cambiato il codice commessa viene riassegnata\rla commessa a tutte le righe a cui "
                        "era stata assegnata la commessa modificata");
        riassegna_righe("tipologia", tipologia_salvata,
                        "essendo cambiato il codice sottocommessa viene riassegnata\rla sottocommessa a tutte le righe "
                        "a cui era stata assegnata la sottocommessa modificata");
    }
    TGESDOC::after_post();
}

/// A changed job order or sub-order of the header goes to the rows that had the old one, each saved with its hooks,
/// so that their job-order movements follow.
void TGESMOV::riassegna_righe(const char* campo, const QString& vecchio, const QString& avviso) {
    const QString nuovo = tabella[campo].text();
    if (nuovo == vecchio)
        return;
    messaggio(msg::avviso, avviso);
    const ScopedValue esistenti(esiste_righe, true);
    const ScopedValue in_riassegnazione(riassegnazione_commessa, true);
    {
        const auto senza_controlli = tabella_righe.disable_controls();
        for (tabella_righe.first(); !tabella_righe.eof(); tabella_righe.next()) {
            if (tabella_righe[campo].text() != vecchio)
                continue;
            salva_valori_riga();
            tabella_righe.edit();
            tabella_righe[campo] = nuovo;
            tabella_righe.post();
        }
    }
    tabella_righe.first();
}

/// The postings of every row follow a change of the header's dates, document or holder.
void TGESMOV::aggiorna_registrazioni_righe() {
    const valori_testata adesso{.data_registrazione = tabella["data_registrazione"].date(),
                                .data_documento = tabella["data_documento"].date(),
                                .numero_documento = tabella["numero_documento"].number(),
                                .serie_documento = tabella["serie_documento"].text(),
                                .cfg_tipo = tabella["cfg_tipo"].text(),
                                .cfg_codice = tabella["cfg_codice"].text()};
    const auto& v = vecchio_testata;
    if (adesso.data_registrazione == v.data_registrazione && adesso.data_documento == v.data_documento &&
        adesso.numero_documento == v.numero_documento && adesso.serie_documento == v.serie_documento &&
        adesso.cfg_tipo == v.cfg_tipo && adesso.cfg_codice == v.cfg_codice)
        return;
    const sql::Values valori{{"documento_origine", "movimenti magazzino"},
                             {"doc_progressivo_origine", tabella["progressivo"].integer()},
                             {"data_registrazione", adesso.data_registrazione},
                             {"data_documento", adesso.data_documento},
                             {"serie_documento", adesso.serie_documento},
                             {"numero_documento", adesso.numero_documento},
                             {"cfg_tipo", adesso.cfg_tipo},
                             {"cfg_codice", adesso.cfg_codice}};
    const QString dove = " where documento_origine = :documento_origine "
                         "and doc_progressivo_origine = :doc_progressivo_origine";
    ARC.arcdit.execute("update cmm set data_registrazione = :data_registrazione, data_documento = :data_documento, "
                       "serie_documento = :serie_documento, numero_documento = :numero_documento, "
                       "cfg_tipo = :cfg_tipo, cfg_codice = :cfg_codice" +
                           dove,
                       valori);
    ARC.arcdit.execute("update ltm set data_registrazione = :data_registrazione, cfg_tipo = :cfg_tipo, "
                       "cfg_codice = :cfg_codice" +
                           dove,
                       valori);
    ARC.arcdit.execute("update ubm set data_registrazione = :data_registrazione" + dove, valori);
    vecchio_testata = adesso;
}

} // namespace zt
