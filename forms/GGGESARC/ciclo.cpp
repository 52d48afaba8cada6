// The record cycle: entering and leaving the two panels.

#include "core/numeri.h"
#include "forms/GGGESARC.h"

#include <QTreeView>

namespace zt {
namespace {

/// The archives whose codes the company may keep numeric take no other code from a caller.
bool codice_inseribile(const QString& classe, const QString& codice) {
    const std::map<QString, bool> numerici{{"tgesnom", sessione.codice_nom_numerico},
                                           {"tgesart", sessione.codice_articolo_numerico},
                                           {"tgesmtr", sessione.codice_matricola_numerico},
                                           {"tgescsp", sessione.codice_cespite_numerico}};
    const auto archivio = numerici.find(classe.toLower());
    return archivio == numerici.end() || !archivio->second || controllo_numerico(codice);
}

QStringList testi_dei_campi(const ui::Form& form) {
    QStringList testi;
    for (const ui::Field* campo : form.components<ui::Field>())
        if (!campo->read_only())
            testi << campo->text();
    return testi;
}

} // namespace

void TGESARC::pannello_codiceEnter() {
    apri_codice_gesarc();
    id_scroll = tabella.has_field("id") ? tabella["id"].integer() : 0;
    duplicazione_documento = false;
    progressivo_inserimento_record = 0;
    parte_attiva = "pannello_codice";
    esiste = esiste_documento = false;

    for (ui::ToolButton* spento : {&tool_esegui_campi_personalizzati, &tool_f7, &tool_ctrl_f3, &tool_f8, &tool_f9})
        spento->set_enabled(false);
    tool_inserimento.set_enabled(true);
    tool_ctrl_f1.set_enabled(tipo_programma != "gestree" && programma_stampa != "nessuno");
    if (!a_codice_base())
        abilita_navigazione(!disabilita_navigazione && codice_gesarc_passato.isEmpty() &&
                            !(tipo_programma == "gesarc" && campi_chiave > 1));
    const int pagina = std::exchange(sessione.pagina_iniziale_gesarc, 0);
    tab_control.set_active_index(pagina < tab_control.count() ? pagina : 0);
    controllo = true;

    if (!std::exchange(esiste_passato, true) && campi_chiave == 1 && tipo_programma == "gesarc")
        inserisci_codice_passato();
}

void TGESARC::apri_codice_gesarc() {
    if (campi_chiave != 1 || tipo_programma != "gesarc" || sessione.codice_gesarc.isEmpty())
        return;
    codice_gesarc_passato = std::exchange(sessione.codice_gesarc, {});
    apri_query(tabella, codice_gesarc_passato);
}

void TGESARC::inserisci_codice_passato() {
    if (!codice_inseribile(class_name(), codice.text()))
        return;
    accoda_record();
    tabella[chiave] = codice[0];
    focus_next();
}

void TGESARC::pannello_codiceExit() {
    abilita_navigazione(false);
    tool_inserimento.set_enabled(false);
    tool_ctrl_f1.set_enabled(false);
    premuto_f8 = false;
    if (!controllo || (a_codice_base() && active_control() && active_control()->name() == "v_codice_base"))
        return;

    controllo_codice();
    leggi_record();
    if (campi_chiave == 1 && codice.is_text())
        for (qsizetype apostrofi = codice.text().count('\''); apostrofi > 0; --apostrofi)
            messaggio(msg::errore, "il carattere \"apostrofo\" non va utilizzato");
    if (esiste && ARC.dit["postit_in_gestione"] == "si" && &tabella.connection() == &ARC.arcdit)
        apri_postit_presente(tabella_tablename, tabella["id"]);
}

void TGESARC::leggi_record() {
    assegna_codice();
    refresh_record();
    esiste = esiste_documento = carica_parametro_query(tabella, codice);
    if (esiste)
        return;
    if (inserisci_progressivo && !assegna_numerico && progressivo_inserimento_record == 0) {
        messaggio(msg::errore, "valore non consentito");
        abilita_codice();
        throw Abort{};
    }
    accoda_record();
    inizializza_record();
    tool_f8.set_enabled(!sola_lettura());
    if (no_inserimento_record && !pannello_extra) {
        refresh_record();
        abilita_codice();
        throw Abort{};
    }
}

bool TGESARC::leggi_record_di(const sql::Dataset& griglia) {
    return carica_parametro_query(tabella, griglia.empty() ? Variant::List(campi_chiave) : chiave_di(griglia));
}

void TGESARC::inizializza_record() {
    for (int i = 0; i < campi_codice_tabella.size(); ++i)
        tabella[campi_codice_tabella[i]] = codice[i];
}

void TGESARC::accoda_record() {
    refresh_record();
    const ScopedValue accodamento(in_accodamento, true);
    tabella.append();
}

void TGESARC::svuota_tabella() {
    refresh_record();
    for (const QString& parametro : tabella.param_names())
        tabella.param(parametro) = Variant();
    tabella.open();
}

void TGESARC::nuovo_record(const ui::Key& tasto) {
    const bool numerato = inserisci_progressivo && !no_inserimento_record;
    if (tipo_programma == "gestree" && active_control() && qobject_cast<QTreeView*>(&active_control()->widget())) {
        svuota_tabella();
        inserimento_griglia = true;
        stesso_livello = tasto.is(Qt::Key_Insert, ui::Ctrl);
        abilita_controlli(pannello_codice, true);
    } else if (tipo_programma == "gesgri") {
        numerato ? assegna_progressivo_inserimento() : svuota_tabella();
        inserimento_griglia = true;
        abilita_controlli(numerato ? pannello_campi : pannello_codice, true);
    } else if (tipo_programma == "gesgrd") {
        if (!inserisci_progressivo) {
            svuota_tabella();
        } else if (numerato) {
            accoda_record();
            assegna_progressivo_inserimento();
        } else {
            return;
        }
        inserimento_griglia = true;
    } else if (numerato || assegna_numerico) {
        accoda_record();
        assegna_progressivo_inserimento();
    } else {
        return svuota_tabella();
    }
    focus_next();
}

void TGESARC::assegna_progressivo_inserimento() {
    if (!assegna_numerico) {
        progressivo_inserimento_record =
            setta_valore_generatore(connessione_tabella(), tabella_tablename + "_PROGRESSIVO");
        return;
    }
    if (auto* campo = dynamic_cast<trzdbedit_zt*>(active_control()); campo && modifica_dataset(tabella))
        campo->clear();
    alfa_inserimento_record = true;
}

void TGESARC::pannello_campiEnter() {
    if (codice_passato_cambiato()) {
        refresh_record();
        sessione.codice_gesarc = codice_gesarc_passato;
        return abilita_codice();
    }
    parte_attiva = "pannello_campi";
    tool_esegui_campi_personalizzati.set_enabled(esiste_campi_personalizzati && !tabella.editing());
    tool_f9.set_enabled(esiste && !sola_lettura());
    tool_ctrl_f3.set_enabled(esiste);
    abilitazioni();
    if (!esiste) {
        tool_f9.set_enabled(false);
        tool_ctrl_f3.set_enabled(false);
    }
    abilita_navigazione(false);
}

bool TGESARC::codice_passato_cambiato() const {
    if (codice_gesarc_passato.isEmpty())
        return false;
    for (const trzdbedit_zt* campo : pannello_codice.descendants<trzdbedit_zt>())
        if (!campo->text().isEmpty())
            return campo->text() != codice_gesarc_passato;
    return true;
}

void TGESARC::pannello_campiExit() {
    tool_ctrl_f3.set_enabled(false);
    tool_ctrl_f1.set_enabled(false);
    ui::Control* destinazione = active_control();
    if (controllo) {
        const bool nuovo = !esiste;
        if (tabella.editing())
            memorizza();
        sessione.codice_record_inserito = nuovo && campi_chiave == 1 ? chiave_di(tabella) : QString();
    }
    if (a_codice_base() || tipo_programma == "gesgrd")
        abilita_codice();
    else if (!tabella.editing() && active_control() != destinazione && active_control()->is_within(pannello_campi))
        destinazione->set_focus(); // a field check took the focus back, and its code was then mended in a lookup
}

void TGESARC::tab_controlExit() {
    if (salta_cartelle_tab_control || !controllo || esiste || premuto_f8)
        return;
    for (int indice = tab_control.active_index() + 1; indice < tab_control.count(); ++indice) {
        ui::Page& pagina = tab_control.page(indice);
        if (!pagina.visible())
            continue;
        const bool da_compilare = cartella_successiva();
        tab_control.set_active_page(pagina);
        if (da_compilare) {
            if (ui::Control* primo = assegna_fuoco(pagina))
                primo->set_focus();
            return;
        }
    }
}

void TGESARC::tool_f8Click() {
    if (!nei_campi())
        return;
    premuto_f8 = true;
    abilita_codice();
}

void TGESARC::memorizza() {
    if (!tool_f8.enabled() || !nei_campi())
        return;
    const auto riattiva_eventi = qScopeGuard([this] { no_eventi_post = false; });
    ripeti_controlli([this] { controllo_campi(); });
    scrivi_record();
    if (uscita_forzata_esc)
        Close();
}

void TGESARC::ripeti_controlli(const ui::Handler& controlli) {
    const ScopedValue in_corso(sessione.memorizzazione_in_corso, true);
    do {
        const QStringList prima = testi_dei_campi(*this);
        sessione.lookup_aperto = false;
        controlli();
        if (sessione.lookup_aperto && testi_dei_campi(*this) == prima)
            throw Abort{};
    } while (sessione.lookup_aperto);
}

void TGESARC::scrivi_record() {
    const ScopedValue senza_descrizioni(no_scroll, true);
    const auto riattiva_eventi = qScopeGuard([this] { no_eventi_post = false; });
    tabella.post();
}

void TGESARC::refresh_record() {
    tabella.cancel();
}

void TGESARC::refresh() {
    if (parte_attiva == "pannello_codice")
        refresh_record();
    if (!nei_campi())
        return;
    controllo = false;
    refresh_record();
    visualizza_descrizioni();
    abilita_codice();
}

void TGESARC::abilita_codice() {
    if (ui::Control* primo = assegna_fuoco(pannello_codice))
        primo->set_focus();
}

} // namespace zt
