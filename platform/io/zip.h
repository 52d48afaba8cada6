#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

struct zip;

namespace zt::io {

/// A ZIP archive open for reading. A damaged archive or entry raises zt::Error.
class ZipArchive {
public:
    static ZipArchive from_file(const QString& path);
    /// The bytes are shared, not copied: QByteArray::fromRawData() suits an archive linked into the program.
    static ZipArchive from_memory(QByteArray bytes);

    /// The entries' names in archive order; those of folders end in "/".
    QStringList names() const;

    /// Names are matched without regard to case.
    bool contains(const QString& name) const;
    QByteArray read(const QString& name) const;

    /// Unpacks every entry, creating folders, replacing each file atomically and keeping the executable bit.
    /// An archive with a symbolic link or an entry whose path leaves `folder` is refused before anything is written.
    /// `on_entry` is called with the name of each file before it is written.
    void extract_to(const QString& folder, const std::function<void(const QString&)>& on_entry = {}) const;

private:
    ZipArchive(zip* handle, QByteArray bytes);

    QByteArray bytes_;
    std::unique_ptr<zip, void (*)(zip*)> handle_;
};

struct ZipEntry {
    QString name; ///< the path inside the archive, with "/"
    QByteArray content;
    bool executable = false;
};

/// Writes a new archive of deflated entries, atomically.
void write_zip(const QString& path, const std::vector<ZipEntry>& entries);

} // namespace zt::io
