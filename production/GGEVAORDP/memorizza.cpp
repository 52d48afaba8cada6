// "memorizza produzione": each order with a produced quantity, its questions first, then in a transaction of its own.

#include "production/GGEVAORDP.h"

#include "core/messaggi.h"
#include "core/transazioni.h"
#include "production/GGCARLTMEVAPP.h"
#include "production/GGEVAORDPINT.h"

namespace zt {

void TEVAORDP::v_memorizzaClick() {
    // The button is on the quantity panel: a row still in edit there keeps its rules as if the panel had been left.
    pannello_quantitaExit();
    evaordp.post();
    v_memorizza.set_enabled(false);
    flag_in_esecuzione = true;
    const QScopeGuard fine{[this] { flag_in_esecuzione = false; }};
    const auto righe = ARC.arcsor.select("select * from evaordp where utn_codice = :utn_codice and quantita_evasa <> 0"
                                         " order by id",
                                         sessione.utente_corrente);
    ProgressBar.set_maximum(righe.record_count());
    int memorizzati = 0;
    for (const auto& riga : righe) {
        if (!memorizza_ordine(riga)) {
            messaggio(msg::avviso, "evasione interrotta all'ordine " + riga["progressivo"].text() +
                                       (memorizzati == 0 ? QString(": nessun ordine memorizzato")
                                                         : ": gli ordini precedenti sono stati memorizzati (" +
                                                               QString::number(memorizzati) + ")"));
            break;
        }
        ++memorizzati;
        controllo_interrompi();
    }
    controllo_uscita = true;
    Close();
}

bool TEVAORDP::memorizza_ordine(const sql::Record& riga) {
    richiesta_evasione richiesta{.modo = modo_evasione::batch,
                                 .progressivo = riga["progressivo"].integer(),
                                 .quantita = riga["quantita_evasa"].number(),
                                 .saldo_acconto = riga["saldo_acconto"].text(),
                                 .saldo_materie_prime = riga["saldo_materie_prime"] == "si",
                                 .scarti = riga["scarti"] == "si",
                                 .data_registrazione = v_data_registrazione.date(),
                                 .quantita_offerta = riga["quantita"].number()};
    if (richiesta.saldo_acconto.isEmpty())
        richiesta.saldo_acconto = richiesta.quantita < richiesta.quantita_offerta ? "acconto" : "saldo";
    const QString ordine = "ordine " + riga["progressivo"].text() + ": ";
    if (richiesta.quantita <= 0) {
        messaggio(msg::errore, ordine + "la quantità prodotta deve essere maggiore di zero");
        return false;
    }

    // What the user is asked, before the transaction takes any lock.
    try {
        domande_evasione domande = prepara_evasione(richiesta);
        if (domande.scarico_interattivo) {
            if (!modifica_quantita_materie_prime(domande.materie_prime))
                return false;
            for (const materia_prima& materia : domande.materie_prime)
                richiesta.quantita_interattive[materia.riga] = materia.quantita;
        }
        for (const lotti_da_scegliere& lotti : lotti_da_ripartire(richiesta)) {
            const auto scelta = ripartisci_lotti_approntati({.documento_origine = "ordine produzione",
                                                             .doc_progressivo_origine = richiesta.progressivo,
                                                             .doc_riga_origine = lotti.riga},
                                                            lotti.art_codice, lotti.quantita, richiesta.saldo_acconto);
            if (!scelta)
                return false;
            richiesta.lotti_scelti[lotti.riga] = *scelta;
        }
    } catch (const Error& errore) {
        messaggio(msg::errore, ordine + errore.message());
        return false;
    }
    return esegui_in_transazione([&richiesta] { evadi_ordine(richiesta); });
}

} // namespace zt
