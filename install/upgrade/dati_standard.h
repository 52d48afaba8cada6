#pragma once

#include <QString>

/// The rows of the system database that ship with a release.
namespace zt {

class Schema;

/// Reloads each standard table whose script ("mnu.sql" and so on, in any case) is in the folder, and deletes the
/// script.
void carica_dati_standard(Schema& sistema, const QString& cartella);

/// Replaces the shipped rows of a table with those of a script; rows that the installation added stay.
/// When the script cannot be read or is refused it raises, and the table is as it was.
void carica_archivio_standard(Schema& sistema, const QString& tabella, const QString& percorso);

/// The same for the postal codes, all of which are replaced.
void carica_cap(Schema& sistema, const QString& percorso);

/// Adds the English captions of the web shop that `cnvb2b` lacks.
void carica_traduzioni_b2b(Schema& sistema);

} // namespace zt
