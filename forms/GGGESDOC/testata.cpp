// The document as a whole: opening it, its header, leaving it, printing it.

#include "forms/GGGESDOC.h"

namespace zt {

int TGESDOC::progressivo_testata() const {
    return tabella.is_open() ? tabella["progressivo"].integer() : 0;
}

void TGESDOC::pannello_codiceEnter() {
    torna_progressivo = false;
    if (esiste || programma.toLower() == "gesordp")
        aggiorna_dcm("azzera", progressivo_confermato);
    TGESARC::pannello_codiceEnter();
    ridimensiona_pannello_griglia_righe();
    gestito_campi = false;
    esiste_righe = true;
    mostra_modo("visualizzazione");
    abilita_pannello_campi(true);
    abilita_pannello_griglia_righe(progressivo_testata() != 0);
    abilita_pannello_righe(false);
    abilita_bottoni({});

    if (tipo_programma == "gesdoc" && !primo_accesso_gesdoc)
        controlli_documento();
    if (!modalita_gestione_chiamante.isEmpty())
        post([this] { esegui_richiesta_chiamante(); });
}

void TGESDOC::esegui_richiesta_chiamante() {
    const QString modalita = std::exchange(modalita_gestione_chiamante, {});
    if (modalita == "inserimento") {
        simulate_key(Qt::Key_Return);
    } else if (modalita == "modifica") {
        carica_parametro_query(tabella, progressivo_gestione_chiamante);
        entra_in_testata();
    }
}

void TGESDOC::controlli_documento() {
    if (!carica_parametro_query(tabella, progressivo_confermato))
        return;
    query_presenti_righe.open(progressivo_confermato);
    if (query_presenti_righe["ultima_riga"].integer() != 0)
        return controlli_documento_extra();

    const bool puo_cancellare = !sola_lettura() && ARC.utn["disattiva_cancellazione"] != "si";
    if (!cancella_senza_righe || !puo_cancellare || !altri_utenti_dcm(progressivo_confermato).isEmpty())
        return;
    if (messaggio(msg::domanda_no, "il documento è senza righe\r\rlo si vuole cancellare?") == msg::si)
        cancella_record();
    if (parte_attiva != "pannello_codice")
        abilita_codice();
}

void TGESDOC::v_progressivoEnter() {
    if (!sessione.progressivo_gesven.isEmpty()) {
        progressivo_gesven = Variant(std::exchange(sessione.progressivo_gesven, {})).integer();
        apri_query(tabella, progressivo_gesven);
    }
    if (!primo_accesso_gesdoc && progressivo_testata() == 0 && !tabella.editing())
        tabella.refresh();
    if (progressivo_gesven != 0) {
        tool_f2.set_enabled(false);
        abilita_navigazione(false);
    }
}

void TGESDOC::pannello_codiceExit() {
    primo_accesso_gesdoc = false;
    torna_progressivo = false;
    TGESARC::pannello_codiceExit();
    progressivo_confermato = progressivo_testata();
    if (controllo)
        torna_progressivo = aggiorna_dcm("edit", progressivo_confermato);
    esiste ? salva_valori_testata() : azzera_valori_testata();
}

void TGESDOC::assegna_codice() {
    if (progressivo_inserimento_record != 0 && tabella.editing())
        tabella["progressivo"] = progressivo_inserimento_record;
    codice = v_progressivo.integer();
}

void TGESDOC::entra_in_testata() {
    focus_next(v_progressivo);
}

void TGESDOC::abilita_codice() {
    imposta_righe_a_pieno(false);
    TGESARC::abilita_codice();
}

void TGESDOC::pannello_campiEnter() {
    gestito_campi = true;
    const bool altro_documento = progressivo_gesven != 0 && progressivo_testata() != progressivo_gesven;
    if (altro_documento) {
        aggiorna_dcm("azzera", progressivo_confermato);
        sessione.progressivo_gesven = QString::number(progressivo_gesven);
    }
    if (altro_documento || torna_progressivo) {
        refresh_record();
        return abilita_codice();
    }

    TGESARC::pannello_campiEnter();
    ridimensiona_pannello_griglia_righe();
    ripeti_messaggio.clear();
    abilita_bottoni({&v_bottone_progressivo, &v_bottone_dati_extra_testata, esiste ? &v_bottone_righe : nullptr});
    abilita_pannello_griglia_righe(esiste);
    abilita_pannello_righe(false);
    mostra_modo("visualizzazione");
}

void TGESDOC::pannello_campiExit() {
    TGESARC::pannello_campiExit();
    if (!active_control()->is_within(pannello_campi))
        tab_control.set_active_index(0);
}

void TGESDOC::tabellaAfterScroll() {
    segui_testata(false);
    TGESARC::tabellaAfterScroll();
    abilita_pannello_griglia_righe(progressivo_testata() != 0);
}

void TGESDOC::memorizza() {
    TGESARC::memorizza();
    if (!tool_f8.enabled())
        return;
    if (parte_attiva == "pannello_righe") {
        memorizza_riga();
    } else if (nei_campi() && !tabella.empty()) {
        esiste = true;
        if (tipo_programma != "gesdoc" && tipo_programma != "gesdocde")
            return;
        abilita_pannello_griglia_righe(true);
        abilita_pannello_righe(true);
        if (!blocco_setfocus)
            v_griglia_righe.set_focus();
    }
}

void TGESDOC::after_post() {
    progressivo_confermato = progressivo_testata();
    progressivo_inserimento_record = 0;
    TGESARC::after_post();
}

void TGESDOC::refresh() {
    if (!esiste && nei_campi())
        aggiorna_dcm("azzera", progressivo_confermato);
    if (!nelle_righe())
        return TGESARC::refresh();

    controllo = false;
    refresh_record_righe();
    if (parte_attiva == "griglia_righe")
        return abilita_codice();
    visualizza_descrizioni_righe();
    abilita_pannello_griglia_righe(true);
    v_griglia_righe.set_focus();
}

void TGESDOC::visualizza_archivio() {
    sessione.stampa_dopo_lookup = false;
    sul_progressivo([this] { TGESARC::visualizza_archivio(); });
    if (std::exchange(sessione.stampa_dopo_lookup, false) && !tabella.empty())
        stampa();
}

void TGESDOC::stampa() {
    // Past the code panel the user holds the marker already, and must keep it.
    if (!controllo || parte_attiva != "pannello_codice" || tabella.empty())
        return TGESARC::stampa();
    const int progressivo = progressivo_testata();
    torna_progressivo = aggiorna_dcm("edit", progressivo);
    if (torna_progressivo)
        return;
    const auto rilascia = qScopeGuard([&] { aggiorna_dcm("azzera", progressivo); });
    progressivo_confermato = progressivo;
    TGESARC::stampa();
}

} // namespace zt
