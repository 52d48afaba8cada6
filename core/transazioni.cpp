#include "core/transazioni.h"

#include "core/arc.h"
#include "core/eccezioni.h"
#include "core/messaggi.h"
#include "platform/ui/application.h"

namespace zt {

namespace {

std::optional<ui::WaitCursor> cursore_attesa;

bool e_un_deadlock(const QString& errore) {
    return errore.contains("deadlock", Qt::CaseInsensitive);
}

/// A lock wait that ran out, whose message already says that nothing was changed and to try again.
bool e_un_attesa_scaduta(const QString& errore) {
    return errore.contains(sql::lock_timeout_message);
}

void segnala_errore(const QString& errore, bool in_transazione) {
    mostra_errore(errore);
    if (in_transazione && !e_un_deadlock(errore) && !e_un_attesa_scaduta(errore))
        messaggio(msg::avviso,
                  "la transazione non è stata completata correttamente\r\rrieseguire l'elaborazione interrotta");
}

} // namespace

void mostra_errore(const QString& errore) {
    if (e_un_deadlock(errore))
        messaggio(msg::avviso, "si è verificato un deadlock: un altro utente stava aggiornando gli stessi dati\r\r"
                               "rieseguire l'elaborazione interrotta");
    else if (e_un_attesa_scaduta(errore))
        messaggio(msg::avviso, errore);
    else
        messaggio(msg::errore, errore);
}

bool esegui_in_transazione(const std::function<void()>& lavoro) {
    if (ARC.arcdit.in_transaction()) {
        lavoro();
        return true;
    }
    const auto alla_fine = qScopeGuard(annulla_transazione);
    try {
        inizio_transazione(true);
        lavoro();
    } catch (const std::exception& errore) {
        // A conflict with another user is expected; anything else the database said is kept for whoever helps.
        if (const auto* rifiuto = dynamic_cast<const sql::ServerError*>(&errore);
            rifiuto && !rifiuto->is_lock_conflict())
            scrivi_bugreport(testo_bugreport(errore));
        errore_transazione(QString::fromUtf8(errore.what()));
        return false;
    }
    return conferma_transazione();
}

void inizio_transazione(bool clessidra) {
    if (!ARC.arcdit.in_transaction())
        ARC.arcdit.begin();
    if (clessidra && !cursore_attesa)
        cursore_attesa.emplace();
}

bool conferma_transazione() {
    cursore_attesa.reset();
    if (!ARC.arcdit.in_transaction())
        return true;
    try {
        ARC.arcdit.commit();
        return true;
    } catch (const Error& errore) {
        annulla_transazione();
        segnala_errore(errore.message(), true);
        return false;
    }
}

void errore_transazione(const QString& errore) {
    // Rolling back comes first: the other users must not wait on our locks while a message is on screen.
    const bool aperta = ARC.arcdit.in_transaction();
    annulla_transazione();
    segnala_errore(errore, aperta);
}

void annulla_transazione() noexcept {
    cursore_attesa.reset();
    ARC.arcdit.rollback();
}

} // namespace zt
