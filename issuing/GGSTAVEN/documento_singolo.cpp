// One document handed to the program by its key, by a caller or by the command line: the form shows it locked,
// takes its party's way of sending it and its type's model, ticks its attachments, and on a fixed printer or a
// direct PDF prints it at once and closes.

#include "core/controlli.h"
#include "core/messaggi.h"
#include "issuing/GGSTAVEN.h"
#include "issuing/allegati.h"

namespace zt {

bool TSTAVEN::documento_singolo_trovato() const {
    return progressivo_passato != 0 && testata.is_open() && !testata.empty();
}

void TSTAVEN::mostra_documento_singolo() {
    // The document alone is chosen: what narrows a range has nothing to narrow.
    disabilita_controllo(v_nom_codice_raggruppamento);
    disabilita_controllo(v_tiv_codice);
    v_fattura_conto_vendita.set_enabled(false);

    progressivo_passato = codice.number();
    cfg_tipo_passato = tipo->per_fornitori() ? "F" : "C";
    if (print_standard_output.isEmpty() && v_stampa.enabled())
        v_stampa.set_down(true);
    // One document, one run: the form does not offer another.
    riesegui_stampa = false;

    schtrs.open(progressivo_passato);
    if (!testata.open(progressivo_passato)) {
        messaggio(msg::errore, "il documento selezionato per la stampa non esiste\r\r"
                               "uscire dal programma senza eseguire la stampa");
        return;
    }
    // Kinds share their tables: a credit note is no immediate invoice, and is issued by its own program.
    if (const QString tipo_testata = testata["tipo_documento"].text(); tipo_testata != tipo->tipo_documento) {
        testata.close();
        messaggio(msg::errore, "il documento selezionato per la stampa è di tipo " + tipo_testata +
                                   "\r\rsi stampa con il programma dei documenti del suo tipo");
        Close();
        return;
    }

    v_fattura_conto_vendita.set_checked(testata["fattura_conto_vendita"] == "si");
    cfg_codice_passato = testata["cli_codice"].text();
    if (tipo->per_fornitori()) {
        modalita_invio_passata =
            ARC.arcdit.value("select " + tipo->modalita_invio + " from frn where codice = :codice", cfg_codice_passato)
                .text();
    } else {
        const auto cliente = ARC.arcdit.select("select stampa_prezzo_netto, " + tipo->modalita_invio +
                                                   " from cli where codice = :codice",
                                               cfg_codice_passato);
        v_stampa_prezzo_netto.set_checked(cliente["stampa_prezzo_netto"] == "si");
        modalita_invio_passata = cliente[tipo->modalita_invio].text();
    }

    const Date data_documento = testata["data_documento"].date();
    for (trznumericedit_zt* numero : {&v_dal_numero_documento, &v_al_numero_documento})
        numero->set_value(testata["numero_documento"].number());
    for (trzedit_zt* serie : {&v_dalla_serie_documento, &v_alla_serie_documento})
        serie->set_text(testata["serie_documento"].text());
    for (trzdatetimeedit_zt* data : {&v_dalla_data_documento, &v_alla_data_documento})
        data->set_value(data_documento);
    v_data_consegna.set_value(testata["data_consegna"].date());
    v_data_validita.set_value(testata["data_validita"].date());
    for (ui::Control* campo : std::initializer_list<ui::Control*>{
             &v_dal_numero_documento, &v_al_numero_documento, &v_dalla_serie_documento, &v_alla_serie_documento,
             &v_dalla_data_documento, &v_alla_data_documento, &v_data_consegna, &v_data_validita, &v_tipo_stampa})
        campo->set_enabled(false);

    // The state decides: a document issued already can only come out again as it was.
    if (!tipo->preventivo_od_ordine()) {
        v_tipo_stampa.set_text(testata["situazione"] == "inserito" ? "stampa" : "ristampa");
        v_tipo_stampaChange();
    }
    // A number given is kept; a deferred invoice keeps its choice, since its run gives the numbers.
    if (testata["numero_documento"].number() != 0 && tipo->numera_in_stampa()) {
        v_aggiorna_numerazione.set_enabled(false);
        v_ordinamento_numerazione.set_enabled(false);
    }

    tdo_passato.open(testata["tdo_codice"].value());
    if (tdo_passato["stampa_immediata"] == "si")
        stampa_diretta_documenti = true;

    // A quote or order sent to its customer once stays so.
    if (tipo->preventivo_od_ordine()) {
        v_stampa_cliente.set_visible(true);
        const bool stampato = testata["stampato"] == "stampato";
        if (stampato)
            v_stampa_cliente.set_checked(true);
        v_stampa_cliente.set_enabled(!stampato);
    } else {
        v_stampa_cliente.set_enabled(false);
        v_stampa_cliente.set_checked(false);
    }
}

void TSTAVEN::completa_documento_singolo() {
    if (!documento_singolo_trovato())
        return;

    // The party's way: each mail mode only from a user who has a mail account, which enables its button.
    const auto premi = [this](ui::ToolButton& pulsante, void (TSTAVEN::*click)()) {
        if (!pulsante.enabled())
            return;
        pulsante.set_down(true);
        (this->*click)();
    };
    if (modalita_invio_passata == "mail diretta")
        premi(tool_email, &TSTAVEN::tool_emailClick);
    else if (modalita_invio_passata == "mail interattiva")
        premi(tool_email_interattivo, &TSTAVEN::tool_email_interattivoClick);
    else if (modalita_invio_passata == "stampa" && v_stampa.enabled())
        v_stampa.set_down(true);

    // Named as the list names the models: upper case, with the extension.
    if (QString modello = tdo_passato["template"].text().trimmed().toUpper(); !modello.isEmpty()) {
        if (!modello.endsWith(".RTM"))
            modello += ".RTM";
        nome_template = nome_template_show = modello;
        if (!v_modello.items().contains(modello))
            v_modello.add_item(modello);
        v_modello.set_text(modello);
    }

    const QStringList allegati =
        allegati_documento(*tipo, {.progressivo = testata["progressivo"].integer(),
                                   .cli_codice = testata["cli_codice"].text(),
                                   .documento_allegato = tdo_passato["documento_allegato"].text(),
                                   .cartella_allegati_automatici = tdo_passato["cartella_allegati_automatici"].text(),
                                   .data_documento = testata["data_documento"].date(),
                                   .numero_documento = testata["numero_documento"].number(),
                                   .serie_documento = testata["serie_documento"].text(),
                                   .file_articoli = true});
    if (!allegati.isEmpty())
        v_stampa_allegati.set_checked(true);

    // A fixed printer or a direct PDF needs nobody: the print runs once the form shows, and the form closes after it,
    // whatever the print's end, without the stored sorts and filters that a confirmation offers.
    if (!QryUtp["prt_codice"].text().isEmpty() || stampa_diretta_pdf) {
        post([this] {
            v_conferma.set_enabled(false);
            v_esci.set_enabled(false);
            selezione_documenti();
        });
        post([this] { Close(); });
    } else {
        setta_fuoco(v_conferma);
    }
}

void TSTAVEN::v_tcdc_codiceEnter() {
    // The document's customer may have print codes of its own; then only those are offered.
    if (progressivo_passato != 0 && !cfg_codice_passato.isEmpty() &&
        ARC.arcdit.exists("select id from clitcdc where cli_codice = :cli_codice", cfg_codice_passato)) {
        v_tcdc_codice.lookcoll = {.table = "clitcdc", .visname = "CLITCDC", .program = "GESTCDC"};
        visarc_filtro_01 = cfg_codice_passato;
        return;
    }
    v_tcdc_codice.lookcoll = {.table = "tcdc", .visname = "TCDC", .program = "GESTCDC"};
    visarc_filtro_01 = {};
}

} // namespace zt
