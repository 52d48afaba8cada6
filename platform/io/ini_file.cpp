#include "platform/io/ini_file.h"

#include "platform/io/paths.h"

#include <algorithm>

namespace zt::io {
namespace {

bool same_name(const QString& a, const QString& b) {
    return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

std::optional<QString> section_of(const QString& line) {
    const QString text = line.trimmed();
    const qsizetype end = text.indexOf(']');
    if (!text.startsWith('[') || end < 0)
        return std::nullopt;
    return text.mid(1, end - 1).trimmed();
}

std::optional<QString> key_of(const QString& line) {
    const QString text = line.trimmed();
    const qsizetype equals = text.indexOf('=');
    if (equals < 1 || text.startsWith(';') || text.startsWith('#'))
        return std::nullopt;
    return text.left(equals).trimmed();
}

} // namespace

IniFile::IniFile(const QString& path) : path_(resolve_path(path)) {
    if (!file_exists(path_))
        return;
    const QByteArray bytes = read_file(path_);
    encoding_ = detect_encoding(bytes);
    if (bytes.contains('\n') && !bytes.contains('\r'))
        line_end_ = "\n";
    lines_ = read_lines(path_);
}

std::optional<IniFile::Body> IniFile::find_section(const QString& section) const {
    for (qsizetype header = 0; header < lines_.size(); ++header) {
        const auto name = section_of(lines_[header]);
        if (!name || !same_name(*name, section))
            continue;
        qsizetype end = header + 1;
        while (end < lines_.size() && !section_of(lines_[end]))
            ++end;
        return Body{header + 1, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> IniFile::find_key(const QString& section, const QString& key) const {
    const Body body = find_section(section).value_or(Body{0, 0});
    for (qsizetype line = body.first; line < body.end; ++line)
        if (const auto name = key_of(lines_[line]); name && same_name(*name, key))
            return line;
    return std::nullopt;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    const auto line = find_key(section, key);
    return line ? lines_[*line].section('=', 1).trimmed() : fallback;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    return find_key(section, key).has_value();
}

QStringList IniFile::keys(const QString& section) const {
    const Body body = find_section(section).value_or(Body{0, 0});
    QStringList names;
    for (qsizetype line = body.first; line < body.end; ++line)
        if (const auto name = key_of(lines_[line]))
            names << *name;
    return names;
}

bool IniFile::empty() const {
    return std::none_of(lines_.begin(), lines_.end(), [](const QString& line) { return key_of(line).has_value(); });
}

void IniFile::set(const QString& section, const QString& key, const QString& value) {
    const QString text = split_lines(value).join(' ');
    if (const auto line = find_key(section, key)) {
        if (this->value(section, key) == text)
            return;
        lines_[*line] = lines_[*line].section('=', 0, 0) + '=' + text;
    } else if (const auto body = find_section(section)) {
        qsizetype position = body->end;
        while (position > body->first && !key_of(lines_[position - 1]))
            --position;
        lines_.insert(position, key + '=' + text);
    } else {
        if (!lines_.isEmpty() && !lines_.back().trimmed().isEmpty())
            lines_ << QString();
        lines_ << '[' + section + ']' << key + '=' + text;
    }
    changed_ = true;
}

void IniFile::remove(const QString& section, const QString& key) {
    while (const auto line = find_key(section, key)) {
        lines_.removeAt(*line);
        changed_ = true;
    }
}

void IniFile::save() {
    if (!changed_)
        return;
    const QString text = lines_.join(line_end_) + line_end_;
    if (decode(encode(text, encoding_), encoding_) != text)
        encoding_ = Encoding::utf8;
    write_text(path_, text, encoding_);
    changed_ = false;
}

} // namespace zt::io
