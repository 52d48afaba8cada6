#pragma once

#include <QString>

namespace zt {

/// A scanned code in the case that the company's `case_barcode` asks for.
QString con_case_barcode(const QString& codice);

} // namespace zt
