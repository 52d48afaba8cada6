#pragma once

#include <QString>

#include <functional>

namespace zt {

namespace msg {

/// The kinds of message. Any other code up to 99 is an error, 303 a question.
enum tipo : int {
    errore = 0,
    codice_inesistente = 1,    ///< the text is headed by "codice inesistente"
    valore_non_consentito = 2, ///< the text names the field
    informazione = 100,
    avviso = 200,
    inizio_archivio = 201, ///< needs no text
    fine_archivio = 202,   ///< needs no text
    domanda = 300,
    conferma_cancellazione = 301, ///< the text names the record
    domanda_no = 304,             ///< No is the default button
    domanda_tutti = 400,          ///< Yes, No and Yes to all
};

enum risposta : int { no = 0, si = 1, si_a_tutti = 2 };

} // namespace msg

/// Shows the suite's message box and waits. Gives `msg::si` (1) after Yes, `msg::si_a_tutti` (2), else 0:
///
///     messaggio(msg::errore, "quantità non valida");
///     if (messaggio(msg::domanda_no, "confermi?") == msg::si) ...
///
/// "\r", "\n" and "\r\n" each break a line.
int messaggio(int codice_messaggio, const QString& testo = {});

/// Runs `azione`, which may show messages and windows, at once, or, while a transaction of this program is open, as
/// soon as none is, so that nobody waits on its locks while the user reads. Those held back run in the order given.
void dopo_transazione(std::function<void()> azione);
/// A message that needs no answer, shown in that way.
void messaggio_dopo_transazione(int codice_messaggio, const QString& testo);

/// Shows the text above a choice among `opzioni`, which are separated by ";". Gives the number, from 1, of the one
/// confirmed, or 0 when the box was left otherwise. With no options it is `messaggio`.
int messaggio_nuovo(int codice_messaggio, const QString& testo, int opzione_predefinita, const QString& opzioni);

} // namespace zt
