#pragma once

#include "platform/report/component.h"

#include <QStringList>

/// Template files: JSON with styles and shared includes, described in docs/reports.md.
namespace zt::report {

/// An included file, like a picture, is looked for beside the file that names it and then in `folders`.
/// Raises zt::Error with the file and the place in it when the template is broken.
Design read_template(const QString& path, const QStringList& folders = {});

/// Writes a template that stands alone, a component to a line.
void write_template(const QString& path, const Design& design);

} // namespace zt::report
