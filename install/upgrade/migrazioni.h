#pragma once

#include <QString>

/// The steps of the system database that are more than a statement. A structure file runs them with "call", but
/// `restringi_diritti`, which the upgrade runs after them.
namespace zt {

class Connessioni;
class Schema;

/// Moves the company settings of the list "impostazioni_<tabella>" from `dit` into a companion table, unless the
/// first of them is gone already. A run that stopped halfway is completed by the next.
void sposta_impostazioni(Schema& sistema, const QString& tabella, const QString& descrizione);

/// Once for an installation with a server of its own: makes every user but VROX a database account, and gives them
/// all the password `password_iniziale` of the folder's zt.cfg. The run's own connections follow the change.
void reimposta_password(Schema& sistema, Connessioni& connessioni, const QString& cartella_installazione);

/// On a server of the installation's own, after the last change of the system database's structure: every user's
/// account gets the rights of `assegna_diritti_utente` (install/upgrade/diritti/account_utente.h) again, which takes in
/// the tables and columns of this release and drops whatever else it held, such as an older release's rights on the
/// whole server or on the suite's databases; the run names the accounts whose rights changed. Every account that is
/// no user's loses its rights on the suite's databases, and so does every account of a code that names accounts at
/// more than one host, which the run names each time until the administrator keeps only '<codice>'@'%'. The account
/// running the upgrade is left as it is. Without the right to read the accounts of others it passes over, as for a
/// refusal.
void restringi_diritti(Schema& sistema, Connessioni& connessioni);

} // namespace zt
