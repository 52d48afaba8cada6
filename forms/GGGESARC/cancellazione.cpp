// Deleting the record, or one of its rows.

#include "forms/GGGESARC.h"
#include "forms/GGGESARC/archivio_condiviso.h"

namespace zt {

void TGESARC::cancella() {
    if (!tool_f9.enabled())
        return;
    if (ARC.utn["disattiva_cancellazione"] == "si") {
        messaggio(msg::avviso, "l'utente non è abilitato alla cancellazione");
        return;
    }
    if (nei_campi())
        return cancella_testata();

    const auto parte = sezione_attiva();
    if (!parte || parte->tipo == "testata")
        return;
    QString riga = "progressivo: " + parte->dati["progressivo"].text() + "    riga: " + parte->dati["riga"].text();
    if (parte->tipo == "dettaglio")
        riga += "    dettaglio: " + parte->dati["riga_dettaglio"].text();
    if (messaggio(msg::conferma_cancellazione, riga) != msg::si)
        return;
    if (parte->tipo == "righe")
        cancella_righe();
    else if (parte->tipo == "iva")
        cancella_iva();
    else
        cancella_dettaglio();
}

void TGESARC::cancella_testata() {
    QString record;
    for (const Variant& valore : codice.list())
        record += '[' + valore.text() + ']';
    if (messaggio(msg::conferma_cancellazione, record) != msg::si)
        return;

    ripeti_messaggio = "testata";
    ok_cancellazione = true;
    if (!tabella_righe.empty()) {
        controllo_cancella();
        ok_cancellazione = controllo_cancella_edit;
    }
    if (ok_cancellazione) {
        cancella_tutte_righe();
        if (ok_cancellazione)
            cancella_tutta_iva();
        if (ok_cancellazione) {
            cancella_record();
            controllo = false;
        } else {
            messaggio(msg::errore, "record non cancellato");
        }
    }
    abilita_codice();
}

void TGESARC::controllo_cancella() {
    controllo_cancella_edit = consenti_cancellazione && !sessione.storico;
    if (sessione.storico) {
        messaggio(msg::errore, "non si possono effettuare cancellazioni nell'esercizio storico");
        throw Abort{};
    }
}

void TGESARC::cancella_record() {
    controllo_cancella();
    if (controllo_cancella_edit)
        controlla_vietata_modifica(tabella);
    refresh_record();
    if (controllo_cancella_edit)
        cancella_ovunque();
}

void TGESARC::cancella_ovunque() {
    const auto cancella_qui = [this] {
        tabella.remove();
        visualizza_descrizioni();
    };
    const bool anche_altrove = condivisione && ARC.utn["cancellazione_multiaziendale"] == "si";
    sql::MemoryTable record;
    QString esito = "si";
    try {
        if (!anche_altrove)
            return cancella_qui();
        record.copy_from(tabella);
        esito = condivisione->cancella_con_procedura(record, cancella_qui);
    } catch (...) {
        refresh_record();
        messaggio(msg::errore, "record non cancellato");
        throw;
    }
    if (esito == "si")
        condivisione->cancella_direttamente(tabella.sql(), record);
    else
        messaggio(msg::errore, "record non cancellato perchè il controllo integrità referenziale\r"
                               "sulle ditte collegate è fallito\r" +
                                   esito);
}

void TGESARC::before_delete() {
    esegui_programma_collegato("cancellazione");
}

} // namespace zt
