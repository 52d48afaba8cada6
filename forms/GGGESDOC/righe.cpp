// The rows: reading, adding, editing and deleting them.

#include "forms/GGGESDOC.h"
#include "forms/griglia.h"

namespace zt {
namespace {

constexpr int riga_massima = 99'999;

bool contiene_riga(const sql::Dataset& righe, int numero) {
    for (const sql::Record& riga : righe)
        if (riga["riga"].integer() == numero)
            return true;
    return false;
}

[[noreturn]] void rifiuta(const QString& errore) {
    messaggio(msg::errore, errore);
    throw Abort{};
}

} // namespace

void TGESDOC::collega_eventi_righe() {
    tabella.after_open.connect([this] { segui_testata(true); });
    tabella_righe.state_changed.connect([this] { tabella_righe_dsStateChange(); });
    tabella_righe.before_post.connect([this] {
        if (!no_eventi_post_righe)
            before_post_righe();
    });
    tabella_righe.after_post.connect([this] {
        if (!std::exchange(no_eventi_post_righe, false))
            after_post_righe();
    });
    tabella_righe.before_delete.connect([this] { before_delete_righe(); });
    tabella_righe.after_delete.connect([this] { after_delete_righe(); });
}

/// Opens the rows of another header. Those of the same one are read again only on request, and never under an edit.
void TGESDOC::segui_testata(bool rileggi) {
    if (!tabella_righe.is_open() || tabella_righe.param("progressivo").integer() != progressivo_testata()) {
        tabella_righe.param("progressivo") = progressivo_testata();
        tabella_righe.open();
    } else if (rileggi && !tabella_righe.editing()) {
        tabella_righe.refresh();
    }
}

void TGESDOC::apri_righe() {
    const auto senza_controlli = tabella_righe.disable_controls();
    const int riga = tabella_righe.is_open() ? tabella_righe["riga"].integer() : 0;
    QString testo = tabella_righe.sql();
    if (const qsizetype ordine = sql::find_keyword(testo, "order by"); ordine >= 0)
        testo.truncate(ordine);
    tabella_righe.set_sql(testo.trimmed() + " order by " + sql::quote_name(ordinamento_righe) + ",riga");
    segui_testata(true);
    if (tabella_righe["riga"].integer() != riga)
        tabella_righe.locate("riga", riga);
    colora_titoli(v_griglia_righe, ordinamento_righe);
    abilita_pannello_griglia_righe(progressivo_testata() != 0);
}

void TGESDOC::pannello_griglia_righeEnter() {
    if (!gestito_campi)
        entra_in_testata();
}

void TGESDOC::pannello_griglia_righeExit() {
    esiste_righe ? salva_valori_riga() : azzera_valori_riga();
}

void TGESDOC::v_griglia_righeEnter() {
    tab_control_righe.set_active_index(0);
    id_scroll_righe = tabella_righe.has_field("id") ? tabella_righe["id"].integer() : 0;
    dimensiona_pannello_griglia_righe();
    parte_attiva = "griglia_righe";
    controllo = true;
    abilitazioni_righe();
    esiste_righe = true;
    mostra_modo("visualizzazione");

    tool_f3.set_enabled(true);
    for (ui::ToolButton* spento : {&tool_esegui_campi_personalizzati, &tool_f8, &tool_f9})
        spento->set_enabled(false);
    abilita_pannello_righe(tabella_righe["riga"].integer() != 0);
    abilita_pannello_codice(true);
    abilita_pannello_campi(true);
    abilita_inserimento_righe(true);
    abilita_bottoni({&v_bottone_progressivo, &v_bottone_testata});
}

void TGESDOC::v_griglia_righeExit() {
    tool_f3.set_enabled(false);
    abilita_inserimento_righe(false);
    if (!active_control()->is_within(pannello_righe)) {
        tool_f8.set_enabled(false);
        return;
    }
    premuto_f8 = false;
    assegna_codice_righe();
    tool_f9.set_enabled(esiste_righe && !sola_lettura());
    if (esiste_righe && ARC.dit["postit_in_gestione"] == "si" && &tabella_righe.connection() == &ARC.arcdit)
        apri_postit_presente(tabella_righe_tablename, tabella_righe["id"]);
}

void TGESDOC::apri_postit_riga() {
    if (esiste && tabella_righe.state() != sql::State::insert)
        apri_postit(tabella_righe_tablename, tabella_righe["id"]);
    else
        messaggio(msg::informazione, "il record deve essere prima memorizzato");
}

int TGESDOC::numero_nuova_riga(posizione_riga accoda) {
    const int passo = std::max(incremento_righe, 1);
    const int corrente = tabella_righe["riga"].integer();
    const auto libera = [this](int numero) { return numero > 0 && !contiene_riga(tabella_righe, numero); };
    const QString impossibile = "\rnon è possibile eseguire l'inserimento in questa posizione";

    if (accoda == in_coda) {
        query_presenti_righe.open(progressivo_testata());
        return (query_presenti_righe["ultima_riga"].integer() / passo + 1) * passo;
    }
    if (accoda == dopo_la_corrente) {
        if (!libera(corrente + 1))
            rifiuta("il numero riga successivo esiste già" + impossibile);
        return corrente + 1;
    }
    if (corrente == 0)
        rifiuta("non ci sono righe prima delle quali inserire quella desiderata");
    if (corrente % passo == 0 && libera(corrente - passo / 2))
        return corrente - passo / 2;
    if (!libera(corrente - 1))
        rifiuta("il numero riga precedente esiste già" + impossibile);
    return corrente - 1;
}

void TGESDOC::assegna_righe(posizione_riga accoda) {
    refresh_record_righe();
    const int riga = numero_nuova_riga(accoda);
    if (riga > riga_massima)
        rifiuta("non è consentito un numero riga maggiore di 99.999");

    tabella_righe.append();
    if (!tabella_righe.editing())
        throw Abort{};
    tabella_righe["progressivo"] = progressivo_testata();
    tabella_righe["riga"] = riga;
    assegna_codice_righe();
    abilita_pannello_righe(true);
    esiste_righe = false;
    tool_f8.set_enabled(true);
    focus_next(v_griglia_righe);
}

void TGESDOC::assegna_codice_righe() {
    codice_righe = Variant::List{tabella_righe["progressivo"], tabella_righe["riga"]};
}

void TGESDOC::pannello_righeEnter() {
    parte_attiva = "pannello_righe";
    if (tabella_righe["riga"].integer() == 0) {
        // A field typed into while there is no row begins one of its own, without number: it is dropped, or leaving
        // the panel would try to store it and send the focus back here for ever.
        if (tabella_righe.editing())
            tabella_righe.cancel();
        v_griglia_righe.set_focus();
        return;
    }
    tool_esegui_campi_personalizzati.set_enabled(esiste_campi_personalizzati && !tabella_righe.editing());
    if (tabella_righe.editing())
        tool_f8.set_enabled(!sola_lettura());
    abilita_pannello_codice(false);
    abilita_pannello_campi(false);
    abilita_bottoni({&v_bottone_dati_extra_righe});
}

void TGESDOC::tab_control_righeExit() {
    if (!controllo || esiste_righe || premuto_f8)
        return;
    for (int indice = tab_control_righe.active_index() + 1; indice < tab_control_righe.count(); ++indice) {
        if (ui::Page& pagina = tab_control_righe.page(indice); pagina.visible()) {
            tab_control_righe.set_active_page(pagina);
            pagina.set_focus();
            return;
        }
    }
}

void TGESDOC::pannello_righeExit() {
    const ScopedValue senza_descrizioni(no_scroll, true);
    ui::Control* destinazione = controllo ? active_control() : &v_griglia_righe;
    if (controllo && tabella_righe.editing())
        memorizza();
    if (!tabella.editing())
        tabella.refresh();
    // A field check may have taken the focus back, for a code that was then mended in a lookup.
    if (!tabella_righe.editing() && active_control() != destinazione && active_control()->is_within(pannello_righe)) {
        const ScopedValue senza_altre_pagine(premuto_f8, true);
        destinazione->set_focus();
    } else if (!controllo && !v_griglia_righe.focused()) {
        v_griglia_righe.set_focus();
    }
}

void TGESDOC::tabella_righe_dsStateChange() {
    switch (tabella_righe.state()) {
    case sql::State::browse: return mostra_modo("visualizzazione");
    case sql::State::insert: return riga_in_inserimento();
    case sql::State::edit: return riga_in_modifica();
    case sql::State::closed: return mostra_modo({});
    }
}

void TGESDOC::riga_in_inserimento() {
    if (sessione.storico) {
        if (!nelle_righe())
            return;
        messaggio(msg::errore, "non si possono effettuare inserimenti nell'esercizio storico");
        refresh();
        abilita_codice();
        throw Abort{};
    }

    try {
        controllo_edit();
        if (!controllo_cancella_edit || (nelle_righe() && sola_lettura()))
            throw Abort{};
    } catch (...) {
        refresh_record_righe();
        if (nelle_righe()) {
            tool_f8.set_enabled(false);
            v_griglia_righe.set_focus();
        }
        throw;
    }
    mostra_modo("inserimento");
    if (parte_attiva == "pannello_righe") {
        tool_f8.set_enabled(true);
        tool_esegui_campi_personalizzati.set_enabled(false);
    }
}

void TGESDOC::riga_in_modifica() {
    if (sessione.storico) {
        if (nelle_righe()) {
            messaggio(msg::errore, "non si possono effettuare variazioni nell'esercizio storico");
            refresh_record_righe();
        }
        return;
    }
    mostra_modo("modifica");
    if (parte_attiva != "pannello_righe")
        return;
    tool_f8.set_enabled(!sola_lettura());
    tool_esegui_campi_personalizzati.set_enabled(false);
    if (sola_lettura())
        return refresh_record_righe();
    try {
        controllo_edit_righe();
    } catch (...) {
        refresh_record_righe();
        throw;
    }
    if (!controllo_cancella_edit)
        refresh_record_righe();
}

void TGESDOC::controllo_edit_righe() {
    controllo_cancella_edit = consenti_modifica && !sessione.storico;
    if (sessione.storico)
        rifiuta("non si possono effettuare modifiche nell'esercizio storico");
}

void TGESDOC::memorizza_riga() {
    ripeti_controlli([this] { controllo_campi_righe(); });
    try {
        scrivi_record_righe();
    } catch (...) {
        // When only what follows the post has failed, the user is back on a stored row: it must not pass for new again.
        if (!tabella_righe.editing() && tabella_righe.locate(chiave_righe, codice_righe)) {
            esiste_righe = true;
            salva_valori_riga();
        }
        throw;
    }
}

void TGESDOC::scrivi_record_righe() {
    if (tabella_righe["progressivo"].integer() == 0)
        messaggio(msg::errore, "riga documento non memorizzata\r\n\r\n"
                               "per assistenza riprodurre la sequenza delle operazioni effettuate");
    else if (modifica_dataset(tabella_righe))
        tabella_righe.post();
}

void TGESDOC::refresh_record_righe() {
    tabella_righe.cancel();
}

void TGESDOC::before_post_righe() {
    assegna_codice_righe();
}

void TGESDOC::after_post_righe() {
    if (tabella_righe.controls_disabled())
        return;
    tabella_righe.refresh();
    tabella_righe.locate(chiave_righe, codice_righe);
}

void TGESDOC::controllo_cancella_righe() {
    controllo_cancella_edit = consenti_cancellazione && !sessione.storico;
    if (sessione.storico)
        rifiuta("non si possono effettuare cancellazioni nell'esercizio storico");
}

void TGESDOC::cancella_righe() {
    controllo_cancella_righe();
    if (!controllo_cancella_edit)
        return;
    ok_cancellazione_righe = true;
    cancella_tutto_dettaglio();
    if (ok_cancellazione_righe) {
        const ScopedValue senza_controlli(controllo, false);
        elimina_riga();
    }
    controllo = false;
    abilita_pannello_griglia_righe(true);
    v_griglia_righe.set_focus();
}

void TGESDOC::cancella_tutte_righe() {
    const ui::WaitCursor clessidra;
    ok_cancellazione_righe = true;
    {
        const ScopedValue senza_descrizioni(no_scroll, true);
        const auto senza_controlli = tabella_righe.disable_controls();
        tabella_righe.refresh();
        while (ok_cancellazione_righe && !tabella_righe.empty()) {
            tabella_righe.last();
            cancella_tutto_dettaglio();
            if (ok_cancellazione_righe)
                cancella_record_righe();
        }
    }
    ok_cancellazione &= ok_cancellazione_righe;
    visualizza_descrizioni_righe();
}

void TGESDOC::cancella_record_righe() {
    controllo_cancella_righe();
    if (controllo_cancella_edit)
        return elimina_riga();
    refresh_record_righe();
    ok_cancellazione_righe = ok_cancellazione = false;
}

void TGESDOC::elimina_riga() {
    try {
        tabella_righe.remove();
    } catch (...) {
        messaggio(msg::errore, "record righe non cancellato");
        refresh_record_righe();
        ok_cancellazione_righe = ok_cancellazione = false;
        throw;
    }
}

void TGESDOC::before_delete_righe() {
    refresh_record_righe();
}

} // namespace zt
