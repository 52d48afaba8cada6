#pragma once

#include "core/database.h"

#include <functional>

namespace zt {

class Avanzamento;
class Connessioni;

/// Gives the existing, empty database `database` the tables of the company database that `modello` is on, with their
/// columns and indexes, and its calendar; `tabella` hears of each table before it is made. The work tables are left
/// out; triggers, routines and foreign keys come from an upgrade run. The first failure raises.
void copia_struttura_ditta(TMyConnection_zt& modello, const QString& database,
                           const std::function<void(const QString& tabella)>& tabella = {});

/// Makes the database of a company that has its rows in `dit`, as DITPG and then TABRIVO for that company do: the
/// structure and calendar of the company that `connessioni.arcdit` is pointed at, then the upgrade of the new company
/// alone, which gives it its routines, triggers and foreign keys from the script folders beside
/// `cartella_installazione`. The first failure raises.
void crea_database_ditta(Connessioni& connessioni, const QString& codice, const QString& cartella_installazione,
                         Avanzamento& avanzamento);

} // namespace zt
