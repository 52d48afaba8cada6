#pragma once

/// The triggers of the system database that keep every account to what a clerk's programs write there, but those of
/// `chiamante_oltre_consentito` (`chiamante.h`): three on every table, which refuse every insert, update and delete
/// that `scritture_consentite` does not name, with the message "l'utente ACCOUNT non può modificare la tabella TABELLA:
/// occorre un supervisore", ACCOUNT being the caller's whole account name. A trigger of the suite's account still sees
/// the caller in USER(). So an account that is no user, one whose row of `utn` was deleted and one named like a user
/// in another case write no more than a clerk; supervisors, who keep the maintenance of the programs and rights, and
/// the server's administrators that install and upgrade, write as before. A change of `supervisore` holds from the
/// next statement.
namespace zt {

class Schema;

/// Creates them again on every table, with the columns that each has now: the upgrade runs it after the last change
/// of the structure.
void crea_trigger_diritti(Schema& sistema);

} // namespace zt
