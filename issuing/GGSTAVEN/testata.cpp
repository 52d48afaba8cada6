#include "issuing/GGSTAVEN.h"

namespace zt {

namespace {

/// The header columns that the print takes from the selection as they are.
const QStringList colonne_copiate = {"dettaglio_righe_bolla_ddt",
                                     "tdo_codice",
                                     "tdo_dit_codice_collegato",
                                     "tdo_cli_codice_collegato",
                                     "tdo_note_cliente",
                                     "cli_codice",
                                     "cli_contatto",
                                     "cli_note",
                                     "cli_stampa_note",
                                     "cli_tcd_codice_preventivi",
                                     "cli_tcd_codice_ordini",
                                     "cli_tcd_codice_bolle",
                                     "cli_tcd_codice_ddt",
                                     "cli_tcd_codice_fatture",
                                     "cli_tcd_codice_note_credito",
                                     "cli_tzo_codice",
                                     "cli_tps_codice",
                                     "cli_tar_descrizione",
                                     "email",
                                     "stampa_ordini_aperti",
                                     "nom_codice_raggruppamento",
                                     "percentuale_sconto_finale",
                                     "indicazione_deposito_partenza",
                                     "cointestatario",
                                     "stampa_situazione_evaso",
                                     "autorizzazione_email",
                                     "tpa_codice",
                                     "importo_saldo_cliente",
                                     "tcd_codice_apertura",
                                     "tcd_codice_chiusura"};

/// "_01" to "_07".
QString suffisso(std::size_t indice) {
    return QString("_%1").arg(indice + 1, 2, 10, QChar('0'));
}

void apri(TMyQuery_zt& archivio, const QString& codice) {
    archivio.close();
    archivio.open(codice);
}

QString valore(const sql::Dataset& archivio, const QString& colonna) {
    return archivio.is_open() && !archivio.empty() ? archivio[colonna].text() : QString();
}

/// The document's area manager, or else its agent's.
QString codice_capo_area(const sql::Dataset& documento, const sql::Dataset& agente) {
    const QString codice = documento["tag_codice_ca"].text();
    return codice.isEmpty() ? valore(agente, "tag_codice_capo_area") : codice;
}

} // namespace

void TSTAVEN::archivi_testata() {
    apri(tpa, query["tpa_codice"].text());
    apri(tag_agente, query["tag_codice"].text());
    apri(tag_capo_area, codice_capo_area(query, tag_agente));
    apri(tcd_ape, query["tcd_codice_apertura"].text());
    apri(tcd_chi, query["tcd_codice_chiusura"].text());
    apri(tva_documento, query["tva_codice"].text());
    apri_descrizioni_lingua(query["codice_lingua"].text());
    const QString note_cliente = tipo_stampa(tipo_documento).note_cliente;
    apri(tcd_cli, note_cliente.isEmpty() ? QString() : query[note_cliente].text());
}

void TSTAVEN::colonne_intestazione() {
    const auto& tipo_run = tipo_stampa(tipo_documento);
    auto& stampa = *riga;
    const int progressivo = query["progressivo"].integer();
    stampa["codice"] = progressivo;
    stampa["progressivo"] = progressivo;
    stampa["data_documento"] = query["data_documento"].value();
    stampa["serie_documento"] = query["serie_documento"].text();
    stampa["numero_documento"] = numero_documento;
    for (std::size_t indice = 0; indice < tiv_codice.size(); ++indice) {
        stampa["tiv_codice" + suffisso(indice)] = tiv_codice[indice];
        stampa["tiv_descrizione" + suffisso(indice)] = tiv_descrizione[indice];
        stampa["percentuale_iva" + suffisso(indice)] = percentuale_iva[indice];
        stampa["importo_imponibile" + suffisso(indice)] = imponibile[indice];
        stampa["importo_iva" + suffisso(indice)] = iva[indice];
    }
    stampa["importo_totale"] = totale;
    stampa["importo_totale_imponibile"] = totale_imponibile;
    stampa["importo_totale_iva"] = totale_iva;
    stampa["importo_totale_imponibile_euro"] = totale_imponibile_euro;
    stampa["importo_totale_iva_euro"] = totale_iva_euro;
    for (const QString& colonna : colonne_copiate)
        stampa[colonna] = query[colonna].value();
    stampa["ind_codice"] = query["indirizzo"].text();

    const bool esenzione = !query["tiv_codice_testata"].text().isEmpty() &&
                           query["richiesta_esenzione"].text() == "si" && !tipo_run.per_fornitori() &&
                           !tipo_run.preventivo();
    stampa["dichiarazione_intento"] =
        esenzione ? parola_lingua("dichiarazione_intento") + " " + query["descrizione_esenzione_iva"].text()
                  : QString();
    stampa["descrizione_lettera_intento"] = esenzione ? query["descrizione_lettera_intento"].text() : QString();
    stampa["codice_assegnato_cliente"] =
        tipo_run.per_fornitori() || tipo_run.preventivo() ? QString() : query["codice_assegnato_cliente"].text();

    // The payment terms, and the instalments of the document's own when it has them.
    stampa["tts_codice"] =
        valore(tpa, valore(tpa, "tipo_rate") == "costanti" ? "tts_codice_fisse" : "tts_codice_variabili_01");
    const int rate_proprie =
        ARC.arcdit.value("select count(*) from " + tipo_run.rate() + " where progressivo = :progressivo", progressivo)
            .integer();
    stampa["numero_rate"] = rate_proprie > 0 ? rate_proprie : int(tpa.empty() ? 0 : tpa["numero_rate"].integer());
    stampa["tpa_descrizione"] = testo_lingua(tpa, "descrizione", "descrizione_lingua_");

    const bool americana = query["notazione_americana"].text() != "no";
    stampa["separatore_decimali"] = americana ? "." : ",";
    stampa["separatore_migliaia"] = americana ? "," : ".";
    stampa["simbolo_valuta"] = valore(tva_documento, "simbolo_valuta");
    stampa["tcdc_codice"] = v_tcdc_codice.text();

    // A contract's invoice names no agent, though its mail still goes to the agent.
    const bool senza_agente = tipo_documento == "fattura immediata" && !query["codice_contratto"].text().isEmpty();
    stampa["email_agente"] = valore(tag_agente, "e_mail");
    stampa["tag_codice"] = senza_agente ? QString() : query["tag_codice"].text();
    stampa["tag_descrizione"] = senza_agente ? QString() : valore(tag_agente, "descrizione");
    stampa["tag_codice_ca"] = senza_agente ? QString() : codice_capo_area(query, tag_agente);
    stampa["tag_descrizione_ca"] = senza_agente ? QString() : valore(tag_capo_area, "descrizione");

    stampa["tcd_cli_note"] = testo_lingua(tcd_cli, "note", "note_lingua_");
    stampa["tcd_ape_note"] = testo_lingua(tcd_ape, "note", "note_lingua_");
    // Under suspended VAT an Italian customer's invoice closes with the company's note, unless a language replaces
    // the whole closing note.
    QString chiusura = valore(tcd_chi, "note");
    const QString sospensione = ARC.dit["note_iva_sospensione"].text();
    if (query["codice_iso"].text() == "IT" && query["iva_sospensione"].text() == "si" && !sospensione.isEmpty() &&
        tipo_run.fattura())
        chiusura += (chiusura.isEmpty() ? "" : "\r") + sospensione;
    if (!lingua_documento.isEmpty())
        if (const QString variante = valore(tcd_chi, "note_lingua_" + lingua_documento); !variante.isEmpty())
            chiusura = variante;
    stampa["tcd_chi_note"] = chiusura;
    stampa["tdo_descrizione"] = testo_lingua(query, "tdo_descrizione_documento", "tdo_descrizione_doc_lingua_");
}

} // namespace zt
