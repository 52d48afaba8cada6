#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// Whole files, read and written at once. Failures, a full disk included, raise zt::Error.
namespace zt::io {

enum class Encoding { windows_1252, utf8 };

/// Characters that Windows-1252 lacks become "?".
QByteArray encode(const QString& text, Encoding encoding);
QString decode(QByteArrayView bytes, Encoding encoding);

/// UTF-8 when the bytes are valid UTF-8, else Windows-1252. Plain ASCII counts as `fallback`.
Encoding detect_encoding(QByteArrayView bytes, Encoding fallback = Encoding::windows_1252);

/// Splits at CR LF, LF or CR. A final line break adds no empty line.
QStringList split_lines(const QString& text);

QByteArray read_file(const QString& path);

/// The file's text in the detected encoding, without a byte-order mark.
QString read_text(const QString& path);
QStringList read_lines(const QString& path);

/// Writes under a temporary name and renames, so that a reader sees the old file or the whole new one.
/// The folder must exist.
void write_file(const QString& path, QByteArrayView bytes);

/// As write_file(), with the line breaks left as they are.
void write_text(const QString& path, const QString& text, Encoding encoding = Encoding::windows_1252);

/// As write_file(), with CR LF after every line: the form of exchange files.
void write_lines(const QString& path, const QStringList& lines, Encoding encoding = Encoding::windows_1252);

/// Adds to the end of a file, which is created when missing.
void append_text(const QString& path, const QString& text, Encoding encoding = Encoding::windows_1252);

} // namespace zt::io
