// The form, its settings, and the outputs and options that steer each other.

#include "forms/GGSTAMPA.h"

#include "core/controlli.h"

#include <QWidget>

#include <algorithm>

namespace zt {

namespace {

constexpr int gruppo_uscite = 1;

/// The system's name of a printer of table `prt`; empty when there is none.
QString nome_stampante(const QString& prt_codice) {
    return ARC.arc.value("select stampante from prt where codice = :codice", prt_codice).text();
}

} // namespace

TSTAMPA::TSTAMPA() {
    pipelines["pp_tabella_parametri"] = &query_parametri;
    usa_report(ppReport, query);
}

void TSTAMPA::usa_report(report::Report& frame, sql::Dataset& righe) {
    ppReport.pipeline.clear();
    frame.pipeline = "ppDBTabella";
    pipelines[frame.pipeline] = &righe;
}

ui::ToolButton& TSTAMPA::uscita(QString nome, QString caption, QString icona, QString hint) {
    // Mail goes out only through the printer output.
    const auto on_click = [this] {
        if (invio_email)
            forzatura_stampante();
    };
    return add<ui::ToolButton>(std::move(nome), {.caption = std::move(caption),
                                                 .hint = std::move(hint),
                                                 .icon = std::move(icona),
                                                 .group = gruppo_uscite,
                                                 .on_click = on_click});
}

ui::ToolButton& TSTAMPA::opzione(QString nome, QString icona, QString hint, ui::Handler on_click) {
    return add<ui::ToolButton>(
        std::move(nome),
        {.hint = std::move(hint), .icon = std::move(icona), .toggle = true, .on_click = std::move(on_click)});
}

void TSTAMPA::FormCreate() {
    if (tipo_programma.isEmpty())
        tipo_programma = "stampa";
    TPARAMETRI::FormCreate();

    toolbar.append_separator();
    toolbar.append(Row{v_tool_selezioni_stampa, tool_email, tool_email_interattivo, tool_email_report, tool_pdf,
                       tool_stampa_pdf, tool_salva_query, tool_visualizza_file});
    for (ui::ToolButton* spento : {&tool_email, &tool_email_interattivo, &tool_stampa_pdf, &v_excel})
        spento->set_enabled(false);
    tool_stampa_pdf.set_visible(false);
    tool_salva_query.set_visible(false);
    tool_visualizza_file.set_down(true);
    v_visualizza.set_down(true);

    pannello_selezione.set_layout(
        Column{Group{"uscita", Row{v_visualizza, v_stampa, v_file, v_excel, Stretch{}, v_modello}},
               Row{Stretch{}, v_conferma, v_esci, v_interrompi}});
    corpo.set_layout(Column{Grow(pannello_parametri), pannello_selezione});
    v_conferma.on_enter.connect([this] { v_confermaEnter(); });
    collega_eventi_report();
}

void TSTAMPA::FormShow() {
    TPARAMETRI::FormShow();
    stampa_diretta_pdf = std::exchange(sessione.stampa_diretta_pdf, false) || stampa_diretta_pdf;
    invio_ftp = false;
    leggi_impostazioni();
    scegli_uscita_iniziale();
    scegli_report();

    nome_template = print_template.isEmpty() ? "STANDARD.RTM" : print_template.toUpper();
    carica_modelli();
    nome_template_show = nome_template;

    if (invio_email || stampante_utente() || stampa_diretta())
        forzatura_stampante();
    abilita_email_report(tool_email_report.enabled());
}

void TSTAMPA::leggi_impostazioni() {
    QryUtp.open(sessione.utente_corrente, programma);
    if (!prp.open(programma, sessione.ditta_corrente))
        prp.open(programma, "");

    // With no row at all every column reads as empty, which gives the defaults.
    const sql::Record riga = QryUtp.empty() ? prp : QryUtp;
    riesegui_stampa = riga["riesegui_stampa"] != "no";
    stampa_contestuale_pdf = riga["stampa_pdf"] == "si";
    if (riga["stampare_parametri_selezione"] == "si")
        v_tool_selezioni_stampa.set_down(true);
    print_righe_evidenziate = riga["righe_evidenziate"].text();
    print_template = riga["template"].text();
    print_standard_output = riga["standard_output"].text();
    print_visualizza = riga["consenti_anteprima"].text();
    print_stampa = riga["consenti_stampa"].text();
    print_file = riga["consenti_archiviazione"].text();
    print_excel = riga["consenti_excel"].text();
    copie = std::max(riga["copie"].integer(), 1);
    print_stampante = nome_stampante(riga["prt_codice"].text());
    if (print_stampante.isEmpty())
        print_stampante = nome_stampante(ARC.utn["prt_codice"].text());

    abilita_excel = !arc_prg["testo_query"].text().trimmed().isEmpty();
    if (nome_file_excel.isEmpty())
        nome_file_excel = programma.toLower();
}

void TSTAMPA::scegli_uscita_iniziale() {
    abilita_uscite(true);
    const std::map<QString, ui::ToolButton*> standard = {
        {"video", &v_visualizza}, {"stampante", &v_stampa}, {"disco", &v_file}};
    if (!v_visualizza.enabled()) {
        v_visualizza.set_down(true);
        premi_uscita_successiva();
    } else if (const auto voluta = standard.find(print_standard_output);
               voluta != standard.end() && voluta->second->enabled()) {
        voluta->second->set_down(true);
    }
    if (stampa_diretta_pdf) {
        tool_pdf.set_down(true);
        tool_pdfClick();
        disabilita_controllo(tool_pdf);
    }
}

void TSTAMPA::scegli_report() {
    const std::array frames = {&ppReport, &ppReport_registri_fiscali, &ppReport_documenti, &ppReport_etichette};
    const auto attivo = std::ranges::find_if(frames, [](const auto* frame) { return !frame->pipeline.isEmpty(); });
    if (attivo == frames.end()) {
        messaggio(msg::avviso, "non è stata assegnata la pipeline (fonte dati)");
        Close();
        return;
    }
    pp_report = *attivo;
    const bool etichette = pp_report == &ppReport_etichette;
    pp_report->device = etichette ? report::Device::printer : report::Device::screen;
    if (etichette && !consentita(v_stampa))
        messaggio(msg::errore, "il programma non è abilitato alla stampa");
}

void TSTAMPA::FormKeyDown(ui::Key& key) {
    TPARAMETRI::FormKeyDown(key);
    if (key.take(Qt::Key_F5, ui::Ctrl)) {
        v_tool_selezioni_stampa.set_down(!v_tool_selezioni_stampa.down());
    } else if (key.take(Qt::Key_F6, ui::Ctrl)) {
        // The toolbar takes no focus: the keyboard reaches the PDF output here, when a click would.
        if (tool_pdf.widget().isEnabled()) {
            tool_pdf.set_down(!tool_pdf.down());
            tool_pdf.click();
        }
    } else if (key.take(Qt::Key_F1, ui::Ctrl) || key.take(Qt::Key_P, ui::Ctrl)) {
        if (invio_email)
            forzatura_stampante();
        else
            premi_uscita_successiva();
    }
}

void TSTAMPA::pannello_parametriEnter() {
    toolbar.set_enabled(true);
    TPARAMETRI::pannello_parametriEnter();
}

bool TSTAMPA::consentita(const ui::ToolButton& pulsante) const {
    if (&pulsante == &v_excel)
        return print_excel != "no" && abilita_excel && !stampa_diretta();
    return (&pulsante == &v_visualizza ? print_visualizza : &pulsante == &v_stampa ? print_stampa : print_file) != "no";
}

ui::ToolButton& TSTAMPA::uscita_premuta() const {
    for (ui::ToolButton* pulsante : uscite())
        if (pulsante->down())
            return *pulsante;
    return v_visualizza;
}

void TSTAMPA::premi_uscita_successiva() {
    auto giro = uscite();
    std::ranges::rotate(giro, std::ranges::find(giro, &uscita_premuta()) + 1);
    if (const auto successiva = std::ranges::find_if(giro, &ui::ToolButton::enabled); successiva != giro.end())
        (*successiva)->set_down(true);
}

void TSTAMPA::abilita_uscite(bool abilita) {
    for (ui::ToolButton* pulsante : uscite())
        pulsante->set_enabled(abilita && consentita(*pulsante));
}

void TSTAMPA::rifiuta_stampa() {
    messaggio(msg::errore, "il programma non è abilitato alla stampa");
    Close();
    throw Abort{};
}

void TSTAMPA::forzatura_stampante() {
    v_stampa.set_down(true);
    verifica_uscita();
}

void TSTAMPA::verifica_uscita() {
    if (!consentita(uscita_premuta()) && !stampa_diretta() && !tool_email_report.down())
        rifiuta_stampa();
}

void TSTAMPA::abilita_email_report(bool abilita) {
    const auto compilato = [](const char* campo) { return !ARC.utn[campo].text().trimmed().isEmpty(); };
    tool_email_report.set_enabled(abilita && compilato("user_host") && compilato("user_e_mail"));
}

void TSTAMPA::commuta_email(const ui::ToolButton& premuto, ui::ToolButton& altro) {
    invio_email = premuto.down();
    if (invio_email)
        forzatura_stampante();
    altro.set_enabled(!invio_email);
    abilita_email_report(!invio_email);
    tool_pdf.set_enabled(!invio_email);
    abilita_uscite(!invio_email);
}

void TSTAMPA::tool_emailClick() {
    commuta_email(tool_email, tool_email_interattivo);
}

void TSTAMPA::tool_email_interattivoClick() {
    commuta_email(tool_email_interattivo, tool_email);
}

void TSTAMPA::tool_email_reportClick() {
    const bool premuto = tool_email_report.down();
    abilita_uscite(!premuto);
    if (premuto)
        v_stampa.set_down(true);
    else if (!v_stampa.enabled())
        premi_uscita_successiva();
    for (ui::ToolButton* altro : {&tool_pdf, &tool_email, &tool_email_interattivo})
        altro->set_enabled(!premuto);
}

void TSTAMPA::tool_pdfClick() {
    const bool premuto = tool_pdf.down();
    pdf_premuto_per_copia = false;
    tool_email.set_enabled(!premuto);
    tool_email_interattivo.set_enabled(!premuto);
    abilita_email_report(!premuto);
    if (premuto) {
        invio_email = false;
        forzatura_stampante();
    }
    abilita_uscite(!premuto);
}

} // namespace zt
