#pragma once

#include "platform/base/date.h"

#include <QString>

/// The recording of a production order's phases on the shop floor: pieces put into work, produced and scrapped, the
/// time worked and its cost, the start and stop of the timer, the completion and its reversal, each logged as a row of
/// `movfas`.
///
/// The form asks every question before it calls these routines, on values read without locks; each routine then runs
/// one transaction that locks the order (`opt`) and then the phase (`opc`), reads them again, checks that what the
/// questions relied on still holds, and adds the entry to the values it has just read. Two terminals on one phase
/// therefore never lose each other's entries, and a refused entry writes nothing.
namespace zt {

/// The operation texts stored in the log.
namespace operazione_fase {
inline constexpr auto inizio = "setta come iniziata";
inline constexpr auto in_lavorazione = "quantità in lavorazione";
inline constexpr auto consegnata = "quantità consegnata";
inline constexpr auto completata = "setta come completata";
inline constexpr auto storno = "storna situazione*******************";
inline constexpr auto inizio_rilevazione = "inizio rilevazione";
inline constexpr auto fine_rilevazione = "fine rilevazione";
} // namespace operazione_fase

/// What a question asked about a phase relied on: its state and its running timer as they were read.
struct stato_letto {
    QString situazione;
    /// The timer's start, empty when it was not running.
    DateTime inizio_lavorazione;
};

enum class tipo_movimento_fase {
    /// Pieces put into work ("setta come iniziata", "quantità in lavorazione").
    inizio,
    /// Pieces produced and scrapped, with their time ("quantità consegnata", "setta come completata").
    produzione,
    /// The timer started: `data_ora_inizio` becomes the phase's `data_ora_inizio_lavorazione`.
    inizio_rilevazione,
    /// The timer stopped: its time is added to the phase and the timer emptied.
    fine_rilevazione,
};

/// One entry on a phase, as the operator confirmed it.
struct movimento_fase {
    int id_opc = 0;
    tipo_movimento_fase tipo = tipo_movimento_fase::produzione;
    /// The log's operation text (`operazione_fase`).
    QString tipo_operazione;
    double quantita_iniziata = 0;
    double quantita_prodotti = 0;
    double quantita_scarti = 0;
    /// Time, in the phase's unit.
    double quantita_consuntivo = 0;
    /// Up to 80 characters.
    QString descrizione;
    QString dip_codice;
    QString mac_codice;
    /// The start of the timer that this entry starts, empty when none.
    DateTime data_ora_inizio;
    /// The stop of the timer that this entry stops, empty when none: the timer must still be running.
    DateTime data_ora_fine;
    /// The operator completes the phase with it (the button, or Yes to "settare la fase come completata").
    bool completa = false;
    stato_letto letto;
};

/// What an entry set off.
struct esito_movimento_fase {
    /// The phase is now "completata".
    bool completata = false;
    /// The key of the component unload written with the completion, 0 when none.
    int movimento_scarico = 0;
    /// How many earlier phases were closed automatically.
    int fasi_chiuse = 0;
};

/// The time of a timer run from `inizio` to `fine`, in the unit `specifica_tum`: whole seconds, or for "minuti" the
/// seconds / 60 rounded to the amount decimals.
double tempo_rilevato(DateTime inizio, DateTime fine, const QString& specifica_tum);

/// A time written in hours and sixtieths (1,30) as hours and hundredths (1,50).
double sessantesimi_in_centesimi(double valore);

/// The warning on a phase's time: `messaggio` text for `tempo` against the planned time `tempo_unitario` × `pezzi`
/// with the two percentages of the order type; empty when the time is within both, and when no pieces were recorded.
QString avviso_superamento_tempo(double tempo, double pezzi, double tempo_unitario, int percentuale_soft,
                                 int percentuale_hard);

/// Records an entry in one transaction: adds it to the phase as read under lock, sets the state, writes the log row
/// with the cost of its time, runs for the completion of an internal phase the component unload, and for a start or
/// produced entry the automatic closing of the earlier phases, after which an in-house phase closed unloads too.
/// Raises, writing nothing, when the phase was changed meanwhile in a way that the questions did not see (completed,
/// reversed, its timer started or stopped).
esito_movimento_fase registra_movimento_fase(const movimento_fase& movimento);

/// After No to starting more pieces than ordered, the earlier phases are still closed as confirmed: in one transaction
/// under the same locks. Returns how many it closed.
int chiudi_fasi_precedenti(int id_opc);

/// "storna situazione": in one transaction, refused while a later phase is past "inserita" or, for an external phase,
/// while a delivery-note row of it exists; reverses the unload of an internal completed phase, resets every recorded
/// value of the phase to "inserita" and logs the reversal.
void storna_fase(int id_opc, const stato_letto& letto);

/// A supplier chosen for an external phase, stored with a log row of empty text.
void cambia_fornitore_fase(int id_opc, const QString& frn_codice);

/// Appends a note to the phase's `note_consuntivo` as it is stored now, without a log row.
void aggiungi_nota_fase(int id_opc, const QString& testo);

/// The phase's delivery-note row, 0 when none: a "produzione" row of the order's own article linked to the phase (the
/// rows of its components carry the component row there, not the phase).
int riga_ddt_fase(int id_opc);

} // namespace zt
