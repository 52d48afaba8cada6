#pragma once

#include "install/upgrade/passo.h"

namespace zt {

/// Whether a definition names its character set, as it must on the embedded server, or inherits the database's.
enum class Caratteri { del_database, utf8 };

/// `tipo`, followed by the utf8 clause when that is asked for.
QString clausola_utf8(const QString& tipo, Caratteri caratteri);

/// The column type of a domain (in any case), followed by the domain's own default unless `valore_default` is given.
/// Empty for an unknown domain.
QString tipo_dominio(const QString& dominio, const QString& valore_default, Caratteri caratteri);

/// The column as "create table" and "alter table add" declare it: name, type, not null, default.
QString definizione_campo(const Campo& campo, Caratteri caratteri);

} // namespace zt
