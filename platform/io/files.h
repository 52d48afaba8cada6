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

/// Outside text as a piece of one line of a file that another program reads line by line: each control character
/// becomes a blank, and so does each line break (CR LF, LF, CR, and Unicode's line and paragraph separators).
QString one_line(const QString& text);

/// one_line() of the text between double quotes, its own double quotes doubled: `"80"" noce"` for `80" noce`.
QString double_quoted(const QString& text);

QByteArray read_file(const QString& path);

/// The file's text in the detected encoding, without a byte-order mark.
QString read_text(const QString& path);
QStringList read_lines(const QString& path);

/// Writes under a temporary name and renames, so that a reader sees the old file or the whole new one.
/// The folder must exist.
void write_file(const QString& path, QByteArrayView bytes);

/// As write_file(), with the line breaks left as they are.
void write_text(const QString& path, const QString& text, Encoding encoding = Encoding::windows_1252);

/// As write_file(), with CR LF after every line: the form of exchange files. A line break inside a line becomes a
/// blank, so that each line stays one; its other characters are the writer's (a tab, a form feed).
void write_lines(const QString& path, const QStringList& lines, Encoding encoding = Encoding::windows_1252);

/// Adds to the end of a file, which is created when missing.
void append_text(const QString& path, const QString& text, Encoding encoding = Encoding::windows_1252);

} // namespace zt::io
