#pragma once

#include "platform/sql/dataset.h"

namespace zt::sql {

/// Turns a condition into a test on the rows of `dataset`. Raises when it is malformed or names no field of it.
///
/// The notation is SQL's: and, or, not, parentheses; = <> != < <= > >=; [not] like, in, between; is [not] null;
/// + - * /; lower(), upper(), trim(); 'texts' as `quote` writes them, numbers with a dot, dates as 'ISO' or Italian
/// texts. A field is `name`, "name", [name], name or table.name. Values compare as `Variant` does; like ignores case.
std::function<bool(const Record&)> compile_filter(const QString& condition, const Dataset& dataset);

} // namespace zt::sql
