#pragma once

#include <QByteArray>

// The ZIP files that the build puts inside the installers.
namespace zt {

/// The programs, scripts, templates, styles and pictures, as they lie in an installation folder.
QByteArray archivio_installazione();
/// What data/demo holds.
QByteArray archivio_demo();

} // namespace zt
