#pragma once

/// The triggers of the work database `arc_ordinamento` that keep each user to its own rows there. Every table of it
/// holds the rows that a user's print, labels or elaboration put together for that user alone, by `utn_codice`: on a
/// server of the installation's own, three triggers of the suite's account on each refuse an insert, update or
/// delete of a row whose `utn_codice`, before or after, is not the caller's whole account name, with the message
/// "l'utente CODICE non può modificare le righe di altri utenti nella tabella TABELLA", unless the caller may write
/// beyond what a clerk's programs write (`chiamante_oltre_consentito`): a supervisor, or the administrator that runs
/// the upgrade. A user's account still reads every row there, as it reads the company databases they come from.
namespace zt {

class Schema;

/// Creates those that are missing or differ on every table of the work database that has `utn_codice`, and drops them
/// where it has none: the upgrade runs it after the last change of the structure. Nothing where the suite defines no
/// account of its own (`definisce_la_procedura`).
void crea_trigger_ordinamento(Schema& ordinamento);

} // namespace zt
