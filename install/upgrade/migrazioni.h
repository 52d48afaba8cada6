#pragma once

#include <QString>

/// The steps of the system database that are more than a statement. A structure file runs them with "call".
namespace zt {

class Connessioni;
class Schema;

/// Moves the company settings of the list "impostazioni_<tabella>" from `dit` into a companion table, unless the
/// first of them is gone already. A run that stopped halfway is completed by the next.
void sposta_impostazioni(Schema& sistema, const QString& tabella, const QString& descrizione);

/// Once for an installation with a server of its own: makes every user but VROX a database account, and gives them
/// all the password `password_iniziale` of the folder's zt.cfg. The run's own connections follow the change.
void reimposta_password(Schema& sistema, Connessioni& connessioni, const QString& cartella_installazione);

} // namespace zt
