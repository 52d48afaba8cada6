#pragma once

#include "platform/report/component.h"

#include <optional>

namespace zt::report {

/// The bars of `text`, scaled to fill `size`; a matrix code stays square. Nothing when the symbology cannot carry the
/// text, as with a wrong EAN check digit.
std::optional<QList<QRectF>> encode_barcode(Symbology symbology, const QString& text, QSizeF size);

} // namespace zt::report
