#pragma once

#include <QDirIterator>

namespace zt::test {

/// The files below a folder that match a pattern, relative to it and in name order.
inline QStringList files_below(const QString& folder, const QString& pattern = "*") {
    QStringList files;
    for (QDirIterator found(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories); found.hasNext();)
        files += found.next().mid(folder.size() + 1);
    files.sort();
    return files;
}

/// Copies the SQL scripts below one folder to the same places below another.
inline void copy_scripts(const QString& from, const QString& to) {
    for (const QString& file : files_below(from, "*.sql")) {
        const QString copy = to + '/' + file;
        QDir().mkpath(QFileInfo(copy).path());
        QFile::remove(copy);
        QFile::copy(from + '/' + file, copy);
    }
}

} // namespace zt::test
