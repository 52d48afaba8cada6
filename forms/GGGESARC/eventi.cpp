// The events of the four datasets, and the rules that they enforce.

#include "forms/GGGESARC.h"
#include "forms/GGGESARC/archivio_condiviso.h"

namespace zt {

void controlla_vietata_modifica(sql::Dataset& dati) {
    if (ARC.utn["vietata_modifica"] != "si")
        return;
    messaggio(msg::errore, "l'utente non può affettuare modifiche ai dati");
    dati.cancel();
    throw Abort{};
}

void TGESARC::collega_eventi() {
    tabella.state_changed.connect([this] { tabella_dsStateChange(); });
    tabella.after_insert.connect([this] { progressivo_cnt = 0; });
    tabella.before_post.connect([this] { tabellaBeforePost(); });
    tabella.after_post.connect([this] { tabellaAfterPost(); });
    tabella.before_delete.connect([this] {
        controlla_vietata_modifica(tabella);
        progressivo_cnt = 0;
        before_delete();
    });
    tabella.after_delete.connect([this] { after_delete(); });

    tabella.after_scroll.connect([this] { tabellaAfterScroll(); });
    tabella_righe.after_scroll.connect([this] { tabella_righeAfterScroll(); });
    tabella_iva.after_scroll.connect([this] { tabella_ivaAfterScroll(); });
    tabella_dettaglio.after_scroll.connect([this] { tabella_dettaglioAfterScroll(); });
    for (TMyQuery_zt* dati : {&tabella_righe, &tabella_iva, &tabella_dettaglio}) {
        dati->before_post.connect([dati] { controlla_vietata_modifica(*dati); });
        dati->before_delete.connect([dati] { controlla_vietata_modifica(*dati); });
    }
}

void TGESARC::tabella_dsStateChange() {
    if (record_singolo && parte_attiva == "pannello_codice" && tabella.editing()) {
        messaggio(msg::errore, "è possibile gestire solamente il codice attivo");
        refresh_record();
        throw Abort{};
    }
    if (parte_attiva == "pannello_campi" && tabella.state() != sql::State::browse) {
        tool_ctrl_f1.set_enabled(false);
        if (tabella.editing())
            tool_esegui_campi_personalizzati.set_enabled(false);
    }
    switch (tabella.state()) {
    case sql::State::browse: return statusbar.set_text(stato_testata, "visualizzazione");
    case sql::State::insert: return stato_inserimento();
    case sql::State::edit: return stato_modifica();
    case sql::State::closed: return statusbar.set_text(stato_testata, {});
    }
}

/// Typing a key while no record is shown puts `tabella` in insert, though it is only the way to ask for a record.
bool TGESARC::digita_chiave() const {
    const auto* campo = dynamic_cast<const ui::Field*>(active_control());
    return !in_accodamento && campo && campo->dataset() == &tabella && campo->is_within(pannello_codice);
}

void TGESARC::stato_inserimento() {
    const bool dal_codice = parte_attiva == "pannello_codice" && !digita_chiave();
    if (dal_codice && sola_lettura()) {
        tool_f8.set_enabled(false);
        refresh_record();
        abilita_codice();
        throw Abort{};
    }
    if (!sessione.storico) {
        tool_f7.set_enabled(false);
        statusbar.set_text(stato_testata, "inserimento");
        if (nei_campi())
            tool_f8.set_enabled(!sola_lettura());
    } else if (dal_codice || nei_campi()) {
        messaggio(msg::errore, "non si possono effettuare inserimenti nell'esercizio storico");
        refresh();
        abilita_codice();
        throw Abort{};
    }
}

void TGESARC::stato_modifica() {
    if (sessione.storico) {
        if (parte_attiva != "pannello_codice") {
            messaggio(msg::errore, "non si possono effettuare variazioni nell'esercizio storico");
            refresh_record();
        }
        return;
    }
    tool_f7.set_enabled(false);
    statusbar.set_text(stato_testata, "modifica");
    if (!nei_campi())
        return;
    tool_f8.set_enabled(!sola_lettura());
    if (sola_lettura())
        refresh_record();
    controllo_edit();
    if (!controllo_cancella_edit)
        refresh_record();
}

void TGESARC::controllo_edit() {
    controllo_cancella_edit = consenti_modifica && !sessione.storico;
    if (controllo_cancella_edit)
        return;
    if (consenti_modifica)
        messaggio(msg::errore, "non si possono effettuare modifiche nell'esercizio storico");
    refresh_record();
    throw Abort{};
}

void TGESARC::tabellaBeforePost() {
    controlla_vietata_modifica(tabella);
    if (!no_eventi_post)
        before_post();
}

void TGESARC::before_post() {
    if (inserisci_progressivo && tabella["progressivo"].integer() == 0) {
        messaggio(msg::errore, "il progressivo dell'archivio è 0 e non verrà memorizzato");
        controllo = false;
        abilita_codice();
        throw Abort{};
    }
    if (!campi_codice_tabella.isEmpty())
        codice = chiave_di(tabella);
}

void TGESARC::tabellaAfterPost() {
    progressivo_cnt = 0;
    if (!std::exchange(no_eventi_post, false))
        after_post();
}

void TGESARC::after_post() {
    if (tabella.param_names() == QStringList{"progressivo"}) {
        progressivo_autoinc = tabella["progressivo"].integer();
        carica_parametro_query(tabella, progressivo_autoinc);
    }
    if (condivisione && !tabella.empty())
        condivisione->replica(tabella);
    esegui_programma_collegato(esiste ? "aggiornamento" : "inserimento");
}

void TGESARC::after_post_con_griglia(const ui::Handler& aggiorna_griglia) {
    try {
        TGESARC::after_post();
    } catch (const Error&) {
        aggiorna_griglia();
        throw;
    }
    aggiorna_griglia();
}

void TGESARC::esegui_programma_collegato(const QString& operazione) {
    const QString collegato = arc_prg["programma_automatico_collegato"].text().trimmed();
    if (collegato.isEmpty())
        return;
    QStringList parametri{sessione.utente_corrente, sessione.ditta_corrente, operazione};
    for (const QString& voce : arc_prg["parametri_programma_automatico"].text().split(';')) {
        const QString campo = voce.trimmed();
        if (campo.isEmpty())
            break;
        if (tabella.has_field(campo))
            parametri << tabella[campo].text();
    }
    esegui_file(collegato, parametri);
}

bool TGESARC::cambiato_record(const sql::Dataset& dati, int& id_ricordato) const {
    if (!dati.has_field("id"))
        return !no_scroll;
    const int id = dati["id"].integer();
    return std::exchange(id_ricordato, id) != id && !no_scroll;
}

void TGESARC::tabellaAfterScroll() {
    if (!cambiato_record(tabella, id_scroll))
        return;
    visualizza_descrizioni();
    abilitazioni();
    visualizza_descrizioni_righe();
    visualizza_descrizioni_iva();
    visualizza_descrizioni_dettaglio();
}

void TGESARC::tabella_righeAfterScroll() {
    if (!cambiato_record(tabella_righe, id_scroll_righe))
        return;
    visualizza_descrizioni_righe();
    abilitazioni_righe();
    visualizza_descrizioni_dettaglio();
}

void TGESARC::tabella_ivaAfterScroll() {
    if (!cambiato_record(tabella_iva, id_scroll_iva))
        return;
    visualizza_descrizioni_iva();
    abilitazioni_iva();
}

void TGESARC::tabella_dettaglioAfterScroll() {
    if (!cambiato_record(tabella_dettaglio, id_scroll_dettaglio))
        return;
    visualizza_descrizioni_dettaglio();
    abilitazioni_dettaglio();
}

} // namespace zt
