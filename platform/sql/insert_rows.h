#pragma once

#include "platform/sql/connection.h"

namespace zt::sql {

/// Inserts the rows, each with a value for each of the columns, by one statement; nothing when there are none.
/// Faster than a statement a row for the thousands of rows of a work table.
void insert_rows(Connection& connection, const QString& table, const QStringList& columns,
                 const std::vector<Variant::List>& rows);

} // namespace zt::sql
