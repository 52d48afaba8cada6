#pragma once

#include <QDateTime>
#include <QString>

#include <compare>
#include <optional>

namespace zt {

/// A calendar day. `Date{}` is the empty date, 30/12/1899: it precedes every real date, shows as "" and is
/// stored as NULL. Adding a number adds days.
class Date {
public:
    constexpr Date() = default;
    /// Raises when there is no such day.
    Date(int year, int month, int day);
    /// An invalid `QDate` gives the empty date.
    explicit Date(QDate date);

    /// From a count of days since the empty date.
    static constexpr Date from_serial(int days) {
        Date date;
        date.serial_ = days;
        return date;
    }
    /// Reads "31/12/2026", "31/12/26" (also with "-" or "."), "31/12" (this year) and "2026-12-31".
    static std::optional<Date> parse(QStringView text);

    constexpr bool empty() const { return serial_ == 0; }
    constexpr int serial() const { return serial_; }
    int year() const { return qdate().year(); }
    int month() const { return qdate().month(); }
    int day() const { return qdate().day(); }
    /// 1 for Monday to 7 for Sunday.
    int day_of_week() const { return qdate().dayOfWeek(); }
    QDate qdate() const;

    /// A day that the target month lacks becomes its last.
    Date add_months(int months) const { return Date(qdate().addMonths(months)); }
    Date start_of_month() const { return *this - (day() - 1); }
    Date end_of_month() const { return *this + (qdate().daysInMonth() - day()); }

    /// "31/12/2026", or "" for the empty date.
    QString text() const;
    /// In a `QDate` format such as "yyyyMMdd", with Italian names; the empty date is written out.
    QString text(const QString& format) const;
    /// "2026-12-31"; the empty date is "1899-12-30".
    QString iso() const;

    constexpr Date operator+(int days) const { return from_serial(serial_ + days); }
    constexpr Date operator-(int days) const { return from_serial(serial_ - days); }
    constexpr int operator-(Date other) const { return serial_ - other.serial_; }
    constexpr auto operator<=>(const Date&) const = default;

private:
    int serial_ = 0;
};

/// A moment on the wall clock, to the second. A time of day alone is a moment of the empty date.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(Date date, int hour = 0, int minute = 0, int second = 0)
        : seconds_(date.serial() * day_length + hour * 3600LL + minute * 60LL + second) {}
    explicit DateTime(const QDateTime& moment);

    /// Reads a date as `Date::parse` does, a time "8:30" or "08:30:15", or both with a blank between.
    static std::optional<DateTime> parse(QStringView text);

    constexpr bool empty() const { return seconds_ == 0; }
    Date date() const;
    QTime time() const;
    QDateTime qdatetime() const { return {date().qdate(), time()}; }
    DateTime add_seconds(qint64 seconds) const;

    /// "31/12/2026 08:30:15"; "08:30:15" for a time alone; "" when empty.
    QString text() const;
    /// In a `QDateTime` format such as "yyyyMMdd_hhmmss", with Italian names.
    QString text(const QString& format) const;
    /// "2026-12-31 08:30:15", or "08:30:15" for a time alone.
    QString iso() const;

    /// The seconds from `other` to this moment.
    constexpr qint64 operator-(DateTime other) const { return seconds_ - other.seconds_; }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    static constexpr qint64 day_length = 86'400;
    qint64 seconds_ = 0;
};

/// The clock. Ask it, never Qt, so that tests can set it.
DateTime now();
Date today();

/// Stops the clock at a moment for as long as it lives.
class FixedClock {
public:
    explicit FixedClock(DateTime moment);
    explicit FixedClock(Date day) : FixedClock(DateTime(day, 12)) {}
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    ~FixedClock();

private:
    std::optional<DateTime> previous_;
};

} // namespace zt
