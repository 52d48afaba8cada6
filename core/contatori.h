#pragma once

#include "core/database.h"

namespace zt {

/// How many times `con_tentativi` runs a work.
constexpr int tentativi_massimi = 5;

/// Runs `lavoro` again, up to `tentativi_massimi` times in all, when the server ended it for a lock conflict (the
/// victim of a deadlock, or a lock wait that timed out), so that nobody is asked to run it again. Only a work that
/// opens a transaction of its own is repeated, whole; inside the caller's transaction the conflict has spoilt the
/// caller's work too, and raises. `lavoro` must ask the user nothing.
template <class Lavoro>
auto con_tentativi(const TMyConnection_zt& connessione, const Lavoro& lavoro) {
    const bool ripetibile = !connessione.in_transaction();
    for (int tentativo = 1;; ++tentativo) {
        try {
            return lavoro();
        } catch (const sql::ServerError& errore) {
            if (!errore.is_lock_conflict() || !ripetibile || tentativo == tentativi_massimi)
                throw;
        }
    }
}

/// The next value of a named counter (table `prs`; the name in any case), which starts at 1. The counter belongs to
/// `ditta`, by default the current company, or to no company when `connessione` is the system connection.
/// No two callers get the same value. It is taken on the system connection, so a rollback of the company connection
/// does not give it back. Lock conflicts are retried a few times; any other failure raises.
int setta_valore_generatore(TMyConnection_zt& connessione, const QString& nome, const QString& ditta = {});

/// A document counter (table `cnt`): one for each type, series and year.
struct contatore_documenti {
    QString tipo; ///< "DDT CLIENTI", "FATTURE DI VENDITA", "ORDINI PRODUZIONE"...
    QString serie;
    Date data; ///< of the document
};

struct opzioni_numerazione {
    /// Stores the number in the counter; without it the next number is only proposed.
    bool aggiorna = true;
    /// Warns of a date earlier than the counter's last, and asks about a number out of sequence.
    bool avvisi = true;
};

/// The number that the document is to have. For `numero` 0 that is the counter's next. Another number stays, and
/// moves the counter up when it is higher, unless the user, asked because it is out of sequence, takes the next
/// instead. Within the caller's transaction nobody is asked: the number stays, and the
/// warnings come once the transaction has ended. With the empty date `numero` comes back unchanged. Within a
/// transaction the counter of delivery notes, receipts and invoices stays locked to its end, and a rollback gives the
/// number back, so that their numbers run unbroken; that of quotes and orders is stored at once, so that users writing
/// them do not wait for one another, and a rollback leaves a gap.
[[nodiscard]] double assegna_numerazione(TMyConnection_zt& connessione, const contatore_documenti& contatore,
                                         double numero = 0, opzioni_numerazione opzioni = {});

struct numerazione_assegnata {
    double numero = 0;
    /// What the counter held before.
    double numero_precedente = 0;
    Date data_precedente;
};

/// The long form, used for production and supplier orders: it also tells what the counter held, and reports an
/// earlier date as an error, in one line.
[[nodiscard]] numerazione_assegnata assegna_numerazione_estesa(TMyConnection_zt& connessione,
                                                               const contatore_documenti& contatore, double numero = 0,
                                                               opzioni_numerazione opzioni = {});

/// Gives a number back to its counter, only while it is still the last one drawn.
void storna_numerazione(TMyConnection_zt& connessione, const contatore_documenti& contatore, double numero);

struct estremi_documento {
    QString tabella; ///< of the headers: "fvt", "oat", "opt"...
    QString serie;
    QString cfg_codice; ///< the customer or supplier; empty for any
    Date data;
    double numero = 0;
    int progressivo = 0; ///< the document's own key
    int revisione = 0;
    /// The company database that holds the table; the current company's when null.
    TMyConnection_zt* connessione = nullptr;
};

/// True, with an error for the user (shown after the caller's transaction, if one is open), when another document of
/// that table has the same number (other than 0), series, revision and party in the same year.
bool esistenza_documento(const estremi_documento& documento);

/// The number made of the first 15 digits of an alphanumeric document number: 12024 for "FT1/2024"; 0 for none.
double numero_documento_alfa(const QString& numero_alfa);
/// Its letters A to Z: "FT".
QString serie_documento_alfa(const QString& numero_alfa);

} // namespace zt
