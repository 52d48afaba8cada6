#include "platform/sql/row.h"

#include "platform/base/error.h"
#include "platform/base/number.h"

#include <charconv>
#include <cstring>

namespace zt::sql {
namespace {

// A packed row is the offset of each value, the offset of the end, then the bytes.
constexpr quint32 null_flag = 1U << 31;

template <class T>
T read_number(std::string_view bytes) {
    T value{};
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    return value;
}

int digits_at(std::string_view bytes, size_t start, size_t count) {
    return start < bytes.size() ? read_number<int>(bytes.substr(start, count)) : 0;
}

Date read_date(std::string_view bytes) {
    return Date(QDate(digits_at(bytes, 0, 4), digits_at(bytes, 5, 2), digits_at(bytes, 8, 2)));
}

/// `time` is "hh:mm:ss", where a duration may have more digits of hours.
DateTime read_moment(Date date, std::string_view time) {
    const size_t colon = std::min(time.find(':'), time.size());
    return DateTime(date, digits_at(time, 0, colon), digits_at(time, colon + 1, 2), digits_at(time, colon + 4, 2));
}

QString cut(QString text, int size) {
    if (size > 0 && text.size() > size)
        text.truncate(text[size - 1].isHighSurrogate() ? size - 1 : size);
    return text;
}

} // namespace

Variant Column::convert(const Variant& value) const {
    if (value.is_list())
        return convert(value[0]);
    if (value.is_null())
        return {};
    if (is_text())
        return cut(value.text(), kind == FieldKind::text ? size : 0);
    if (kind == FieldKind::blob)
        return value.blob();
    if (value.is_text()) {
        const QString text = value.text().trimmed();
        if (text.isEmpty())
            return {};
        if (is_numeric() ? !parse_number(text) : !DateTime::parse(text))
            throw Error("il valore \"" + text + "\" non è valido per il campo " + name);
    }
    switch (kind) {
    case FieldKind::integer: return value.integer64();
    case FieldKind::number: return value.number();
    case FieldKind::date: return value.date().empty() ? Variant() : value.date();
    case FieldKind::time: return DateTime().add_seconds(value.date_time() - DateTime(value.date()));
    default: return value.date_time().empty() ? Variant() : value.date_time();
    }
}

Variant Column::decode(std::string_view bytes) const {
    if (!bytes.data())
        return {};
    const auto length = static_cast<qsizetype>(bytes.size());
    switch (kind) {
    case FieldKind::text:
    case FieldKind::memo: return QString::fromUtf8(bytes.data(), length);
    case FieldKind::integer: return read_number<qint64>(bytes);
    case FieldKind::number: return read_number<double>(bytes);
    case FieldKind::date: return read_date(bytes);
    case FieldKind::date_time: return read_moment(read_date(bytes), bytes.substr(std::min<size_t>(11, length)));
    case FieldKind::time: return read_moment(Date(), bytes);
    case FieldKind::blob: break;
    }
    return QByteArray(bytes.data(), length);
}

QByteArray Column::encode(const Variant& value) const {
    switch (kind) {
    case FieldKind::number: return plain_number_text(value.number()).toLatin1();
    case FieldKind::date: return value.date().iso().toLatin1();
    case FieldKind::date_time: return value.date_time().text("yyyy-MM-dd hh:mm:ss").toLatin1();
    case FieldKind::time: return value.date_time().iso().toLatin1();
    default: return value.blob();
    }
}

PackedRow::PackedRow(std::span<const std::string_view> values) {
    size_t offset = (values.size() + 1) * sizeof(quint32);
    size_t total = offset;
    for (const auto value : values)
        total += value.size();
    words_ = std::make_unique_for_overwrite<quint32[]>(total / sizeof(quint32) + 1);
    quint32* word = words_.get();
    for (const auto value : values) {
        *word++ = static_cast<quint32>(offset) | (value.data() ? 0 : null_flag);
        offset += value.copy(reinterpret_cast<char*>(words_.get()) + offset, value.size());
    }
    *word = static_cast<quint32>(offset);
}

PackedRow::PackedRow(const std::vector<Column>& columns, const Variant::List& values) {
    std::vector<QByteArray> encoded(columns.size());
    std::vector<std::string_view> views(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        if (values[i].is_null())
            continue;
        encoded[i] = columns[i].encode(values[i]);
        views[i] = {encoded[i].constData(), static_cast<size_t>(encoded[i].size())};
    }
    *this = PackedRow(views);
}

std::string_view PackedRow::operator[](int column) const {
    const quint32 start = words_[column];
    if (start & null_flag)
        return {};
    return {reinterpret_cast<const char*>(words_.get()) + start, (words_[column + 1] & ~null_flag) - start};
}

} // namespace zt::sql
