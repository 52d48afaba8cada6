#pragma once

#include "framework/GGPARAMETRI.h"
#include "platform/report/report.h"

#include <optional>

namespace zt {

class TMAIL;
struct messaggio_posta;

/// The unit of the stored margins and of the logo's placement: an inch, in millimetres.
inline constexpr double unita_report = report::mm_per_inch;

/// The base of every print program: outputs, models, print query, files and mail. See docs/reports.md.
///
/// A program lays out `pannello_parametri`, and overrides:
///
///     void v_confermaClick() override { TSTAMPA::v_confermaClick(); esegue_stampa(); }
///     void stampa() override { ...fill the work tables...; prepara_query_stampa(); TSTAMPA::stampa(); }
///
/// It prints the list frame on `query`, unless it says otherwise with usa_report().
class TSTAMPA : public TPARAMETRI {
public:
    /// The datasets that templates can name: "ppDBTabella", "pp_tabella_parametri" and whatever the program adds.
    /// Their queries are opened again before each print and closed after each run.
    report::Pipelines pipelines;
    /// The frames: lists, fiscal registers, documents, labels.
    report::Report ppReport{pipelines}, ppReport_registri_fiscali{pipelines}, ppReport_documenti{pipelines},
        ppReport_etichette{pipelines};

    TMyQuery_zt query_stampa{ARC.arcdit};
    /// One row: the parameters panel, the company's heading and the selection filters. Open it again with
    /// `tdo_codice` or `tda_codice` set for the heading of that document type.
    TMyQuery_zt query_parametri{ARC.arcdit};

    /// The model in use, and the one proposed when the form showed: "STANDARD.RTM".
    QString nome_template, nome_template_show;
    /// 1 when the parameters hold a combo box `v_tipo_stampa` on its second item: the final print of a register.
    int indice_tipo_stampa = 0;
    /// Set by a caller that prints documents straight away.
    bool stampa_diretta_documenti = false;
    /// The user cancelled the print dialog.
    bool stampa_abortita = false;
    /// The last print ended in an error, which the user has seen: nothing was produced, recorded or sent.
    bool stampa_fallita = false;

    // The document frame.
    /// "marchio", "descrizione", or anything else for pre-printed paper.
    QString descrizione_documenti;
    /// The document whose copies are being counted, and the captions of its first four.
    QString nmc_codice_documento, nmc_descrizione_01, nmc_descrizione_02, nmc_descrizione_03, nmc_descrizione_04;
    /// In the second pass, 1 on a document's last page and 2 on the others.
    int ultima_pagina_documento = 0;
    int copia_interna = 0;

    // The register frame.
    QString descrizione_registro, anno_registro;
    /// The last page number used.
    int pagina_registro = 0;

    // Files.
    /// The document's PDF without folder and extension; its holder is a customer ("C"), a name ("N") or a supplier.
    QString nome_file_email_pdf, cfg_tipo_pdf, cfg_codice_pdf;
    /// A whole path for the next PDF only.
    QString nome_file_email_pdf_forzato;
    /// Replaces the name, but not the folder or extension, of a file chosen in the print dialog.
    QString nome_file_di_testo;

    // Mail.
    bool invio_email = false;
    QString tipo_documento_email, nom_codice_email, nom_email, soggetto_email, testo_email;
    int nom_progressivo_email = 0;
    /// Which of the holder's addresses is proposed: "vendita", "fattura vendita", "ordine acquisto"...
    QString indirizzo_documento_email;
    /// The text that the compose dialog held after the last print.
    QString oggetto_mail;
    /// What became of the mail of the last print: sent (or left for the outside mail server), or else why not. Not
    /// sent with no reason: none was tried.
    struct esito_posta {
        bool inviata = false;
        QString motivo;
        /// The addressee and the copies that the message went, or would have gone, to: the compose dialog may have
        /// changed them.
        QString destinatari, conoscenza;
    };
    esito_posta esito_ultima_posta;
    /// A mail that fails is noted in `esito_ultima_posta` alone, not shown: the program tells its failures at the end.
    bool posta_senza_avvisi = false;

    ui::ToolButton& v_visualizza = uscita("v_visualizza", "Video", "display", "anteprima a video [Ctrl+P]");
    ui::ToolButton& v_stampa = uscita("v_stampa", "Stampante", "printer", "stampa su carta o su file [Ctrl+P]");
    ui::ToolButton& v_file = uscita("v_file", "Archivio", "archive", "archivia la stampa su disco [Ctrl+P]");
    ui::ToolButton& v_excel =
        uscita("v_excel", "Excel", "file-earmark-spreadsheet", "esporta i dati in un foglio di calcolo [Ctrl+P]");
    trzcombobox_zt& v_modello =
        add<trzcombobox_zt>("v_modello", {.label = "modello",
                                          .hint = "modello di stampa da utilizzare",
                                          .width = 24,
                                          .on_exit = [this] { v_modelloExit(); },
                                          .on_key_down = [this](ui::Key& key) { v_modelloKeyDown(key); }});

    ui::ToolButton& v_tool_selezioni_stampa =
        opzione("v_tool_selezioni_stampa", "card-checklist",
                "stampare la pagina iniziale con i parametri di selezione (Ctrl+F5)");
    /// The program enables these two when it fills the mail fields.
    ui::ToolButton& tool_email =
        opzione("tool_email", "envelope",
                "inviare il documento al destinatario per posta elettronica con oggetto e testo automatici",
                [this] { tool_emailClick(); });
    ui::ToolButton& tool_email_interattivo = opzione(
        "tool_email_interattivo", "envelope-open",
        "inviare il documento al destinatario per posta elettronica con oggetto e testo modificabili interattivamente",
        [this] { tool_email_interattivoClick(); });
    ui::ToolButton& tool_email_report =
        opzione("tool_email_report", "send", "inviare il report al riferimento selezionato",
                [this] { tool_email_reportClick(); });
    ui::ToolButton& tool_pdf =
        opzione("tool_pdf", "file-earmark-pdf",
                "stampa documenti di vendita in formato PDF con suddivisione per ogni cliente (Ctrl+F6)",
                [this] { tool_pdfClick(); });
    /// These two are hidden, for the programs that give them a meaning.
    ui::ToolButton& tool_stampa_pdf =
        opzione("tool_stampa_pdf", "folder-plus",
                "stampa e generazione file pdf nella sottocartella assegnata in modo parametrico");
    ui::ToolButton& tool_salva_query =
        opzione("tool_salva_query", "file-earmark-code",
                "salva su file ([utente]_[nome programma]_[nome pipeline].sql) le query che generano la stampa");
    ui::ToolButton& tool_visualizza_file = opzione(
        "tool_visualizza_file", "eye",
        "il tasto premuto consente di visualizzare il risultato della stampa generato nei formati standard previsti (pdf, xls, rtf, bmp)");

protected:
    TSTAMPA();

    /// The frame that prints, from FormShow on.
    report::Report* pp_report = &ppReport;

    /// The user's settings for this program, and the program's own.
    TMyQuery_zt QryUtp{ARC.arc, "select utp.* from utp inner join prg on prg.codice = utp.prg_codice "
                                "where utp.utn_codice = :utn and utp.prg_codice = :prg"};
    TMyQuery_zt prp{ARC.arc, "select * from prp where prg_codice = :prg_codice and dit_codice = :dit_codice"};
    /// From the settings; "no" forbids the output.
    QString print_visualizza, print_stampa, print_file, print_excel;
    QString print_standard_output, print_template, print_righe_evidenziate, print_stampante;
    int copie = 1;
    bool riesegui_stampa = true, stampa_contestuale_pdf = false, stampa_diretta_pdf = false;
    bool visualizzazione_diretta_pdf = true;
    /// The program has a print query, which the spreadsheet output exports under that name.
    bool abilita_excel = false;
    QString nome_file_excel;
    /// The chosen model without its extension.
    QString modello_selezionato;
    /// The stored sort and filter chosen for this run, and the sort that the program itself appended.
    QString ordinamento_torder, testo_where, ordinamento_query_stampa;

    /// A document print: its PDFs go where the company's `cartella_pdf` says. For "ftp", `query` holds `tdo_codice`.
    bool pdf_per_intestatario = false;
    /// The PDF was staged for the program to upload.
    bool invio_ftp = false;
    /// The printer of a run that prints one document at a time on paper, chosen once before its first print by
    /// scegli_stampante_esecuzione(); empty when each print asks, as a single print does.
    std::optional<report::PrinterSetup> stampante_esecuzione;
    /// For a run of many prints on paper: asks now, once, for the printer that each print would ask for. A print to
    /// file is asked again for each print, which needs a name of its own. A cancel closes the form.
    void scegli_stampante_esecuzione();

    bool pec = false;
    QString e_mail_conoscenza, e_mail_conoscenza_ccn, e_mail_nmldoc, testo_mail_tdo, soggetto_mail_tdo;
    QString ind_codice_documenti_vendita, nom_tool_email_report;
    /// Further attachments, each "label|path"; the paths last sent, the PDF's first.
    QStringList lista_allegati, lista_allegati_01;
    /// The account that sends; an empty `user_host` takes the user's.
    QString user_host, user_id, user_password, user_mail, usa_tlsv1, no_tls;
    int porta_smtp = 0;

    /// For the program's own use.
    TMyQuery_zt query_righe{ARC.arcdit}, query_iva{ARC.arcdit};

    ui::Panel& pannello_selezione =
        add<ui::Panel>("pannello_selezione", {.on_enter = [this] { pannello_selezioneEnter(); },
                                              .on_exit = [this] { pannello_selezioneExit(); }});
    ui::Button& v_interrompi = add<ui::Button>("v_interrompi", {.caption = "Interrompi",
                                                                .hint = "interrompe l'elaborazione",
                                                                .icon = "stop-circle",
                                                                .visible = false,
                                                                .on_click = [this] { v_interrompiClick(); }});

    /// Makes `frame` the one that prints, on those rows. Before FormShow.
    void usa_report(report::Report& frame, sql::Dataset& righe);

    void FormCreate() override;
    void FormShow() override;
    /// Ctrl+F5 toggles the selection page; Ctrl+F1 and Ctrl+P go to the next output.
    void FormKeyDown(ui::Key& key) override;
    void pannello_parametriEnter() override;

    /// Prepares a run and prints nothing: stored sort and filter, archive name, buttons, status text and the
    /// interrupt button.
    void v_confermaClick() override;
    /// What every run needs before `esegue_stampa`: the output checked, the archive name and the buttons locked
    /// until the run ends. A form whose Conferma makes its own selection calls this instead of `v_confermaClick`.
    void prepara_esecuzione();
    /// One print; then the form is ready for another, or closes.
    virtual void esegue_stampa();
    /// Loads the template, sets the device and, when uscita_raggiungibile(), calls stampa().
    void imposta_uscita();
    /// Whether the device set can be reached, asked before anything is done that a failed print would not undo: its
    /// printer is there, the folder of its file can be made. When not, it tells why, as a print that was not made,
    /// and the print has failed.
    bool uscita_raggiungibile();
    /// The same for the printer of the prints to come: the one that scegli_stampante_esecuzione() chose, or the
    /// program's or user's own.
    bool stampante_scelta_raggiungibile();
    /// What the run did before its print that a failed print does not undo, such as the documents it numbered, told
    /// with the failure. Empty when nothing.
    virtual QString fatto_prima_della_stampa() const { return {}; }
    /// Prints the frame, then records, shows and mails the file. An override prepares the data and calls it last.
    virtual void stampa();
    virtual void inizio_stampa() {}
    /// Once for each record of a long loop. Closes the form and throws `Abort` after "Interrompi".
    void controllo_interrompi();

    /// Presses the printer output. When the settings forbid it, and no direct mode is on, it says so, closes the form
    /// and throws `Abort`.
    void forzatura_stampante();
    /// Enables or disables the outputs that the settings allow.
    void abilita_uscite(bool abilita);
    virtual void tool_emailClick();
    virtual void tool_email_interattivoClick();
    virtual void tool_pdfClick();

    /// Gives `query_stampa` the program's query, with the stored sort and filter; it may ask for the filter's values.
    void prepara_query_stampa();
    /// The program's sub-query `nome`, for a sub-report: the company's own (`pgpsub`) when it has one, else the
    /// installation's (`prgsub`).
    QString testo_sottoquery(const QString& nome) const;
    /// Sorts `query_stampa` by these columns, after the keys of the stored sort if there is one.
    void ordina_query_stampa(const QString& colonne);

    /// The program's models, as found the first time.
    const QStringList& elenco_modelli();
    /// Fills `v_modello` and selects `nome_template`, or else the first model.
    void carica_modelli();

    /// Heads documents with the logo and the one-line description, or with the two descriptions in their place.
    /// On pre-printed paper it does nothing.
    void mostra_marchio(bool con_logo);

    // The frames' events. An override calls the inherited one first.
    virtual void ppReportBeforePrint();
    virtual void ppReport_registri_fiscaliBeforePrint();
    virtual void ppReport_documentiBeforePrint();
    virtual void ppReport_etichetteBeforePrint();
    virtual void ppHeaderBand_documenti_01BeforePrint();

private:
    // Settings and outputs.
    ui::ToolButton& uscita(QString nome, QString caption, QString icona, QString hint);
    ui::ToolButton& opzione(QString nome, QString icona, QString hint, ui::Handler on_click = {});
    void leggi_impostazioni();
    void scegli_uscita_iniziale();
    void scegli_report();
    bool stampa_diretta() const { return stampa_diretta_pdf || stampa_diretta_documenti; }
    bool stampante_utente() const { return !QryUtp["prt_codice"].text().isEmpty(); }
    bool invio_per_posta() const { return invio_email || tool_email_report.down(); }
    bool consentita(const ui::ToolButton& pulsante) const;
    std::array<ui::ToolButton*, 4> uscite() const { return {&v_visualizza, &v_stampa, &v_file, &v_excel}; }
    ui::ToolButton& uscita_premuta() const;
    void premi_uscita_successiva();
    void verifica_uscita();
    [[noreturn]] void rifiuta_stampa();
    void commuta_email(const ui::ToolButton& premuto, ui::ToolButton& altro);
    void abilita_email_report(bool abilita);
    void tool_email_reportClick();

    // The run.
    void v_interrompiClick();
    void riarma();
    void scegli_dispositivo();
    void esporta_excel();
    void riapri_pipeline();
    bool stampa_report();
    /// fatto_prima_della_stampa(), after a blank line, to close a message.
    QString con_fatto_prima() const;

    // Models.
    void pannello_selezioneEnter();
    void pannello_selezioneExit();
    void v_modelloExit();
    void v_modelloKeyDown(ui::Key& key);
    void v_confermaEnter();
    void aggiungi_modelli_cartella(const QString& cartella);
    void carica_template();
    void imposta_report(report::Report& frame);
    QString nome_modello() const;

    // The parameter list.
    void apri_parametri();
    void componi_pagina_selezioni();

    // Files.
    void nome_file_archivio();
    QString nome_file_dispositivi() const;
    void imposta_stampante();
    QString nome_pdf();
    QString cartella_pdf_documento();
    /// No printer is set for the program or the user, or the one set is the default.
    bool chiede_stampante() const;
    void chiedi_stampante();
    void pulizia_pdf_email();
    void crea_cartella_file() const;
    /// Prints the frame. A file for the FTP folder is written under a hidden name, its document type noted, and only
    /// then given its name, so that an upload never takes it half written.
    void scrivi_report();
    /// The document type of the PDF being staged for the FTP server; empty when there is none.
    QString tdo_codice_ftp;
    /// The document types without a server that the user has been told of: once each, not once a document.
    QStringList tipi_senza_server_ftp;
    /// Records a PDF, opens the file when so set, and keeps it for the status bar.
    void registra_file_prodotto();

    // Mail.
    void invia_stampa();
    bool componi_posta_intestatario(messaggio_posta& posta);
    bool componi_posta_riferimento(messaggio_posta& posta);
    bool conferma_posta(TMAIL& dialogo, messaggio_posta& posta);

    // Headings.
    void collega_eventi_report();
    void imposta_intestazione();
    void intestazione_tabulato();
    void intestazione_documento();
    bool prestampato() const;
    void intestazione_registro();
    bool registro_intestato() const;
    void ppHeaderBand2_registri_fiscaliBeforePrint();
    void ppReport_registri_fiscaliEndPage();
    void evidenzia_righe(report::Report& frame) const;

    QStringList ElencoRpt;
    QString file_di_stampa;
    /// The file that the last run wrote for the user, named in the status bar when the form is ready again.
    QString file_prodotto;
    bool prima_esecuzione = true;
    /// `tool_pdf` is down because of a contextual copy, not by the user's choice.
    bool pdf_premuto_per_copia = false;
    /// The copies printed of each document.
    std::map<QString, int> tabella_nmc;
    /// Where the last group footer of this register page ended.
    std::optional<double> fine_gruppo_registro;
};

/// The folders of the templates, in search order: the company's and the common one, first under the installation and
/// then under `cartella_report`.
QStringList cartelle_report();

/// The company's folder of the PDFs waiting for the FTP server of their document type, which the table `file_ftp`
/// notes by file name. While one is written its name is hidden, which no listing of the folder gives.
QString cartella_file_ftp();
/// The hidden name under which this program writes a file of that folder.
QString file_ftp_in_scrittura(const QString& file);

} // namespace zt
