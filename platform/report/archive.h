#pragma once

#include "platform/report/document.h"

/// Print archives (.RAF): the laid-out pages as JSON, to be shown or printed again without the data.
/// Failures raise zt::Error.
namespace zt::report {

void write_archive(const QString& path, const Document& document);
Document read_archive(const QString& path);

} // namespace zt::report
