#pragma once

#include <QString>

/// New databases as they were at release 10.00, from install/structure/base. They are of use once an upgrade with both
/// options at `cancella_e_ricrea_tutti` has run on them. Both functions raise when a database exists already.
namespace zt {

class Avanzamento;
class Connessioni;

/// The system database and the work database.
void crea_database_base(Connessioni& connessioni, Avanzamento& avanzamento);

/// The database of a company, or of "<company>_storico". The upgrade visits it only if the caller gives the company
/// its row in `dit`.
void crea_database_base_ditta(Connessioni& connessioni, const QString& codice_ditta, Avanzamento& avanzamento);

} // namespace zt
