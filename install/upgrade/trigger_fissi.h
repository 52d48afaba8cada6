#pragma once

#include <QSet>
#include <QString>

/// The triggers that the upgrade writes itself, where no script gives one of the same name (their text:
/// `trigger_fissi_testo.h`).
namespace zt {

class Schema;

/// Creates those that are missing: the audit triggers of every table with the audit columns and, with `storico`,
/// the log triggers of the tables listed in `asm` (none when there is no such table).
void crea_trigger_fissi(Schema& schema, bool storico);

/// Makes again each audit trigger whose body is not that of `trigger_di_controllo`, where it stood among the triggers
/// of its table; those that a script makes (`da_script`, names in upper case) and those that are missing are left
/// as they are. The triggers of the database are read once.
void rinnova_trigger_di_controllo(Schema& schema, const QSet<QString>& da_script);

} // namespace zt
