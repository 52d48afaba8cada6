#pragma once

#include "platform/base/date.h"

#include <QByteArray>
#include <QString>

#include <concepts>
#include <variant>
#include <vector>

namespace zt {

/// A value whose kind is known only at run time: a field, a parameter, a key passed to a program.
/// A key of several parts is a list: `Variant::List{"A", 5}`.
///
/// Conversions are loose and never raise: null, and a text that does not convert, read as "", 0 and the empty
/// date. To refuse a bad text use `parse_number` or `Date::parse`.
class Variant {
public:
    using List = std::vector<Variant>;
    enum class Kind { null, integer, number, text, date, date_time, blob, list };

    Variant() = default;
    template <std::integral T>
    Variant(T value) : value_(static_cast<qint64>(value)) {}
    Variant(double value) : value_(value) {}
    Variant(QString value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(QString::fromUtf8(value)) {}
    Variant(Date value) : value_(value) {}
    Variant(DateTime value) : value_(value) {}
    Variant(QByteArray blob) : value_(std::move(blob)) {}
    Variant(List values);

    // Out of line, which saves every file that includes this one from compiling them.
    Variant(const Variant&);
    Variant(Variant&&) noexcept;
    Variant& operator=(const Variant&);
    Variant& operator=(Variant&&) noexcept;
    ~Variant();

    Kind kind() const;
    bool is_null() const { return kind() == Kind::null; }
    bool is_text() const { return kind() == Kind::text; }
    bool is_numeric() const { return kind() == Kind::integer || kind() == Kind::number; }
    bool is_list() const { return kind() == Kind::list; }
    /// Null, "", 0, the empty date, or a list of nothing else.
    bool is_blank() const;

    /// Numbers and dates in Italian; a list as its elements joined by ";".
    QString text() const;
    double number() const;
    /// Rounded half away from zero.
    int integer() const;
    qint64 integer64() const;
    Date date() const;
    DateTime date_time() const;
    QByteArray blob() const;

    /// A single value counts as a list of one and null as a list of none, so keys are read alike whatever their
    /// length. An element past the end is null. Reading a list as a number or date reads its first element.
    int size() const;
    const Variant& operator[](int index) const;
    List list() const;

    /// Negative, 0 or positive. Compares as dates if either is a date, else as numbers if either is a number and
    /// the other converts, else as texts, with regard to case; lists element by element. Null equals "" and 0.
    int compare(const Variant& other) const;
    bool operator==(const Variant& other) const { return compare(other) == 0; }

private:
    std::variant<std::monostate, qint64, double, QString, Date, DateTime, QByteArray, List> value_;
};

} // namespace zt
