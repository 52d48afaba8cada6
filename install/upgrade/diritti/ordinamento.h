#pragma once

/// What keeps each user of a server of the installation's own to its own rows of the work database `arc_ordinamento`.
/// Every table of it holds the rows that a user's print, labels or elaboration put together for that user alone, by
/// `utn_codice`. A user's account holds no right on those tables: it reaches them through the views of
/// `database_lavoro_utente`, one of the suite's account for each table, under its name, which gives the caller its own
/// rows alone and refuses a write that would leave a row outside them. On the tables three triggers of the suite's
/// account refuse an insert, update or delete of a row whose `utn_codice`, before or after, is not the caller's whole
/// account name, with the message "l'utente CODICE non può modificare le righe di altri utenti nella tabella
/// TABELLA", unless the caller may write beyond what a clerk's programs write (`chiamante_oltre_consentito`): a
/// supervisor, or the administrator that runs the upgrade. The server may evaluate a caller's own condition on others'
/// rows before the view's filter: those rows hold only what every user reads in the companies' databases (articles,
/// documents, stock put together for a print), so it learns nothing there, and what keeps its writes to its own rows
/// is the view's check option and the triggers, not the order of evaluation.
namespace zt {

class Schema;

/// Creates the triggers that are missing or differ on every table of the work database that has `utn_codice`, and drops
/// them where it has none: the upgrade runs it after the last change of the structure. Nothing where the suite defines
/// no account of its own (`definisce_la_procedura`).
void crea_trigger_ordinamento(Schema& ordinamento);

/// Makes the database of the views and, in it, the view of every table of the work database: those that are missing,
/// or whose columns are no longer the table's, and the view `datconfas_giorni` of the days that any user booked in the
/// planning of the phases, which its summary leaves out when only others booked them; it drops the views of tables
/// that are gone. First it gives every table that has `utn_codice` and no index that begins with it such an index,
/// `TABELLA_utn_codice`. Nothing where the suite defines no account of its own.
void crea_viste_ordinamento(Schema& ordinamento);

} // namespace zt
