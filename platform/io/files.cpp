#include "platform/io/files.h"

#include "platform/base/error.h"
#include "platform/base/refusal.h"
#include "platform/io/paths.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <string_view>

namespace zt::io {
namespace {

/// Windows-1252 is Latin-1 except for these, the characters 0x80 to 0x9F.
constexpr std::u16string_view upper_block = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
constexpr char16_t upper_block_start = 0x80;
static_assert(upper_block.size() == 32);

bool in_upper_block(char16_t code) {
    return code >= upper_block_start && code < upper_block_start + upper_block.size();
}

char to_windows_1252(char16_t code) {
    if (code <= 0xFF && !in_upper_block(code))
        return static_cast<char>(code);
    const std::size_t index = upper_block.find(code);
    return index == std::u16string_view::npos ? '?' : static_cast<char>(upper_block_start + index);
}

[[noreturn]] void fail_to_write(const QFileDevice& file) {
    throw Refusal(QString("impossibile scrivere il file %1: %2\r\rcontrolla che la cartella si possa scrivere e "
                          "che il disco abbia spazio, poi ripeti")
                      .arg(file.fileName(), file.errorString()));
}

} // namespace

QByteArray encode(const QString& text, Encoding encoding) {
    if (encoding == Encoding::utf8)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text)
        if (!character.isLowSurrogate())
            bytes += to_windows_1252(character.unicode());
    return bytes;
}

QString decode(QByteArrayView bytes, Encoding encoding) {
    if (encoding == Encoding::utf8)
        return QString::fromUtf8(bytes);
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text)
        if (in_upper_block(character.unicode()))
            character = upper_block[character.unicode() - upper_block_start];
    return text;
}

Encoding detect_encoding(QByteArrayView bytes, Encoding fallback) {
    if (std::ranges::all_of(bytes, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return fallback;
    return bytes.isValidUtf8() ? Encoding::utf8 : Encoding::windows_1252;
}

QStringList split_lines(const QString& text) {
    static const QRegularExpression line_break("\r\n|\n|\r");
    QStringList lines = text.split(line_break);
    if (lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QString one_line(const QString& text) {
    static const QRegularExpression control("\r\n|[\\x{2028}\\x{2029}]|\\p{Cc}");
    return QString(text).replace(control, " ");
}

QString double_quoted(const QString& text) {
    return '"' + one_line(text).replace('"', "\"\"") + '"';
}

QByteArray read_file(const QString& path) {
    QFile file(resolve_path(path));
    QByteArray bytes;
    if (file.open(QFile::ReadOnly))
        bytes = file.readAll();
    if (file.error() != QFile::NoError)
        throw Error(QString("impossibile leggere il file %1: %2").arg(file.fileName(), file.errorString()));
    return bytes;
}

QString read_text(const QString& path) {
    const QByteArray bytes = read_file(path);
    QString text = decode(bytes, detect_encoding(bytes));
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return text;
}

QStringList read_lines(const QString& path) {
    return split_lines(read_text(path));
}

void write_file(const QString& path, QByteArrayView bytes) {
    const QString target = resolve_path(path);
    check_path_length(target);
    QSaveFile file(target);
    // commit() alone overlooks a failure to write out what is still buffered.
    if (!file.open(QFile::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush() ||
        !file.commit())
        fail_to_write(file);
}

void write_text(const QString& path, const QString& text, Encoding encoding) {
    write_file(path, encode(text, encoding));
}

void write_lines(const QString& path, const QStringList& lines, Encoding encoding) {
    static const QRegularExpression line_break("\r\n|[\r\n\\x{0085}\\x{2028}\\x{2029}]");
    QString text;
    for (const QString& line : lines)
        text += QString(line).replace(line_break, " ") + "\r\n";
    write_text(path, text, encoding);
}

void append_text(const QString& path, const QString& text, Encoding encoding) {
    const QString target = resolve_path(path);
    check_path_length(target);
    const QByteArray bytes = encode(text, encoding);
    QFile file(target);
    if (!file.open(QFile::Append) || file.write(bytes) != bytes.size() || !file.flush())
        fail_to_write(file);
}

} // namespace zt::io
