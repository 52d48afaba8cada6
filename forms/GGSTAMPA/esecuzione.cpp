// A run, from "Conferma" to the form being ready again.

#include "forms/GGSTAMPA.h"

#include "core/controlli.h"
#include "core/eccezioni.h"
#include "core/excel.h"
#include "framework/GGSTAMPAORDER.h"
#include "platform/base/refusal.h"
#include "platform/io/paths.h"
#include "platform/report/devices.h"

namespace zt {

namespace {

/// The `testo` of the row of `torder` or `twhere` that the user picks; empty when there is none.
template <class Scelta>
QString scegli_testo(const QString& tabella, const QString& programma, QString Scelta::*risultato) {
    if (!ARC.arc.exists("select id from " + tabella + " where prg_codice = :prg_codice", programma))
        return {};
    const auto scelta = ui::create<Scelta>();
    scelta->programma_passato = programma;
    scelta->ShowModal();
    return *scelta.*risultato;
}

std::vector<sql::Query*> query_delle_pipeline(const report::Pipelines& pipelines) {
    std::vector<sql::Query*> elenco;
    for (const auto& [nome, dataset] : pipelines)
        if (auto* query = dynamic_cast<sql::Query*>(dataset); query && !query->sql().trimmed().isEmpty())
            elenco.push_back(query);
    return elenco;
}

/// Runs a check that raises a Refusal; tells the refusal as a print that was not made.
bool raggiungibile(bool& stampa_fallita, const std::function<void()>& controllo) {
    try {
        controllo();
        return true;
    } catch (const Refusal& rifiuto) {
        stampa_fallita = true;
        messaggio(msg::avviso, "la stampa non è stata fatta:\r\r" + rifiuto.message());
        return false;
    }
}

} // namespace

void TSTAMPA::v_confermaClick() {
    prepara_esecuzione();
    ordinamento_torder = scegli_testo("torder", programma, &TSTAMPAORDER::testo_order_by);
    testo_where = scegli_testo("twhere", programma, &TSTAMPAWHERE::testo_where);
    statusbar.set_text(aiuto_campo, "elaborazione in esecuzione");

    if (interruzione_elaborazione) {
        conferma_elaborazione = true;
        premuto_interruzione_elaborazione = false;
        v_conferma.set_visible(false);
        v_esci.set_visible(false);
        v_interrompi.set_visible(true);
        ui::process_events();
    }
}

void TSTAMPA::prepara_esecuzione() {
    verifica_uscita();
    // However the program's handler ends, a form that stays open must not stay locked.
    post([this] {
        if (is_open() && !v_conferma.enabled())
            riarma();
    });

    if (tool_email_report.down())
        tipo_documento_email = programma;
    const QString modello = v_modello.text().section('.', 0, 0);
    modello_selezionato = modello.mid(modello.indexOf('_') + 1);

    if (v_stampa.down())
        toolbar.set_enabled(false);
    v_conferma.set_enabled(false);
    v_esci.set_enabled(false);
    if (v_file.down())
        nome_file_archivio();
    file_prodotto.clear();
}

void TSTAMPA::v_interrompiClick() {
    if (conferma_elaborazione)
        premuto_interruzione_elaborazione = true;
}

void TSTAMPA::controllo_interrompi() {
    avanza_progress_bar();
    if (!interruzione_elaborazione)
        return;
    ui::process_events();
    if (premuto_interruzione_elaborazione) {
        Close();
        throw Abort{};
    }
}

void TSTAMPA::esegue_stampa() {
    v_conferma.set_enabled(false);
    v_esci.set_enabled(false);
    imposta_uscita();
    if (stampante_utente() || stampa_diretta()) {
        if (!tool_email.down() && !tool_email_interattivo.down() && !tool_pdf.down())
            Close();
    } else if (riesegui_stampa) {
        riarma();
    } else {
        Close();
    }
}

void TSTAMPA::riarma() {
    v_interrompi.set_visible(false);
    for (ui::Button* pulsante : {&v_conferma, &v_esci}) {
        pulsante->set_visible(true);
        pulsante->set_enabled(true);
    }
    toolbar.set_enabled(true);
    azzera_progress_bar();
    statusbar.set_text(aiuto_campo, {});
    for (sql::Query* query_pipeline : query_delle_pipeline(pipelines))
        query_pipeline->close();
    ui::Control* primo = assegna_fuoco(pannello_parametri);
    setta_fuoco(primo ? *primo : v_conferma);
    if (!file_prodotto.isEmpty())
        mostra_file_scritto(std::exchange(file_prodotto, {}));
}

void TSTAMPA::imposta_uscita() {
    if (std::exchange(pdf_premuto_per_copia, false))
        tool_pdf.set_down(false);
    verifica_uscita();
    carica_template();
    pp_report->two_passes = pp_report == &ppReport || pp_report == &ppReport_documenti;

    const auto* tipo_stampa = find<ui::ComboBox>("v_tipo_stampa");
    indice_tipo_stampa = tipo_stampa && tipo_stampa->parent() == &pannello_parametri && tipo_stampa->index() == 1;
    if (v_visualizza.down())
        v_tool_selezioni_stampa.set_down(false);
    (*pp_report)["pp_selezioni_stampa"].visible = v_tool_selezioni_stampa.down();

    scegli_dispositivo();
    if (uscita_raggiungibile())
        stampa();
}

bool TSTAMPA::uscita_raggiungibile() {
    stampa_fallita = false;
    // An export to Excel writes a file of its own, whatever the device.
    if (v_excel.down())
        return true;
    return raggiungibile(stampa_fallita, [this] {
        if (pp_report->device == report::Device::printer)
            report::printer_check(pp_report->printer);
        else
            crea_cartella_file();
    });
}

bool TSTAMPA::stampante_scelta_raggiungibile() {
    stampa_fallita = false;
    // Each print that goes to a file, or asks for its printer, is checked when it is set.
    if (!v_stampa.down() || invio_per_posta() || tool_pdf.down() || (!stampante_esecuzione && chiede_stampante()))
        return true;
    const report::PrinterSetup stampante =
        stampante_esecuzione.value_or(report::PrinterSetup{.name = print_stampante, .copies = copie});
    return raggiungibile(stampa_fallita, [&] { report::printer_check(stampante); });
}

void TSTAMPA::scegli_dispositivo() {
    pp_report->file_name = nome_file_dispositivi();
    pp_report->printer = {.name = print_stampante, .copies = copie};
    // The final print of a register uses up page numbers, so it must end on paper.
    if (v_visualizza.down() && pp_report == &ppReport_registri_fiscali && indice_tipo_stampa == 1) {
        if (!consentita(v_stampa))
            rifiuta_stampa();
        v_stampa.set_down(true);
    }
    if (v_visualizza.down()) {
        pp_report->device = report::Device::screen;
    } else if (v_stampa.down()) {
        imposta_stampante();
    } else if (v_file.down()) {
        pp_report->device = report::Device::archive;
        pp_report->file_name = file_di_stampa;
    }
}

void TSTAMPA::stampa() {
    stampa_fallita = false;
    inizio_stampa();
    if (v_excel.down())
        return esporta_excel();

    apri_parametri();
    if (interruzione_elaborazione) {
        v_interrompi.set_visible(false);
        ui::process_events();
    }
    if (prima_esecuzione && (invio_per_posta() || tool_pdf.down())) {
        pulizia_pdf_email();
        prima_esecuzione = false;
    }
    riapri_pipeline();
    pp_report->info = {.title = descrizione_programma,
                       .author = ARC.dit["descrizione1"].text().trimmed() + " " + ARC.dit["citta"].text(),
                       .creator = installazione.nome_procedura};
    oggetto_mail.clear();
    if (!stampa_report())
        return;

    registra_file_prodotto();
    if (invio_per_posta())
        invia_stampa();
    if (pp_report->device == report::Device::printer && stampa_contestuale_pdf) {
        tool_pdf.set_down(true);
        pdf_premuto_per_copia = true;
        imposta_stampante();
        if (stampa_report())
            file_prodotto = io::resolve_path(pp_report->file_name);
    }
}

void TSTAMPA::esporta_excel() {
    if (const QString testo = arc_prg["testo_excel"].text().trimmed(); !testo.isEmpty()) {
        // The text is the program's, kept by supervisors: it is run as a read whoever prints.
        if (!sql::is_single_select(testo)) {
            stampa_fallita = true;
            messaggio(msg::errore, "il testo Excel del programma " + programma +
                                       " non è una sola istruzione select: la stampa in Excel non è stata fatta\r"
                                       "un supervisore deve correggerlo nella personalizzazione del programma");
            return;
        }
        query_stampa.set_sql(testo + "\n" + ordinamento_query_stampa);
    }
    if (query_stampa.has_param("utn_codice"))
        query_stampa.param("utn_codice") = sessione.utente_corrente;
    query_stampa.open();
    file_prodotto = esporta_xls(query_stampa, nome_file_excel, {.usa_cartella_esportazione = true});
}

void TSTAMPA::riapri_pipeline() {
    for (sql::Query* query_pipeline : query_delle_pipeline(pipelines)) {
        query_pipeline->close();
        try {
            query_pipeline->open();
        } catch (const Error&) {
            // The template may not use it. The frame's own is opened again by the print, which reports the error.
        }
    }
}

QString TSTAMPA::con_fatto_prima() const {
    const QString fatto = fatto_prima_della_stampa();
    return fatto.isEmpty() ? QString() : "\r\r" + fatto;
}

bool TSTAMPA::stampa_report() {
    try {
        if (auto* righe = dynamic_cast<sql::Query*>(&pp_report->dataset(pp_report->pipeline));
            righe && !righe->is_open())
            righe->open();
        crea_cartella_file();
        scrivi_report();
        return true;
    } catch (const Refusal& rifiuto) {
        // No printer, or a file that cannot be written: the user can mend it, and there is nothing to report.
        stampa_fallita = true;
        messaggio(msg::avviso, "la stampa non è stata fatta:\r\r" + rifiuto.message() + con_fatto_prima());
        return false;
    } catch (const Error& errore) {
        stampa_fallita = true;
        messaggio(msg::avviso, "si è verificato il seguente problema:\r\r" + errore.message() + con_fatto_prima());
        if (messaggio(msg::domanda_no, "conferma per creare il file bugreport.txt\r\nda inviare all'assistenza") ==
                msg::si &&
            scrivi_bugreport(errore.message()))
            file_prodotto = file_bugreport();
        return false;
    }
}

} // namespace zt
