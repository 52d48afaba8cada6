#pragma once

#include "platform/io/files.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zt::io {

/// An INI file that people also edit by hand: saving keeps its comments, order, spacing, encoding and line ends.
/// Sections and keys ignore case; of two equal keys the first counts. Values are trimmed and never unescaped.
class IniFile {
public:
    /// Reads the file. A missing one is empty; an unreadable one raises zt::Error.
    explicit IniFile(const QString& path);

    const QString& path() const { return path_; }

    /// The value of a key, or `fallback` when the key is absent. A key that is present may be empty.
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    bool contains(const QString& section, const QString& key) const;
    QStringList keys(const QString& section) const;
    /// Whether no line holds a key: a missing or blank file, or one that is no INI file at all.
    bool empty() const;

    /// Changes a key where it stands, or adds it to the end of its section. Line breaks in the value become blanks.
    void set(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);

    /// Writes the file, atomically, if set() or remove() changed it.
    void save();

private:
    /// The lines of a section's body, as the half-open range [first, end).
    struct Body {
        qsizetype first;
        qsizetype end;
    };

    std::optional<Body> find_section(const QString& section) const;
    std::optional<qsizetype> find_key(const QString& section, const QString& key) const;

    QString path_;
    QStringList lines_;
    QString line_end_ = "\r\n";
    Encoding encoding_ = Encoding::windows_1252;
    bool changed_ = false;
};

} // namespace zt::io
