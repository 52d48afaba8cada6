#pragma once

#include <QString>

/// Rounding, and numbers as text.
namespace zt {

/// Half away from zero, as exact decimal arithmetic would.
double arrotonda(int decimali, double valore);
/// The same to the amount decimals of the company currency.
double arrotonda_importo(double valore);
/// Away from zero: 1.201 gives 1.21 at two decimals, and 1.2 stays.
double arrotonda_superiore(int decimali, double valore);

/// The display format ",0.00;-,0.00;0.00" for 0 to 6 decimals (see `format_number`); empty for other counts.
QString formato_numero(int decimali);
/// The same with zero shown blank: ",0.00;-,0.00;#".
QString formato_numero_vuoto(int decimali);

/// "1234.50": exactly that many decimals (0 to 6) after a point; empty for other counts.
QString puntino(double numero, int decimali);

/// The value with its decimals but no separator, filled with zeros: "001250" for (6, 2, 12.5), "-01250" for -12.5.
/// Like the next two, it never cuts a number that is too long.
QString numero_con_zeri(int lunghezza, int decimali, double valore);
QString intero_con_zeri(qint64 valore, int lunghezza);
QString numero_con_carattere(qint64 numero, int lunghezza, QChar riempimento);

/// Whether the text is not empty and made only of digits and "+-,.".
bool controllo_numerico(const QString& testo);

} // namespace zt
