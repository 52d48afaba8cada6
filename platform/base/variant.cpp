#include "platform/base/variant.h"

#include "platform/base/number.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace zt {
namespace {

template <class T>
int order(const T& left, const T& right) {
    return (right < left) - (left < right);
}

bool is_moment(const Variant& value) {
    return value.kind() == Variant::Kind::date || value.kind() == Variant::Kind::date_time;
}

bool reads_as_number(const Variant& value) {
    return value.is_numeric() || value.is_null() || parse_number(value.text());
}

} // namespace

Variant::Variant(List values) : value_(std::move(values)) {}
Variant::Variant(const Variant&) = default;
Variant::Variant(Variant&&) noexcept = default;
Variant::~Variant() = default;

// Both go through a copy, because the source may be an element of this very list.
Variant& Variant::operator=(const Variant& other) {
    return *this = Variant(other);
}

Variant& Variant::operator=(Variant&& other) noexcept {
    auto taken = std::move(other.value_);
    value_ = std::move(taken);
    return *this;
}

Variant::Kind Variant::kind() const {
    return static_cast<Kind>(value_.index());
}

bool Variant::is_blank() const {
    switch (kind()) {
    case Kind::text: return text().isEmpty();
    case Kind::blob: return blob().isEmpty();
    case Kind::list: return std::ranges::all_of(std::get<List>(value_), &Variant::is_blank);
    default: return number() == 0;
    }
}

QString Variant::text() const {
    switch (kind()) {
    case Kind::null: return {};
    case Kind::integer: return QString::number(std::get<qint64>(value_));
    case Kind::number: return number_text(std::get<double>(value_));
    case Kind::text: return std::get<QString>(value_);
    case Kind::date: return std::get<Date>(value_).text();
    case Kind::date_time: return std::get<DateTime>(value_).text();
    case Kind::blob: return QString::fromUtf8(std::get<QByteArray>(value_));
    case Kind::list: break;
    }
    QStringList texts;
    for (const Variant& element : std::get<List>(value_))
        texts << element.text();
    return texts.join(';');
}

double Variant::number() const {
    switch (kind()) {
    case Kind::null: return 0;
    case Kind::integer: return static_cast<double>(std::get<qint64>(value_));
    case Kind::number: return std::get<double>(value_);
    case Kind::date:
    case Kind::date_time: return static_cast<double>(date_time() - DateTime()) / 86'400;
    case Kind::list: return (*this)[0].number();
    default: return parse_number(text()).value_or(0);
    }
}

qint64 Variant::integer64() const {
    if (kind() == Kind::integer)
        return std::get<qint64>(value_);
    return static_cast<qint64>(std::clamp(round_half_away(number()), -9e18, 9e18));
}

int Variant::integer() const {
    using limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<qint64>(integer64(), limits::min(), limits::max()));
}

Date Variant::date() const {
    return date_time().date();
}

DateTime Variant::date_time() const {
    switch (kind()) {
    case Kind::null: return {};
    case Kind::integer:
    case Kind::number: return DateTime().add_seconds(Variant(std::clamp(number(), -6e5, 29e5) * 86'400).integer64());
    case Kind::date: return DateTime(std::get<Date>(value_));
    case Kind::date_time: return std::get<DateTime>(value_);
    case Kind::list: return (*this)[0].date_time();
    default: return DateTime::parse(text()).value_or(DateTime());
    }
}

QByteArray Variant::blob() const {
    return kind() == Kind::blob ? std::get<QByteArray>(value_) : text().toUtf8();
}

int Variant::size() const {
    if (is_list())
        return static_cast<int>(std::get<List>(value_).size());
    return is_null() ? 0 : 1;
}

const Variant& Variant::operator[](int index) const {
    static const Variant null;
    if (index < 0 || index >= size())
        return null;
    return is_list() ? std::get<List>(value_)[index] : *this;
}

Variant::List Variant::list() const {
    return is_list() ? std::get<List>(value_) : List(size(), *this);
}

int Variant::compare(const Variant& other) const {
    if (is_list() || other.is_list()) {
        for (int i = 0; i < std::max(size(), other.size()); ++i)
            if (const int result = (*this)[i].compare(other[i]))
                return result;
        return 0;
    }
    if (is_moment(*this) || is_moment(other))
        return order(date_time(), other.date_time());
    if ((is_numeric() || other.is_numeric()) && reads_as_number(*this) && reads_as_number(other))
        return order(number(), other.number());
    if (kind() == Kind::blob && other.kind() == Kind::blob)
        return blob().compare(other.blob());
    return text().compare(other.text());
}

} // namespace zt
