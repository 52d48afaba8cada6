#pragma once

#include <QString>

namespace zt::sql {

class Connection;

/// What to select in place of "*" from `table` ("utn", or "arc.utn"): the columns that the account may read, quoted and
/// in the table's order, since a table with column rights refuses "*" to an account that may not read them all. "*"
/// where it reads them all, or the server does not know the table, and on the embedded server, which has no accounts.
QString readable_columns(Connection& connection, const QString& table);

} // namespace zt::sql
