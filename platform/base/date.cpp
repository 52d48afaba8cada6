#include "platform/base/date.h"

#include "platform/base/error.h"

#include <QLocale>
#include <QRegularExpression>

#include <utility>

namespace zt {
namespace {

constexpr qint64 julian_day_of_empty_date = 2'415'019;

std::optional<DateTime> fixed_moment;

QLocale italian() {
    return {QLocale::Italian, QLocale::Italy};
}

/// A year of two digits lies within fifty years of the present.
int full_year(const QString& digits) {
    const int this_year = today().year();
    if (digits.isEmpty())
        return this_year;
    if (digits.size() > 2)
        return digits.toInt();
    const int earliest = this_year - 50;
    return earliest + (digits.toInt() - earliest % 100 + 100) % 100;
}

std::optional<Date> if_valid(QDate date) {
    return date.isValid() ? std::optional(Date(date)) : std::nullopt;
}

} // namespace

Date::Date(int year, int month, int day) : Date(QDate(year, month, day)) {
    if (!QDate::isValid(year, month, day))
        throw Error(QString("la data %1/%2/%3 non è valida").arg(day).arg(month).arg(year));
}

Date::Date(QDate date)
    : serial_(date.isValid() ? static_cast<int>(date.toJulianDay() - julian_day_of_empty_date) : 0) {}

std::optional<Date> Date::parse(QStringView text) {
    static const QRegularExpression iso_form(R"(^(\d{4})-(\d\d?)-(\d\d?)$)");
    static const QRegularExpression italian_form(R"(^(\d\d?)[/.-](\d\d?)(?:[/.-](\d{4}|\d\d?))?$)");
    const QString trimmed = text.trimmed().toString();
    if (const auto parts = iso_form.match(trimmed); parts.hasMatch())
        return if_valid({parts.captured(1).toInt(), parts.captured(2).toInt(), parts.captured(3).toInt()});
    if (const auto parts = italian_form.match(trimmed); parts.hasMatch())
        return if_valid({full_year(parts.captured(3)), parts.captured(2).toInt(), parts.captured(1).toInt()});
    return {};
}

QDate Date::qdate() const {
    return QDate::fromJulianDay(serial_ + julian_day_of_empty_date);
}

QString Date::text() const {
    return empty() ? QString() : QString::asprintf("%02d/%02d/%04d", day(), month(), year());
}

QString Date::text(const QString& format) const {
    return italian().toString(qdate(), format);
}

QString Date::iso() const {
    return qdate().toString(Qt::ISODate);
}

DateTime::DateTime(const QDateTime& moment)
    : DateTime(Date(moment.date()), 0, 0, moment.time().msecsSinceStartOfDay() / 1000) {}

std::optional<DateTime> DateTime::parse(QStringView text) {
    static const QRegularExpression with_time(R"(^(?:(\S+?)[ T]+)?(\d\d?):(\d\d?)(?::(\d\d?)(?:\.\d+)?)?$)");
    const auto parts = with_time.match(text.trimmed().toString());
    if (!parts.hasMatch()) {
        const auto date = Date::parse(text);
        return date ? std::optional(DateTime(*date)) : std::nullopt;
    }
    const auto date = parts.captured(1).isEmpty() ? Date() : Date::parse(parts.captured(1));
    const QTime time(parts.captured(2).toInt(), parts.captured(3).toInt(), parts.captured(4).toInt());
    if (!date || !time.isValid())
        return {};
    return DateTime(*date, time.hour(), time.minute(), time.second());
}

Date DateTime::date() const {
    return Date::from_serial(static_cast<int>((seconds_ < 0 ? seconds_ - day_length + 1 : seconds_) / day_length));
}

QTime DateTime::time() const {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(*this - DateTime(date())) * 1000);
}

DateTime DateTime::add_seconds(qint64 seconds) const {
    DateTime later = *this;
    later.seconds_ += seconds;
    return later;
}

QString DateTime::text() const {
    return empty() ? QString() : (date().text() + ' ' + time().toString(Qt::ISODate)).trimmed();
}

QString DateTime::text(const QString& format) const {
    return italian().toString(QDateTime(date().qdate(), time(), Qt::UTC), format);
}

QString DateTime::iso() const {
    return (date().empty() ? QString() : date().iso() + ' ') + time().toString(Qt::ISODate);
}

DateTime now() {
    return fixed_moment ? *fixed_moment : DateTime(QDateTime::currentDateTime());
}

Date today() {
    return now().date();
}

FixedClock::FixedClock(DateTime moment) : previous_(std::exchange(fixed_moment, moment)) {}

FixedClock::~FixedClock() {
    fixed_moment = previous_;
}

} // namespace zt
