#pragma once

#include <QString>

namespace zt {

/// The program that maintains a movement's source document, by the header's `documento_origine`; empty for a source
/// that no program opens (another movement, a shop sale, an unknown kind).
QString programma_documento_origine(const QString& documento_origine);

} // namespace zt
