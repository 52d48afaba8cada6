#pragma once

#include "platform/base/date.h"

namespace zt {

/// Reads "010224" and "01022024" besides what `Date::parse` does.
std::optional<Date> leggi_data_digitata(const QString& testo);

} // namespace zt
