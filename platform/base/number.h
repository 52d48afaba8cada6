#pragma once

#include <QString>

#include <optional>

namespace zt {

/// Rounds half away from zero as exact decimal arithmetic would: 1.005 gives 1.01 and 1359.57 / 2 gives 679.79.
/// Negative `decimals` round to tens, hundreds... Never gives -0. Raises on infinity and NaN.
double round_half_away(double value, int decimals = 0);

/// `dividend / divisor`. Raises "divisione per zero", where a bare division would give infinity.
double divide(double dividend, double divisor);

/// "1234,5": up to 15 significant digits, no thousands separator, no exponent.
QString number_text(double value);
/// "1234,50": exactly `decimals` decimals, no thousands separator.
QString number_text(double value, int decimals);
/// "1234.5": as SQL and other programs read it. Raises on infinity and NaN.
QString plain_number_text(double value);

/// Formats by a display format of up to three sections, "positive;negative;zero", such as ",0.00;-,0.00;#".
/// In a section "0" is a digit always shown, "#" a digit shown when significant, "." the decimal mark, and a ","
/// anywhere groups thousands; other characters, and quoted text, stand for themselves. The result is Italian
/// ("1.234,50"). A value that rounds to zero takes the zero section. An empty format gives `number_text`.
QString format_number(double value, QStringView format);

/// Reads "1.234,56" and "1234,56", ignoring blanks around it. With no comma, a single dot is the decimal mark
/// ("7.35"). Anything else, the empty text too, gives nothing.
std::optional<double> parse_number(QStringView text);

} // namespace zt
