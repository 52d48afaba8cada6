// The purchase requests of the component rows: one row, all the rows of the order, and their cancellation.

#include "production/richieste_acquisto.h"
#include "core/messaggi.h"
#include "core/transazioni.h"
#include "platform/base/number.h"
#include "production/GGDELORDP.h"
#include "production/GGGESORDP.h"
#include "production/GGNTVENACQ.h"

namespace zt {

bool TGESORDP::controllo_rda_riga() {
    if (!esiste_acquisto_riga(ARC.arcdit, tabella_righe["progressivo"].integer(), tabella_righe["riga"].integer()))
        return false;
    messaggio(msg::avviso, "è già stata effettuata una richiesta d'acquisto per la riga ");
    return true;
}

/// The request of the current row, asked for in full before it is written. A semi-finished row with a sub-order
/// offers, whatever became of the request, to delete the sub-order, since the component is now to be bought.
void TGESORDP::tool_rdaClick() {
    if (!tabella_righe.is_open() || tabella_righe.empty())
        return;
    const int progressivo = tabella_righe["progressivo"].integer();
    const int riga = tabella_righe["riga"].integer();
    const bool semilavorato =
        tabella_righe["semilavorato"] == "si" && esiste_ordine_semilavorato(ARC.arcdit, progressivo, riga);
    if (semilavorato && messaggio(msg::domanda_no, "il componente è un semilavorato\rconferma per emettere la"
                                                   " richiesta d'acquisto") != msg::si)
        return;
    if (controllo_rda_riga())
        return;
    double quantita = fabbisogno_riga(ARC.arcdit, progressivo, riga);
    if (quantita <= 0) {
        const double residua =
            quantita_residua(tabella_righe["quantita"].number(), tabella_righe["quantita_evasa"].number(),
                             tabella_righe["quantita_approntata"].number());
        // Nothing left on the row: there is no quantity the user could insist on.
        if (residua <= 0) {
            messaggio(msg::avviso, "in base ai parametri impostati non va generata nessuna richiesta d'acquisto"
                                   "\re la riga non ha quantità residua da richiedere [" +
                                       number_text(residua) + "]");
            return;
        }
        if (messaggio(msg::domanda_no,
                      "in base ai parametri impostati non va generata nessuna richiesta d'acquisto"
                      "\rconferma per effettuare comunque la richiesta d'acquisto per il fabbisogno [" +
                          number_text(residua) + "]") != msg::si)
            return;
        quantita = residua;
    }

    const auto note = ui::create<TNTVENACQ>();
    note->data_consegna = tabella["data_consegna"].date();
    note->ShowModal();
    if (note->premuto_escape) {
        messaggio(msg::avviso, "generazione della richiesta d'acquisto annullata");
    } else {
        // Another user may have raised one since the check: the row's own lock decides.
        bool gia_richiesta = false;
        if (esegui_in_transazione([&] {
                gia_richiesta = esiste_acquisto_riga(ARC.arcdit, progressivo, riga, true);
                if (!gia_richiesta)
                    crea_rda(ARC.arcdit, {.progressivo = progressivo,
                                          .riga = riga,
                                          .note = note->descrizione,
                                          .quantita = quantita,
                                          .data_consegna = note->data_consegna});
            }))
            messaggio(gia_richiesta ? msg::avviso : msg::informazione,
                      gia_richiesta ? "è già stata effettuata una richiesta d'acquisto per la riga "
                                    : "la richiesta d'acquisto per la riga d'ordine di produzione è stata effettuata"
                                      " correttamente");
    }

    if (semilavorato &&
        messaggio(msg::domanda, "conferma per cancellare l'ordine di produzione del semilavorato") == msg::si) {
        const auto cancellazione = ui::create<TDELORDP>();
        cancellazione->progressivo = progressivo;
        cancellazione->riga = riga;
        cancellazione->ShowModal();
    }
    apri_righe();
    abilita_annulla_rda();
}

/// The requests of every row that needs one, in one transaction once the user has confirmed.
void TGESORDP::tool_rda_totaleClick() {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0 ||
        messaggio(msg::domanda, "conferma generazione RDA per tutte le righe dell'ordine") != msg::si)
        return;
    if (!esegui_in_transazione([progressivo] { crea_rda_ordine(ARC.arcdit, progressivo); }))
        return;
    apri_righe();
    tabella_righe.first();
    messaggio(msg::informazione, "elaborazione terminata");
    abilita_codice();
}

void TGESORDP::v_annulla_rdaClick() {
    if (!tabella_righe.is_open() || tabella_righe.empty())
        return;
    std::vector<std::pair<int, QString>> esito;
    if (esegui_in_transazione([&] {
            esito = annulla_rda(ARC.arcdit, tabella_righe["progressivo"].integer(), tabella_righe["riga"].integer());
        }))
        for (const auto& [tipo, testo] : esito)
            messaggio(tipo, testo);
    apri_righe();
    abilita_annulla_rda();
}

} // namespace zt
