#include "core/arc.h"
#include "core/contatori.h"
#include "core/importi.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "documents/ZZCREA_DOCUMENTI_ACQUISTO.h"
#include "documents/comuni_documenti.h"
#include "documents/postings/analitica_piede.h"
#include "pricing/famiglie.h"

namespace zt {

namespace {

const QStringList tipi_consentiti{"ddt clienti",       "nota credito", "ddt",       "fattura",
                                  "fattura differita", "ordine",       "preventivo"};

QString numero_in_chiaro(double numero) {
    return QString::number(numero, 'f', 0);
}

} // namespace

bool numerato_dal_contatore(const QString& tipo_documento) {
    return tipo_documento == "preventivo" || tipo_documento == "ordine";
}

tdocacq::tdocacq(TMyConnection_zt& arcdit)
    : arcdit(arcdit), totacq(scrivi_analitica_piede), cerca_prezzi(arcdit), movmag(arcdit) {}

void tdocacq::assegna_query() {
    if (cfg_tipo == "C")
        fornitore.set_sql("select cli.*, nom.tva_codice tva_codice_nom, tlv.iva_inclusa, 'no' intra from cli "
                          "inner join nom on nom.codice = cli.codice inner join tlv on tlv.codice = cli.tlv_codice "
                          "where cli.codice = :codice");
    else
        fornitore.set_sql("select frn.*, nom.tva_codice tva_codice_nom, tla.iva_inclusa, tna.intra from frn "
                          "inner join nom on nom.codice = frn.codice inner join tla on tla.codice = frn.tla_codice "
                          "inner join tna on tna.codice = nom.tna_codice where frn.codice = :codice");
    tda.open(tda_codice);
    famiglia = famiglia_acquisto(tda["tipo_documento"].text());
    testata.set_sql("select * from " + famiglia.testata + " where progressivo = :progressivo");
    testata.open(0);
    righe.set_sql("select * from " + famiglia.righe + " where progressivo = :progressivo and riga = :riga");
    // What follows a row reads only what it posted.
    righe.set_read_back({"riga"});
    righe.open(0, 0);
    query_assegnate = tda_codice + "|" + cfg_tipo;
}

bool tdocacq::apri_fornitore() {
    return fornitore.open(frn_codice);
}

bool tdocacq::esiste(const QString& tabella, const QString& codice) {
    return arcdit.exists("select id from " + tabella + " where codice = :codice", codice);
}

void tdocacq::crea_testata(const QString&, const QString& tipo) {
    errore = false;
    assegna_query();
    const bool verifica = tipo == "verifica";
    if (documento_esistente(verifica) && blocca_documenti_esistenti)
        errore = true;
    if (verifica && !errore && !verifica_testata())
        errore = true;
    if (!errore)
        scrivi_testata();
    azzera_testata();
}

/// The check runs on the number and series that the header will have, among the supplier's documents of the year.
/// Quotes and orders take a free number from their counter, and a document without number is never a duplicate.
bool tdocacq::documento_esistente(bool verifica) {
    const QString tipo_documento = tda["tipo_documento"].text();
    if (numerato_dal_contatore(tipo_documento))
        return false;
    const double numero = numero_documento != 0 ? numero_documento : zt::numero_documento_alfa(numero_documento_alfa);
    const QString serie = !serie_documento.isEmpty() ? serie_documento : serie_documento_alfa(numero_documento_alfa);
    if (numero == 0)
        return false;
    const Variant trovato =
        arcdit.value("select progressivo from " + famiglia.testata +
                         " where numero_documento = :numero_documento and serie_documento = :serie_documento"
                         " and year(data_documento) = :anno and frn_codice = :frn_codice limit 1",
                     numero, serie, data_documento.year(), frn_codice);
    if (trovato.is_null())
        return false;
    if (verifica)
        messaggio(msg::avviso, "il documento [" + tipo_documento + " n. " + numero_in_chiaro(numero) +
                                   "] esiste già con il progressivo [" + trovato.text() + "]");
    return true;
}

bool tdocacq::verifica_testata() {
    const auto fallito = [](const QString& testo) {
        messaggio(msg::avviso, testo);
        return false;
    };
    if (tda.empty())
        return fallito("codice documento [" + tda_codice + "] inesistente");
    if (!tipi_consentiti.contains(tda["tipo_documento"].text()))
        return fallito("tipo documento [" + tda["tipo_documento"].text() + "] non consentito");
    const struct {
        const QString& codice;
        const char* tabella;
        const char* nome;
    } codici[] = {
        {tmo_codice, "tmo", "codice movimento magazzino"},
        {tma_codice, "tma", "codice deposito"},
        {tmo_codice_collegato, "tmo", "codice movimento magazzino collegato"},
        {tma_codice_collegato, "tma", "codice deposito collegato"},
        {tsm_codice_sconto, "tsm", "codice sconto testata"},
    };
    for (const auto& c : codici)
        if (!c.codice.isEmpty() && !esiste(c.tabella, c.codice))
            return fallito(QString(c.nome) + " [" + c.codice + "] inesistente");
    if (!apri_fornitore())
        return fallito("fornitore [" + frn_codice + "] inesistente");
    if (!cen_codice.isEmpty() && !esiste("cen", cen_codice))
        return fallito("codice centro di costo [" + cen_codice + "] inesistente");
    return true;
}

void tdocacq::scrivi_testata() {
    progressivo =
        setta_valore_generatore(arcdit, famiglia.testata + "_progressivo", ditta_della_connessione(arcdit.database()));
    testata.append();
    testata["progressivo"] = progressivo;
    assegna_tipo_e_fornitore();
    assegna_numero();
    assegna_condizioni_fornitore();
    assegna_indirizzo_e_spese();
    testata.post();
    testata.open(progressivo);
    apri_movimento_magazzino();
    ++numero_documenti;
}

void tdocacq::assegna_tipo_e_fornitore() {
    testata["tda_codice"] = tda_codice;
    testata["tipo_documento"] = tda["tipo_documento"].text();
    testata["tmo_codice"] = !tmo_codice.isEmpty() ? tmo_codice : tda["tmo_codice"].text();
    testata["tma_codice"] = !tma_codice.isEmpty() ? tma_codice : tda["tma_codice"].text();
    testata["tco_codice"] = tda["tco_codice"].text();
    const QString differite = tda["tda_codice_differite"].text();
    testata["tda_codice_differite"] = differite;
    if (!differite.isEmpty())
        testata["tco_codice"] = arcdit.value("select tco_codice from tda where codice = :codice", differite).text();
    testata["frn_codice"] = frn_codice;
    apri_fornitore();
    assegna_contropartite();
    testata["tmo_codice_collegato"] = tmo_codice_collegato;
    testata["tma_codice_collegato"] = tma_codice_collegato;
    testata["data_documento"] = data_documento;
    testata["data_registrazione"] = data_registrazione;
    if (!data_competenza_iva.empty() && testata.has_field("data_competenza_iva"))
        testata["data_competenza_iva"] = data_competenza_iva;
    if (!data_consegna.empty())
        testata["data_consegna"] = data_consegna;
}

/// The gift VAT code and the accounts of the footer discounts, for documents that reach the accounts.
void tdocacq::assegna_contropartite() {
    if (testata["tipo_documento"] != "ddt clienti" && testata["tco_codice"].text().isEmpty() &&
        tda["proporre_contropartita"] != "si")
        return;
    testata["tiv_codice_omaggi"] = ARC.dit["tiv_codice_omaggi_acquisto"].text();
    const auto conto_articolo = [this](const char* impostazione) -> std::optional<QString> {
        const auto articolo_spesa =
            arcdit.select("select taq_codice from art where codice = :codice", ARC.dit[impostazione].text());
        if (articolo_spesa.empty())
            return std::nullopt;
        const QString taq_codice = articolo_spesa["taq_codice"].text();
        const Variant conto =
            arcdit.value("select gen_codice from cpa where tcf_codice = :tcf_codice and taq_codice = :taq_codice",
                         fornitore["tcf_codice"].text(), taq_codice);
        return conto.is_null() ? std::nullopt : std::optional(conto.text());
    };
    if (const auto conto = conto_articolo("art_codice_sconti_fattura_acq"))
        testata["gen_codice_sconti_fattura"] = *conto;
    if (const auto conto = conto_articolo("art_codice_sconto_cassa_acq"))
        testata["gen_codice_sconto_cassa"] = *conto;
}

void tdocacq::assegna_numero() {
    const QString tipo_documento = tda["tipo_documento"].text();
    if (!numerato_dal_contatore(tipo_documento)) {
        testata["numero_documento_alfa"] = numero_documento_alfa;
        testata["numero_documento"] =
            numero_documento != 0 ? numero_documento : zt::numero_documento_alfa(numero_documento_alfa);
        testata["serie_documento"] =
            !serie_documento.isEmpty() ? serie_documento : serie_documento_alfa(numero_documento_alfa);
        return;
    }
    const QString serie = tda["numerazione"].text();
    const contatore_documenti contatore{.tipo = famiglia.numeratore, .serie = serie, .data = data_documento};
    double numero = assegna_numerazione(arcdit, contatore);
    while (esistenza_documento({.tabella = famiglia.testata,
                                .serie = serie,
                                .data = data_documento,
                                .numero = numero,
                                .progressivo = progressivo,
                                .revisione = testata["revisione"].integer(),
                                .connessione = &arcdit}))
        numero = assegna_numerazione(arcdit, contatore);
    testata["serie_documento"] = serie;
    testata["numero_documento"] = numero;
}

void tdocacq::assegna_condizioni_fornitore() {
    testata["frn_codice"] = frn_codice;
    apri_fornitore();
    const bool per_fornitore = cfg_tipo != "C";
    if (per_fornitore) {
        testata["tla_codice"] = !tla_codice.isEmpty() ? tla_codice : fornitore["tla_codice"].text();
        testata["listino_con_iva"] = !listino_con_iva.isEmpty() ? listino_con_iva : fornitore["iva_inclusa"].text();
        testata["tpa_codice"] = !tpa_codice.isEmpty() ? tpa_codice : fornitore["tpa_codice"].text();
        testata["tsm_codice"] =
            arcdit.value("select tsm_codice from tpa where codice = :codice", testata["tpa_codice"].text()).text();
    }
    testata["tva_codice"] = !tva_codice.isEmpty() ? tva_codice : fornitore["tva_codice_nom"].text();
    testata["cambio"] = tva_cambio != 0 ? tva_cambio : cambio_valuta(testata["tva_codice"].text(), data_documento);
    testata["riferimento"] = riferimento;
    testata["data_riferimento"] = Date::parse(data_riferimento).value_or(Date());
    if (per_fornitore) {
        dicint.assegna_tiv_codice(0, testata);
        if (ARC.dit["iva_sospensione"] == "si") {
            testata["iva_sospensione"] = "si";
            escludi_tco_tna_iva_sospensione(testata, frn_codice);
        } else {
            testata["iva_sospensione"] = fornitore["iva_sospensione"].text();
        }
        if (tsm_percentuale_sconto != 0)
            testata["tsm_codice_sconto"] = tsm_codice_residuo(arcdit, tsm_percentuale_sconto);
        else if (!tsm_codice_sconto.isEmpty())
            testata["tsm_codice_sconto"] = tsm_codice_sconto;
        testata["importo_sconto"] = importo_sconto;
        testata["importo_spese_extra"] = importo_spese_extra;
        testata["modalita_ripartizione"] = modalita_ripartizione;
        testata["reverse_change"] = !reverse_charge.isEmpty() ? reverse_charge : fornitore["reverse_change"].text();
        testata["intra"] = !intra.isEmpty() ? intra : fornitore["intra"].text();
    }
    testata["tpo_codice"] = !tpo_codice.isEmpty() ? tpo_codice : fornitore["tpo_codice"].text();
    testata["tsp_codice"] = !tsp_codice.isEmpty() ? tsp_codice : fornitore["tsp_codice"].text();
    if (!tpe_codice.isEmpty()) {
        testata["percipienti"] = "si";
        testata["tpe_codice"] = tpe_codice;
        testata["importo_imponibile_percipienti"] = importo_imponibile_percipienti;
        testata["importo_non_soggetto_per"] = importo_non_soggetto_percipienti;
        testata["importo_ritenuta_percipienti"] = importo_ritenuta_percipienti;
    }
    testata["ese_codice"] = sessione.esercizio_corrente;
    testata["cms_codice"] = cms_codice;
    testata["tipologia"] = tipologia;
    testata["indirizzo"] = indirizzo;
}

void tdocacq::assegna_indirizzo_e_spese() {
    static const char* const campi_indirizzo[] = {"descrizione1", "descrizione2", "via",       "cap",
                                                  "citta",        "provincia",    "tna_codice"};
    if (!indirizzo.isEmpty()) {
        const auto filiale =
            cfg_tipo == "C"
                ? arcdit.select("select * from ind where cli_codice= :cli_codice and indirizzo = :indirizzo",
                                frn_codice, indirizzo)
                : arcdit.select("select * from inf where frn_codice= :frn_codice and indirizzo = :indirizzo",
                                frn_codice, indirizzo);
        testata["indirizzo"] = filiale["indirizzo"].text();
        for (const char* campo : campi_indirizzo)
            testata[campo] = filiale[campo].text();
    } else if (!via.isEmpty()) {
        const QString* valori[] = {&descrizione1, &descrizione2, &via, &cap, &citta, &provincia, &tna_codice};
        for (std::size_t i = 0; i < std::size(campi_indirizzo); ++i)
            testata[campi_indirizzo[i]] = *valori[i];
    }
    testata["peso_lordo"] = peso_lordo;
    testata["peso_netto"] = peso_netto;
    testata["note"] = note;
    if (testata.has_field("id_origine"))
        testata["id_origine"] = id_origine;
    if (testata.has_field("id_vtiger"))
        testata["id_vtiger"] = id_vtiger;
    testata["contatto_commerciale"] = contatto_commerciale;
    if (!data_inizio_conteggio.empty())
        testata["data_inizio_conteggio"] = data_inizio_conteggio;

    for (std::size_t i = 0; i < spese.size(); ++i) {
        const spesa& s = spese[i];
        if (s.descrizione.isEmpty())
            continue;
        const QString nn = QString::number(i + 1).rightJustified(2, '0');
        testata["descrizione_spese_" + nn] = s.descrizione;
        testata["importo_spese_" + nn] = s.importo;
        if (!s.iva_ripartita.isEmpty() && s.iva_ripartita != "no")
            testata["iva_ripartita_spese_" + nn] = "si";
        else
            testata["tiv_codice_spese_" + nn] = s.tiv_codice;
        if (!s.costo_ripartito.isEmpty() && s.costo_ripartito != "no")
            testata["costo_ripartito_spese_" + nn] = "si";
        else
            testata["gen_codice_spese_" + nn] = s.gen_codice;
    }

    if (!situazione.isEmpty()) {
        testata["situazione"] = situazione;
        const QString tipo_documento = testata["tipo_documento"].text();
        if (situazione == "evaso" &&
            (tipo_documento == "ddt" || tipo_documento == "fattura" || tipo_documento == "nota credito"))
            crea_movmag = true;
    }
}

void tdocacq::apri_movimento_magazzino() {
    if (!crea_movmag || testata["tmo_codice"].text().isEmpty() || testata["tma_codice"].text().isEmpty())
        return;
    const QString tipo_documento = testata["tipo_documento"].text();
    movmag.tmo_codice = testata["tmo_codice"].text();
    movmag.tma_codice = testata["tma_codice"].text();
    movmag.tmo_codice_collegato = testata["tmo_codice_collegato"].text();
    movmag.tma_codice_collegato = testata["tma_codice_collegato"].text();
    movmag.data_registrazione = testata["data_registrazione"].date();
    movmag.numero_documento = testata["numero_documento"].number();
    movmag.serie_documento = testata["serie_documento"].text();
    movmag.data_documento = testata["data_documento"].date();
    movmag.tva_codice = testata["tva_codice"].text();
    movmag.cambio = testata["cambio"].number();
    movmag.cfg_tipo = "F";
    movmag.cfg_codice = testata["frn_codice"].text();
    movmag.ese_codice = sessione.esercizio_corrente;
    movmag.tipo_documento = tipo_documento.startsWith("fattura") ? "fattura" : tipo_documento;
    movmag.documento_origine = tipo_documento + " acq";
    movmag.doc_progressivo_origine = progressivo;
    movmag.progressivo_collegato = movmag.opt_progressivo = movmag.olt_progressivo = 0;
    movmag.progressivo_collegato_dsb = movmag.doc_riga_origine = 0;
    movmag.doc_riga_dettaglio_origine = movmag.doc_riga_dettaglio_ult_origine = 0;
    movmag.descrizione.clear();
    movmag.progressivo = 0;
    movmag.crea_mmt();
    progressivo_mmr = movmag.progressivo_mmt;
    riga_mmr = 0;
}

void tdocacq::azzera_testata() {
    riga = 0;
    numero_documento = importo_imponibile_percipienti = importo_non_soggetto_percipienti = 0;
    importo_ritenuta_percipienti = tva_cambio = tsm_percentuale_sconto = importo_sconto = importo_spese_extra = 0;
    peso_lordo = peso_netto = 0;
    id_origine = id_vtiger = 0;
    data_consegna = data_registrazione = data_competenza_iva = data_inizio_conteggio = Date();
    for (QString* testo : {&numero_documento_alfa,
                           &serie_documento,
                           &cen_codice,
                           &indirizzo,
                           &tla_codice,
                           &riferimento,
                           &data_riferimento,
                           &tsm_codice_sconto,
                           &note,
                           &contatto_commerciale,
                           &via,
                           &cap,
                           &citta,
                           &provincia,
                           &tna_codice,
                           &tpa_codice,
                           &tpe_codice,
                           &tpo_codice,
                           &tsp_codice,
                           &descrizione1,
                           &descrizione2,
                           &listino_con_iva,
                           &tva_codice,
                           &modalita_ripartizione,
                           &reverse_charge,
                           &intra})
        testo->clear();
    spese = {};
    blocca_documenti_esistenti = true;
    ritenuta = esegui_calcolo_ritenuta;
    esegui_calcolo_ritenuta = false;
    const bool scritta = !errore && testata.record_count() > 0;
    tmo_codice = scritta ? testata["tmo_codice"].text() : QString();
    tma_codice = scritta ? testata["tma_codice"].text() : QString();
    tmo_codice_collegato = scritta ? testata["tmo_codice_collegato"].text() : QString();
    tma_codice_collegato = scritta ? testata["tma_codice_collegato"].text() : QString();
}

} // namespace zt
