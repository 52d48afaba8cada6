#include "platform/base/number.h"

#include "platform/base/error.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace zt {
namespace {

void require_finite(double value) {
    if (!std::isfinite(value))
        throw Error("il risultato del calcolo non è un numero valido");
}

/// One section of a display format.
struct Pattern {
    QString prefix;
    QString suffix;
    int whole_digits = 0;
    int min_decimals = 0;
    int max_decimals = 0;
    bool grouped = false;
    bool has_digits = false;
};

void add_digit(Pattern& pattern, QChar digit, bool after_mark) {
    pattern.has_digits = true;
    if (after_mark) {
        ++pattern.max_decimals;
        if (digit == '0')
            pattern.min_decimals = pattern.max_decimals;
    } else if (digit == '0' || pattern.whole_digits > 0) {
        ++pattern.whole_digits;
    }
}

Pattern read_pattern(QStringView section) {
    Pattern pattern;
    QChar quote;
    bool after_mark = false;
    for (const QChar c : section) {
        QString& literal = pattern.has_digits ? pattern.suffix : pattern.prefix;
        if (!quote.isNull() && c != quote)
            literal += c;
        else if (c == '"' || c == '\'')
            quote = quote.isNull() ? c : QChar();
        else if (c == '0' || c == '#')
            add_digit(pattern, c, after_mark);
        else if (c == ',')
            pattern.grouped = true;
        else if (c == '.')
            after_mark = true;
        else
            literal += c;
    }
    return pattern;
}

QString apply(const Pattern& pattern, double magnitude) {
    if (!pattern.has_digits)
        return pattern.prefix;
    const QString digits = number_text(magnitude, pattern.max_decimals);
    QString whole = digits.section(',', 0, 0);
    QString decimals = digits.section(',', 1);
    while (decimals.size() > pattern.min_decimals && decimals.endsWith('0'))
        decimals.chop(1);
    whole = (whole == "0" ? QString() : whole).rightJustified(pattern.whole_digits, '0');
    if (pattern.grouped)
        for (auto at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, '.');
    return pattern.prefix + whole + (decimals.isEmpty() ? "" : ",") + decimals + pattern.suffix;
}

} // namespace

double round_half_away(double value, int decimals) {
    require_finite(value);
    const double scale = std::pow(10.0, std::abs(decimals));
    const double scaled = decimals < 0 ? std::abs(value) / scale : std::abs(value) * scale;
    if (scaled >= 1e15)
        return value;
    // A half that binary arithmetic left a hair short still counts as a half. The constant covers what subtracting
    // larger amounts leaves behind, the other term the last bits of a large value.
    const double slack = 1e-8 + std::min(scaled * 2e-15, 0.01);
    const double units = std::floor(scaled + 0.5 + slack);
    return units == 0 ? 0 : std::copysign(decimals < 0 ? units * scale : units / scale, value);
}

double divide(double dividend, double divisor) {
    if (divisor == 0)
        throw Error("divisione per zero");
    return dividend / divisor;
}

QString plain_number_text(double value) {
    require_finite(value);
    if (value == 0)
        return "0";
    const QString text = QString::number(value, 'g', 15);
    return text.contains('e') ? QString::number(text.toDouble(), 'f', QLocale::FloatingPointShortest) : text;
}

QString number_text(double value) {
    return plain_number_text(value).replace('.', ',');
}

QString number_text(double value, int decimals) {
    return QString::number(round_half_away(value, decimals), 'f', std::max(decimals, 0)).replace('.', ',');
}

QString format_number(double value, QStringView format) {
    const auto sections = format.split(';');
    if (sections[0].isEmpty())
        return number_text(value);
    const auto has_section = [&](int index) { return index < sections.size() && !sections[index].isEmpty(); };
    const Pattern pattern = read_pattern(sections[value < 0 && has_section(1) ? 1 : 0]);
    if (round_half_away(value, pattern.max_decimals) == 0)
        return apply(read_pattern(sections[has_section(2) ? 2 : 0]), 0);
    return (value < 0 && !has_section(1) ? "-" : "") + apply(pattern, std::abs(value));
}

std::optional<double> parse_number(QStringView text) {
    static const QRegularExpression plain(R"(^[+-]?(\d+[.,]?\d*|[.,]\d+)$)");
    static const QRegularExpression grouped(R"(^[+-]?\d{1,3}(\.\d{3})+(,\d*)?$)");
    QString digits = text.trimmed().toString();
    if (!plain.match(digits).hasMatch()) {
        if (!grouped.match(digits).hasMatch())
            return {};
        digits.remove('.');
    }
    bool valid = false;
    const double value = digits.replace(',', '.').toDouble(&valid);
    return valid ? std::optional(value) : std::nullopt;
}

} // namespace zt
