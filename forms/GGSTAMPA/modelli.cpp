// The list of models, and the search and load of a template.

#include "forms/GGSTAMPA.h"

#include "core/controlli.h"
#include "platform/io/paths.h"

#include <QFileInfo>

namespace zt {

namespace {

constexpr int lunghezza_massima_modello = 60;
constexpr int coppie_di_font = 5;

/// The value of the named parameter, wherever it lies in the container; empty when there is no such field.
QString valore_campo_filtro(const ui::Container& contenitore, const QString& nome) {
    for (const ui::Field* campo : contenitore.descendants<ui::Field>())
        if (campo->name().compare(nome, Qt::CaseInsensitive) == 0)
            return campo->text();
    return {};
}

/// Changes each size that one of the program's pairs names, by the first such pair only.
void sostituisci_font(report::Report& frame, const sql::Record& prg) {
    std::map<double, double> nuovo_corpo;
    for (int coppia = 1; coppia <= coppie_di_font; ++coppia) {
        const double vecchio = prg[QString("font_stampa_vecchio_0%1").arg(coppia)].number();
        const double nuovo = prg[QString("font_stampa_nuovo_0%1").arg(coppia)].number();
        if (vecchio > 0 && nuovo > 0)
            nuovo_corpo.try_emplace(vecchio, nuovo);
    }
    frame.for_each([&](report::Component& componente) {
        if (const auto coppia = nuovo_corpo.find(componente.font.size); coppia != nuovo_corpo.end())
            componente.font.size = coppia->second;
    });
}

} // namespace

QStringList cartelle_report() {
    QStringList cartelle;
    for (const QString& radice : {installazione.cartella_base, installazione.cartella_report})
        cartelle << io::join_path(radice, io::safe_file_name("report_" + sessione.ditta_corrente))
                 << io::join_path(radice, "report");
    cartelle.removeDuplicates();
    return cartelle;
}

const QStringList& TSTAMPA::elenco_modelli() {
    for (const QString& cartella : cartelle_report())
        if (ElencoRpt.isEmpty())
            aggiungi_modelli_cartella(cartella);
    return ElencoRpt;
}

void TSTAMPA::aggiungi_modelli_cartella(const QString& cartella) {
    for (const QString& percorso : io::list_files(cartella, programma + "_*.rtm")) {
        const QString file = QFileInfo(percorso).fileName();
        if (file.size() > lunghezza_massima_modello)
            messaggio(msg::errore, "il modello di stampa: " + file + " ha il nome troppo lungo (max 60 caratteri)");
        else if (!ARC.arc.exists("select id from abm where utn_codice = :utn_codice and modello = :modello",
                                 sessione.utente_corrente, file.toUpper()))
            ElencoRpt << file.section('_', 1).toUpper();
    }
    ElencoRpt.removeDuplicates();
    ElencoRpt.sort();
}

void TSTAMPA::carica_modelli() {
    v_modello.set_items(elenco_modelli());
    nome_template = nome_template.toUpper();
    if (!nome_template.contains(".RTM"))
        nome_template += ".RTM";
    if (ElencoRpt.isEmpty())
        return;
    if (!ElencoRpt.contains(nome_template))
        nome_template = ElencoRpt.first();
    v_modello.set_text(nome_template);
}

void TSTAMPA::pannello_selezioneEnter() {
    parte_attiva = "pannello_selezione";
    toolbar.set_enabled(true);
    tool_salva_parsel.set_enabled(true);

    const QString nome_campo = prp["nome_filtro_campo"].text();
    const QString valore_campo = nome_campo.isEmpty() ? "" : valore_campo_filtro(pannello_parametri, nome_campo);
    if (valore_campo.isEmpty())
        return;
    const auto prpfc =
        ARC.arc.select("select template from prpfc where id_prp = :id_prp and valore_campo = :valore_campo",
                       prp["id"].value(), valore_campo);
    if (prpfc.empty()) {
        nome_template = nome_template_show;
        return carica_modelli();
    }
    nome_template = prpfc["template"].text().toUpper();
    if (!v_modello.items().contains(nome_template))
        v_modello.add_item(nome_template);
    v_modello.set_text(nome_template);
}

void TSTAMPA::pannello_selezioneExit() {
    tool_salva_parsel.set_enabled(false);
}

void TSTAMPA::v_modelloExit() {
    if (controllo)
        v_confermaEnter();
}

void TSTAMPA::v_modelloKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_Return, ui::Ctrl))
        setta_fuoco(v_conferma);
}

void TSTAMPA::v_confermaEnter() {
    if (v_modello.index() >= 0)
        nome_template = v_modello.text().toUpper();
}

QString TSTAMPA::nome_modello() const {
    return nome_template.toUpper().section(".RTM", 0, 0);
}

void TSTAMPA::carica_template() {
    const QString nome = io::safe_file_name(programma + "_" + nome_template);
    QStringList candidati;
    for (const QString& cartella : cartelle_report())
        candidati << io::join_path(cartella, nome);
    candidati << pp_report->template_file;
    if (pp_report == &ppReport)
        candidati << io::join_path(installazione.cartella_base, "report/stdvert.rtm");

    const auto trovato = std::ranges::find_if(candidati, io::file_exists);
    if (trovato == candidati.end()) {
        messaggio(msg::errore,
                  "non esiste il modello di output " + nome + "\rper il programma di stampa: " + programma);
        Close();
        throw Abort{};
    }
    try {
        pp_report->template_folders = cartelle_report();
        pp_report->load_template(*trovato);
    } catch (const Error& errore) {
        messaggio(msg::errore, errore.message());
        throw Abort{};
    }
}

void TSTAMPA::imposta_report(report::Report& frame) {
    sostituisci_font(frame, arc_prg);
    imposta_intestazione();
    frame.preview = {.single_page = installazione.embedded(),
                     .printing = consentita(v_stampa),
                     .search_visible = ARC.utn["cerca_testo_stampe"] == "si",
                     .search_prompt = "<testo da cercare>"};
}

} // namespace zt
