#pragma once

#include "platform/report/component.h"

#include <functional>

namespace zt::sql {
class Dataset;
}

namespace zt::report {

/// Gives an empty detail band that has `all_fields` a column for each field, as many as fit across the page, and puts
/// their captions at the foot of the page header: `caption` of the field's name, or the name with blanks for "_".
void add_field_columns(Design& design, const sql::Dataset& rows,
                       const std::function<QString(const QString&)>& caption = {});

} // namespace zt::report
