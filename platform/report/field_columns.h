#pragma once

#include "platform/report/component.h"

namespace zt::sql {
class Dataset;
}

namespace zt::report {

/// Gives an empty detail band that has `all_fields` a column for each field, as many as fit across the page, and puts
/// their captions at the foot of the page header.
void add_field_columns(Design& design, const sql::Dataset& rows);

} // namespace zt::report
