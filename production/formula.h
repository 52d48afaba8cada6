#pragma once

#include "platform/base/error.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zt {

/// The formulas of the bills of materials: a component's quantity coefficient written over measures that only the
/// production order knows (`dsb.formula` over the values in `opt.formula`).
///
/// The language: numbers (decimal, with "." or "," as separator and an optional exponent "E"; "$" and 1 to 8
/// hexadecimal digits for a signed 32-bit integer), the constants E and PI, the functions ARCTAN COS SIN TAN ABS EXP
/// LN LOG SQRT SQR INT FRAC TRUNC ROUND ARCSIN ARCCOS SIGN NOT CEIL of one argument each, parentheses, "+" and "-",
/// and "*", "/" and "^", which all three rank alike and group to the left (2*3^2 is 36). Blanks are dropped and
/// letters read upper case. The value is that of the leading expression: text after "=", "<", ">" or "," that ends
/// it is not read, so (2)=3 is 2. INT and ROUND round ties to the even integer.

/// A fault of the formula itself: its text is one of "Errore di sintassi", "Condizione non valida", "Divisione per
/// zero" and "Operazione non valida per dati in floating point".
class ZTParserError : public Error {
public:
    using Error::Error;
};

/// The evaluator. Arithmetic is done in `long double`; no infinity or NaN ever comes out of it: an overflow of "+",
/// "-", "*" or "^" raises an `Error` "Overflow in un'operazione in floating point", a power with no real value one
/// "Operazione non valida per dati in floating point", and 0 to a negative power one "Divisione per zero". A fault
/// while a built-in function computes its value (EXP of too large a value, CEIL past 32 bits) is a `ZTParserError`
/// "Operazione non valida per dati in floating point".
class ZTMathParser {
public:
    using TUserFunction = long double (*)(long double);

    /// The value of `formula`; raises `ZTParserError`, or `Error` for an arithmetic fault outside the functions.
    long double Execute(const QString& formula);

    /// Adds a function of one argument, or replaces the one of that name, for every evaluator of the program; a
    /// null `proc` removes it. Names are compared without regard to case, and a user function hides a built-in one
    /// of the same name. A name must begin with a letter or "_", else "Errore di sintassi".
    static void RegisterUserFunction(const QString& name, TUserFunction proc);
    static void UnregisterUserFunction(const QString& name);

private:
    long double espressione();
    long double termine();
    long double fattore();
    bool numero(long double& valore);
    bool costante(long double& valore);
    bool funzione_utente(long double& valore);
    bool funzione(long double& valore);
    long double argomento();
    QChar corrente() const { return testo_[pos_]; }
    bool segue_operando(qsizetype dopo) const;

    QString testo_; ///< normalised, ended by a NUL
    qsizetype pos_ = 0;
};

/// The values of a production order's variables (`opt.formula`, "L=1,2;H=0,8;"), in the order of assignment. Each
/// assignment ends by ";" (text after the last is not read); name and value are trimmed, and "," in a value reads
/// as ".". An assignment without "=" has an empty name.
struct variabili_formula {
    QStringList nomi;
    QStringList valori;
};

variabili_formula leggi_variabili_formula(const QString& formula_ordine);

/// `espressione` with each variable put in by its value: whole names only, case-sensitive, the longest name first
/// where several match at one place, each value in parentheses (L=-2 makes L^2 read (-2)^2). Names inside longer
/// ones (L in LL or LN) and text already put in are left alone.
QString lega_variabili(const QString& espressione, const variabili_formula& variabili);

/// The value of a formula, for a quantity: raises `ZTParserError` or `Error` with the evaluator's message, and
/// "Overflow in un'operazione in floating point" for a value out of the range of a double.
double valuta_formula(const QString& espressione);

} // namespace zt
