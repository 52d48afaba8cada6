#pragma once

#include "platform/base/date.h"

#include <QString>

#include <map>
#include <vector>

/// The scheduling of the phases of production orders onto working days, over plain values. The form reads the
/// phases, the calendar and the stored bookings, hands them here, and writes what comes back.
namespace zt {

/// The unit of every work quantity of the scheduling, the company's `um_datconfas`.
enum class unita_lavoro { secondi, minuti };

/// "secondi" is seconds; any other setting, empty included, is minutes.
unita_lavoro unita_da_impostazione(const QString& um_datconfas);

/// The daily capacity of a phase code of `ore_giornaliere` hours, in the unit.
qint64 capacita_giornaliera(int ore_giornaliere, unita_lavoro unita);

/// What the work of one phase depends on.
struct dati_lavoro {
    /// Of the phase code: "globale" is work fixed for the order; any other kind scales with what is left to produce.
    QString tipo_operazione;
    /// The unit of `quantita_fase`: "secondi", "minuti"; anything else is the unit that is not the work unit.
    QString specifica_tum;
    /// The phase's planned time, `opc.quantita`.
    double quantita_fase = 0;
    /// The order's quantity and what it has produced.
    double quantita_ordine = 0, quantita_evasa = 0;
};

/// The work of a phase in whole units, rounded half away from zero. A scaled phase of an order of quantity 0 has
/// no work.
qint64 lavoro_fase(const dati_lavoro& dati, unita_lavoro unita);

/// The day on which a phase can work that starts looking on `giorno`: an empty day is today; today itself moves to
/// tomorrow; then a Saturday and a Sunday the phase skips move on. Holidays are not skipped.
Date giorno_lavorativo(Date giorno, Date oggi, bool ignora_sabato, bool ignora_domenica);

/// An order whose scheduling priority is computed.
struct ordine_priorita {
    int progressivo = 0;
    /// "ordine produzione" for a sub-order, whose parent is `doc_progressivo_origine`.
    QString documento_origine;
    int doc_progressivo_origine = 0;
    int priorita = 0;
};

/// The new `priorita_datconfas` of the orders, which must come in `progressivo` order: (priorita + 1) × 20 for an
/// order of its own, the parent's value × 20 for a sub-order, so that a sub-order always comes before its parent.
/// A parent outside the list gives its value in `memorizzate` (the stored ones), 0 when it has none there.
std::map<int, qint64> calcola_priorita(const std::vector<ordine_priorita>& ordini, std::map<int, qint64> memorizzate);

/// One day of work booked for one phase.
struct prenotazione {
    QString fas_codice;
    Date data;
    /// The phase code's daily capacity, and what is booked.
    qint64 quantita_lavoro = 0, quantita = 0;
    int progressivo = 0;
    QString sequenza;
    int id_opc = 0;
};

/// A phase to plan, with what its phase code says.
struct fase_da_pianificare {
    int id_opc = 0;
    int progressivo = 0;
    QString sequenza;
    QString fas_codice;
    /// The order's scheduling priority: higher comes first.
    qint64 priorita = 0;
    qint64 capacita = 0;
    bool ignora_sabato = false, ignora_domenica = false;
    /// Not 0: the phase takes that many whole days whatever its work; below 0 none.
    int giorni_fissi = 0;
    qint64 lavoro = 0;
};

/// The order in which phases are planned: by priority, highest first, then by order, `sequenza` as text, phase
/// code.
void ordina_fasi(std::vector<fase_da_pianificare>& fasi);

/// The plan being built: the bookings already there, to which each phase planned adds its days.
class piano_fasi {
public:
    /// `calendario` holds the days that exist for planning, ascending; `sotto_ordini` the direct sub-orders of
    /// each order.
    piano_fasi(std::vector<Date> calendario, Date oggi, std::map<int, std::vector<int>> sotto_ordini);

    /// A day that stays as it is: a stored booking of a phase that is not planned again.
    void aggiungi_carico_fisso(const prenotazione& riga);

    /// Books the phase's days after those of its order's earlier phases and its sub-orders, filling first the free
    /// capacity of the days its phase code already uses. False, with nothing booked, for a phase with work whose
    /// capacity is 0 or less: its work could never be spread.
    bool pianifica(const fase_da_pianificare& fase);

    /// Every booking, the fixed ones first, then those of the phases in the order they were planned.
    const std::vector<prenotazione>& prenotazioni() const { return prenotazioni_; }

private:
    struct giorno_fase {
        qint64 quantita_lavoro = 0, occupato = 0;
    };

    void prenota(const fase_da_pianificare& fase, Date giorno, qint64 quantita);
    /// The first day after today on which the phase code has no booking or some free capacity.
    Date primo_giorno_libero(const QString& fas_codice) const;
    /// The day after the last booking of the order and of its sub-orders; empty when there is none.
    Date giorno_dopo_ordine(int progressivo) const;
    void distribuisci_lavoro(const fase_da_pianificare& fase, qint64 lavoro, Date inizio);
    void aggiungi(const prenotazione& riga);

    std::vector<Date> calendario_;
    Date oggi_;
    std::map<int, std::vector<int>> sotto_ordini_;
    std::map<QString, std::map<Date, giorno_fase>> giorni_;
    std::map<int, Date> ultimo_giorno_;
    std::vector<prenotazione> prenotazioni_;
};

/// The day a phase of an order ends, as the stored plan gives it.
struct fine_fase {
    QString sequenza;
    Date data_ora_fine;
};

/// The day the order's work ends: the latest end among its phases of the highest `sequenza` (as text) that has an
/// end. Empty when no phase has one.
Date fine_lavorazione(const std::vector<fine_fase>& fasi);

/// What the update does with an order's delivery date given the computed end.
enum class esito_consegna {
    invariata, ///< no computed end: the delivery date stays
    aggiorna,  ///< an end not later than the delivery date replaces it unasked
    chiedi,    ///< a later end replaces it only when the user confirms
};
esito_consegna confronta_consegna(Date fine_calcolata, Date data_consegna);

} // namespace zt
