#pragma once

namespace zt::sql {

/// How many connections of the process are in a transaction now: what the test kit asks before a window may open.
int open_transactions();

} // namespace zt::sql
