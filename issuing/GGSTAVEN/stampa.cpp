#include "core/messaggi.h"
#include "issuing/GGSTAVEN.h"
#include "issuing/GGSTAVEN/esecuzione_utente.h"
#include "platform/base/number.h"
#include "platform/ui/application.h"

#include <optional>

namespace zt {

namespace {

/// The column of the print table that holds the key of each sort of the print.
QString colonna_ordinamento(const QString& ordinamento) {
    static const std::map<QString, QString> colonne = {{"descrizione cliente", "cli_descrizione1_legale"},
                                                       {"agente", "tag_codice"},
                                                       {"cliente", "cli_codice"},
                                                       {"zona", "cli_tzo_codice"},
                                                       {"zona spedizione", "cli_tps_codice"},
                                                       {"ubicazione", "tub_codice"},
                                                       {"nominativo raggruppamento", "nom_codice_raggruppamento"}};
    const auto trovata = colonne.find(ordinamento);
    return trovata == colonne.end() ? QString() : trovata->second;
}

} // namespace

void TSTAVEN::stampa() {
    if (!query.is_open() || query.empty()) {
        messaggio(msg::informazione, "non ci sono documenti da stampare con i parametri indicati");
        return;
    }
    // A dispatch document by document holds the run, and has numbered the whole selection, before the first one.
    std::optional<esecuzione_utente> esecuzione;
    if (!invio_per_documento) {
        esecuzione.emplace();
        if (!esecuzione->preso) {
            messaggio(msg::avviso, esecuzione_utente::testo_in_corso());
            return;
        }
    }
    ARC.arcsor.execute("delete from staven where utn_codice = :utente", sessione.utente_corrente);
    riga = std::make_unique<riga_stampa>(ARC.arcsor);
    if (!invio_per_documento && !prepara_numerazione())
        return;

    test_codice = 0;
    test_note_conto_vendita.clear();
    interruzione_elaborazione = false;
    v_interrompi.set_visible(false);
    {
        const ui::WaitCursor clessidra;
        for (query.first(); !query.eof(); query.next()) {
            const int progressivo = query["progressivo"].integer();
            if (!documenti_esclusi.contains(progressivo) && !riga_omessa_fattura_differita()) {
                (*riga)["codice_lingua"] = query["codice_lingua"].text();
                (*riga)["marchio_percorso"] = query["marchio_percorso"].text();
                if (progressivo != int(test_codice))
                    intestazione_documento();
                if (prosegui_durc)
                    righe_documento();
                test_codice = (*riga)["progressivo"].integer();
            }
            // Also a row left out dates the CONAI rows that follow it.
            annota_data_riferimento_conai();
            controllo_interrompi();
        }
    }
    raccogli_allegati();

    prepara_query_stampa();
    if (!query_stampa.sql().contains("/*ORDER BY*/")) {
        // The lines of a document stay together, also when the print's order is a key of each line; the CONAI
        // summary still closes the document.
        const QString documento = "t.data_documento, t.serie_documento, t.numero_documento, t.progressivo";
        query_stampa.add_sql(v_ordinamento.text() == "ubicazione"
                                 ? "order by " + documento +
                                       ", t.sequenza >= 999999990, t.ordinamento, t.sequenza, t.riga, t.id"
                                 : "order by t.ordinamento, " + documento + ", t.sequenza, t.riga, t.id");
    }
    TSTAMPA::stampa();
    if (stampa_fallita || stampa_abortita)
        return;
    copia_documento_collegato();
    aggiornamenti_dopo_stampa();
}

QString TSTAVEN::fatto_prima_della_stampa() const {
    if (invio_per_documento || numeri_assegnati.empty())
        return {};
    QStringList numerati;
    for (const auto& record : documenti_selezionati()) {
        const int progressivo = record["progressivo"].integer();
        const auto assegnato = numeri_assegnati.find(progressivo);
        if (assegnato == numeri_assegnati.end())
            continue;
        const QString codice = record["cli_codice"].text();
        numerati << nome_documento_invio(
            {.progressivo = progressivo,
             .cli_codice = codice,
             .serie_documento = record["serie_documento"].text(),
             .data_documento = record["data_documento"].date(),
             .numero_documento = assegnato->second},
            ARC.arcdit.value("select descrizione1 from nom where codice = :codice", codice).text());
    }
    const bool uno = numerati.size() == 1;
    return QString(uno ? "questo documento è stato numerato, ma non stampato:\r"
                       : "questi documenti sono stati numerati, ma non stampati:\r") +
           numerati.join("\r") + "\r\runa nuova stampa della stessa selezione " + (uno ? "lo" : "li") +
           " stampa con lo stesso numero";
}

bool TSTAVEN::prepara_numerazione() {
    numeri_assegnati.clear();
    documenti_esclusi.clear();
    controllo_durc();
    return numera_documenti();
}

bool TSTAVEN::riga_omessa_fattura_differita() {
    if (tipo_documento != "fattura differita")
        return false;
    // Grouped by article, an empty row says nothing.
    if (query["raggruppamento_fattura"].text() == "articolo" && query["quantita"].number() == 0 &&
        query["prezzo"].number() == 0)
        return true;
    // Of the delivery notes, a customer without their detail gets the reference lines and the destinations alone.
    return !query["documento_origine"].text().isEmpty() && query["dettaglio_righe_bolla_ddt"].text() == "no" &&
           query["riga_ddt"].text() != "si" && query["doc_descrizione1"].text() != "destinazione merce :";
}

std::vector<sql::Record> TSTAVEN::documenti_selezionati() const {
    std::vector<sql::Record> primi;
    int ultimo = 0;
    for (const auto& record : query)
        if (const int progressivo = record["progressivo"].integer(); progressivo != ultimo) {
            ultimo = progressivo;
            primi.push_back(record);
        }
    return primi;
}

void TSTAVEN::controllo_durc() {
    if (v_tipo_stampa.text() != "stampa")
        return;
    for (const auto& record : documenti_selezionati()) {
        const int progressivo = record["progressivo"].integer();
        const Date scadenza = record["tsp_data_scadenza_durc"].date();
        if (record["durc_obbligatorio"].text() != "si" || record["tsp_tipo"].text() != "vettore" || scadenza.empty() ||
            scadenza >= record["data_documento"].date())
            continue;
        documenti_esclusi.insert(progressivo);
        messaggio(msg::errore, "la data di validità del DURC dello spedizioniere [" + scadenza.text() +
                                   "] è scaduta\ril documento non può essere stampato");
    }
}

void TSTAVEN::controllo_spedizione_minima() {
    if (tipo_documento != "bolla" && !tipo_stampa(tipo_documento).ddt() && tipo_documento != "fattura accompagnatoria")
        return;
    const double imponibile = query["importo_totale_imponibile"].number();
    const double minimo = query["importo_minimo_spedizione"].number();
    // A customer without a minimum has nothing to be warned of, also on a delivery of returns.
    if (minimo <= 0 || imponibile >= minimo)
        return;
    const auto cliente =
        ARC.arcdit.select("select descrizione1, citta from cli where codice = :codice", query["cli_codice"].text());
    const QString valuta = query["tva_codice"].text();
    messaggio(msg::avviso, "l'importo del documento " + number_text(numero_documento) + " " +
                               query["serie_documento"].text() + " del " + query["data_documento"].date().text() +
                               " [" + number_text(imponibile) + " " + valuta + "]\rdel cliente " +
                               query["cli_codice"].text() + " " + cliente["descrizione1"].text() + " " +
                               cliente["citta"].text() + "\rè inferiore all'importo minimo di spedizione [" +
                               number_text(minimo) + " " + valuta + "]");
}

void TSTAVEN::intestazione_documento() {
    const int progressivo = query["progressivo"].integer();
    prosegui_durc = true;
    const auto assegnato = numeri_assegnati.find(progressivo);
    numero_documento = assegnato == numeri_assegnati.end() ? query["numero_documento"].number() : assegnato->second;
    controllo_spedizione_minima();

    archivi_testata();
    importo_acconto_contratti = 0;
    azzera_stato_righe();
    azzera_totali_iva();
    importi_documento();
    posta_documento();
    scadenze_documento();
    colonne_intestazione();
    indirizzi_documento();
}

void TSTAVEN::query_sorBeforeExecute() {
    auto& stampa = *riga;
    stampa["barcode_documento"] =
        "V-" + stampa["tdo_codice"].text() + "-" + QString::number(stampa["progressivo"].integer());
    if (const QString colonna = colonna_ordinamento(v_ordinamento.text()); !colonna.isEmpty())
        stampa["ordinamento"] = stampa[colonna].text();
}

} // namespace zt
