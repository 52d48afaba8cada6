#pragma once

/// The triggers of the system database that keep a user who is no supervisor to what the programs it may open write
/// there: three on every table, which refuse it every insert, update and delete that `scritture_consentite` does not
/// name, with the message "l'utente CODICE non può modificare la tabella TABELLA: occorre un supervisore". A trigger
/// of the suite's account still sees the caller in USER(). Only `utn.supervisore` "si" is a supervisor; supervisors,
/// who keep the maintenance of the programs and rights, and the administrators that run the upgrade, who are no users,
/// write as before. A change of `supervisore` holds from the next statement.
namespace zt {

class Schema;

/// Creates them again on every table, with the columns that each has now: the upgrade runs it after the last change
/// of the structure.
void crea_trigger_diritti(Schema& sistema);

} // namespace zt
