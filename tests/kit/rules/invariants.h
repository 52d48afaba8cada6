#pragma once

#include "platform/sql/connection.h"

namespace zt::test {

/// The groups of tables whose triggers meet.
enum class Area { warehouse, documents, ledger, totals };

/// One line for each figure of the area that differs from a recount of the rows. It knows the master rows of
/// `prepare_for_random_work` (articles A, B, C and F, customer K1, warehouses M1 and M2); other data is recounted
/// plainly as long as it avoids those codes.
std::string drift(sql::Connection& db, Area area);

} // namespace zt::test
