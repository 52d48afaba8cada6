#pragma once

#include "platform/grid/arrangement.h"

namespace zt::sql {
class Dataset;
}

namespace zt::grid {

/// Writes the visible columns and all rows of a dataset sorted in the arrangement's row order, with every group
/// expanded and the summaries. `format` is "xls", "xlsx", "html", "xml" or "txt" (docs/lookup.md).
/// Failures raise zt::Error.
void export_rows(const sql::Dataset& dataset, const Arrangement& arrangement, const QString& path,
                 const QString& format);

} // namespace zt::grid
