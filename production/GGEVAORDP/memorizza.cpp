// "memorizza produzione": each order with a produced quantity, its questions first, then in a transaction of its own.

#include "production/GGEVAORDP.h"

#include "core/messaggi.h"
#include "core/transazioni.h"
#include "production/GGCARLTMEVAPP.h"
#include "production/GGEVAORDPINT.h"

namespace zt {
namespace {

/// The movements that a run of fulfilments wrote, lowest and highest number.
struct movimenti_scritti {
    int ordini = 0;
    int primo = 0;
    int ultimo = 0;

    void aggiungi(const esito_evasione& esito) {
        ++ordini;
        for (const int movimento : {esito.mmt_scarico, esito.mmt_carico}) {
            if (movimento == 0)
                continue;
            primo = primo == 0 ? movimento : std::min(primo, movimento);
            ultimo = std::max(ultimo, movimento);
        }
    }

    /// "evasi 2 ordini di produzione: movimenti di magazzino dal n. 7 al n. 10".
    QString testo() const {
        QString testo = ordini == 1 ? QString("evaso 1 ordine di produzione")
                                    : QString("evasi %1 ordini di produzione").arg(ordini);
        if (primo == ultimo)
            return testo + QString(": movimento di magazzino n. %1").arg(primo);
        return testo + QString(": movimenti di magazzino dal n. %1 al n. %2").arg(primo).arg(ultimo);
    }
};

} // namespace

/// Says what was written once the last order is committed, then closes.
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
    movimenti_scritti scritti;
    for (const auto& riga : righe) {
        const std::optional<esito_evasione> esito = memorizza_ordine(riga);
        if (!esito) {
            messaggio(msg::avviso, "evasione interrotta all'ordine " + riga["progressivo"].text() +
                                       (scritti.ordini == 0 ? QString(": nessun ordine memorizzato")
                                                            : ": gli ordini precedenti sono stati memorizzati (" +
                                                                  QString::number(scritti.ordini) + ")"));
            break;
        }
        scritti.aggiungi(*esito);
        controllo_interrompi();
    }
    if (scritti.ordini != 0)
        messaggio(msg::informazione, scritti.testo());
    controllo_uscita = true;
    Close();
}

/// One order's fulfilment, its questions first; what it wrote, or nothing when it was refused or rolled back.
std::optional<esito_evasione> TEVAORDP::memorizza_ordine(const sql::Record& riga) {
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
        return std::nullopt;
    }

    // What the user is asked, before the transaction takes any lock.
    try {
        domande_evasione domande = prepara_evasione(richiesta);
        if (domande.scarico_interattivo) {
            if (!modifica_quantita_materie_prime(domande.materie_prime))
                return std::nullopt;
            for (const materia_prima& materia : domande.materie_prime)
                richiesta.quantita_interattive[materia.riga] = materia.quantita;
        }
        for (const lotti_da_scegliere& lotti : lotti_da_ripartire(richiesta)) {
            const auto scelta = ripartisci_lotti_approntati({.documento_origine = "ordine produzione",
                                                             .doc_progressivo_origine = richiesta.progressivo,
                                                             .doc_riga_origine = lotti.riga},
                                                            lotti.art_codice, lotti.quantita, richiesta.saldo_acconto);
            if (!scelta)
                return std::nullopt;
            richiesta.lotti_scelti[lotti.riga] = *scelta;
        }
    } catch (const Error& errore) {
        messaggio(msg::errore, ordine + errore.message());
        return std::nullopt;
    }
    esito_evasione esito;
    if (!esegui_in_transazione([&] { esito = evadi_ordine(richiesta); }))
        return std::nullopt;
    return esito;
}

} // namespace zt
