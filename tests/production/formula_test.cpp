#include "production/formula.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

#include <cmath>
#include <locale>
#include <map>
#include <random>
#include <sstream>
#include <variant>

namespace zt::test {
namespace {

const QString sintassi = "Errore di sintassi";
const QString condizione = "Condizione non valida";
const QString divisione = "Divisione per zero";
const QString non_valida = "Operazione non valida per dati in floating point";
const QString overflow = "Overflow in un'operazione in floating point";

constexpr long double pi = 3.1415926535897932385L;

/// A value, or the message of the refusal.
using Esito = std::variant<long double, QString>;

Esito valuta(const QString& formula) {
    try {
        return static_cast<long double>(valuta_formula(formula));
    } catch (const Error& errore) {
        return errore.message();
    }
}

bool concordi(const Esito& a, const Esito& b) {
    if (a.index() != b.index())
        return false;
    if (const auto* messaggio = std::get_if<QString>(&a))
        return *messaggio == std::get<QString>(b);
    const long double x = std::get<long double>(a);
    const long double y = std::get<long double>(b);
    return std::fabs(x - y) <= 1e-12L * std::max(std::fabs(x), std::fabs(y));
}

std::string descrivi(const Esito& esito) {
    if (const auto* messaggio = std::get_if<QString>(&esito))
        return messaggio->toStdString();
    std::ostringstream testo;
    testo.precision(21);
    testo << std::get<long double>(esito);
    return testo.str();
}

struct Caso {
    const char* formula;
    Esito atteso;
};

TEST(Formula, WorkedCases) {
    const Caso casi[] = {
        // "^" ranks with "*" and "/", all grouping to the left; a leading sign applies to the whole first term.
        {"2+3*4", 14.0L},
        {"2*3^2", 36.0L},
        {"2^3^2", 64.0L},
        {"-2^2", -4.0L},
        {"8/2^2", 16.0L},
        {"sin (0)", 0.0L},
        {"1 2", 12.0L},
        // Numbers: a bare point, the exponent, "," as the separator, hexadecimal as signed 32 bits.
        {".5", 0.5L},
        {"-.5", -0.5L},
        {"5.", 5.0L},
        {"1.E2", 100.0L},
        {"2E-3*1000", 2.0L},
        {"1,5*2", 3.0L},
        // "," is the user's decimal separator, so it never parts two arguments.
        {"SIN(1,2)", std::sin(1.2L)},
        {"MAX(1,2)", sintassi},
        {"$FF", 255.0L},
        {"$ffffffff", -1.0L},
        {"$80000000", -2147483648.0L},
        {"$", sintassi},
        {"$123456789", sintassi},
        {"1.5.2", sintassi},
        // Parentheses, and what may follow an expression.
        {"", sintassi},
        {"(1+2", condizione},
        {"SIN(1", condizione},
        {"SIN((1)=2)", condizione},
        {")1+2(", sintassi},
        {"MAX(1;2)", sintassi},
        {"(2)=3", 2.0L},
        {"1/(2+)", sintassi},
        {"(1)2", sintassi},
        // A sign belongs to a number only; there are no variables and no implicit product.
        {"2*-3", -6.0L},
        {"2*-(3)", sintassi},
        {"(-PI)", sintassi},
        {"2PI", sintassi},
        {"PIE", sintassi},
        {"E", std::exp(1.0L)},
        {"L*2", sintassi},
        // Powers.
        {"0^0", 1.0L},
        {"0^0,5", 0.0L},
        {"(-2)^3", -8.0L},
        {"(-2)^-3", -0.125L},
        {"2^-1", 0.5L},
        {"2^0,5", std::sqrt(2.0L)},
        {"(-8)^(1/3)", non_valida},
        {"0^-1", divisione},
        // Division and the domains of the functions.
        {"1/0", divisione},
        {"0/0", divisione},
        {"SQRT(-1)", non_valida},
        {"LN(0)", non_valida},
        {"LOG(-1)", non_valida},
        {"CEIL(LOG(1000))", 3.0L},
        {"TRUNC(LOG(1000000))", 6.0L},
        {"EXP(100000)", non_valida},
        {"ARCSIN(2)", non_valida},
        {"CEIL(3E9)", non_valida},
        {"INT(1E19)", non_valida},
        // Rounding goes to the even integer; the other integral functions.
        {"INT(2.5)", 2.0L},
        {"INT(-2.7)", -3.0L},
        {"ROUND(3.5)", 4.0L},
        {"ROUND(-2.5)", -2.0L},
        {"TRUNC(-2.7)", -2.0L},
        {"FRAC(-1.5)", -0.5L},
        {"NOT(0)", -1.0L},
        {"NOT(5)", -6.0L},
        {"SIGN(0)", 0.0L},
        {"SIGN(-0.1)", -1.0L},
        {"CEIL(1.2)", 2.0L},
        {"CEIL(-1.2)", -1.0L},
        {"SQR(-3)+ABS(-2)", 11.0L},
        {"ARCSIN(1)", pi / 2},
        {"ARCSIN(-1)", -pi / 2},
        {"ARCSIN(0.5)", pi / 6},
        {"ARCCOS(1)", 0.0L},
        {"ARCCOS(-1)", pi},
        {"ARCCOS(0.5)", pi / 3},
        {"ARCTAN(1)*4", pi},
        {"TAN(PI/4)", 1.0L},
        // Overflow is an error, never an infinity; within the range of a double the long double carries it.
        {"1E4000*1E4000", overflow},
        {"1E308*1E308", overflow},
        {"1E308*100/1000", 1e307L},
        {"10^5000", overflow},
        {"10^-5000", 0.0L},
    };
    for (const auto& caso : casi)
        EXPECT_TRUE(concordi(valuta(caso.formula), caso.atteso))
            << caso.formula << " gives " << descrivi(valuta(caso.formula)) << ", not " << descrivi(caso.atteso);
}

TEST(Formula, AFaultInsideAFunctionIsOfTheFormulaAndOneOfTheArithmeticIsNot) {
    const std::pair<const char*, bool> casi[] = {
        {"EXP(100000)", true}, {"CEIL(3E9)", true},      {"INT(1E19)", true},   {"ARCSIN(2)", true},
        {"SQRT(-1)", true},    {"1E4000*1E4000", false}, {"(-8)^(1/3)", false}, {"0^-1", false},
    };
    for (const auto& [formula, della_formula] : casi) {
        try {
            valuta_formula(formula);
            ADD_FAILURE() << formula << " was taken";
        } catch (const ZTParserError&) {
            EXPECT_TRUE(della_formula) << formula;
        } catch (const Error&) {
            EXPECT_FALSE(della_formula) << formula;
        }
    }
}

TEST(Formula, TheOrdersVariablesGoInAsWholeNamesLongestFirstEachInParentheses) {
    struct Legame {
        const char* variabili;
        const char* formula;
        const char* legata;
        Esito valore;
    };
    const Legame casi[] = {
        {"L=1,2;H=0,8;", "L*H", "(1.2)*(0.8)", 0.96L},
        {"L=2;LL=3;", "LL*L", "(3)*(2)", 6.0L},
        {"L=2;", "LN(L)+L", "LN((2))+(2)", std::log(2.0L) + 2},
        {"L=-2;", "L^2", "(-2)^2", 4.0L},
        {" L = 2 ; senza uguale; L2=5;", "L2-L", "(5)-(2)", 3.0L},
        // Names are case-sensitive, the first assignment of a name holds, and text after the last ";" is not read.
        {"l=2;L=3;L=4;H=5", "L*H", "(3)*H", sintassi},
    };
    for (const auto& caso : casi) {
        const QString legata = lega_variabili(caso.formula, leggi_variabili_formula(caso.variabili));
        EXPECT_EQ(legata, caso.legata) << caso.variabili;
        EXPECT_TRUE(concordi(valuta(legata), caso.valore)) << caso.variabili << " gives " << descrivi(valuta(legata));
    }
}

TEST(Formula, AUserFunctionIsCalledByAnyCaseAndHidesTheBuiltInOne) {
    ZTMathParser::RegisterUserFunction("Doppio", [](long double x) { return 2 * x; });
    ZTMathParser::RegisterUserFunction("sin", [](long double x) { return x + 100; });
    EXPECT_EQ(valuta_formula("doppio(3)+SIN(0)"), 106);
    ZTMathParser::RegisterUserFunction("SIN", nullptr);
    ZTMathParser::UnregisterUserFunction("DOPPIO");
    EXPECT_EQ(valuta_formula("SIN(0)"), 0);
    EXPECT_TRUE(concordi(valuta("Doppio(3)"), sintassi));
    EXPECT_TRUE(concordi(valuta("DOPPIO(2)"), sintassi));
    try {
        ZTMathParser::RegisterUserFunction("2X", [](long double x) { return x; });
        ADD_FAILURE() << "a name beginning by a digit was taken";
    } catch (const ZTParserError& errore) {
        EXPECT_EQ(errore.message(), sintassi);
    }
}

/// The language read by another technique: the text is scanned once, numbers by pattern, and the operators wait on
/// stacks until what follows decides them. Whatever can be applied is applied as soon as it can, so that faults
/// come out in the order in which a left-to-right reading meets them.
class Riferimento {
public:
    static Esito valuta(const QString& formula) {
        try {
            Riferimento lettura(formula);
            const long double valore = lettura.leggi();
            if (std::fabs(valore) > std::numeric_limits<double>::max())
                throw overflow;
            return static_cast<long double>(static_cast<double>(valore));
        } catch (const QString& messaggio) {
            return messaggio;
        }
    }

private:
    struct Operatore {
        QChar segno;
        /// An open parenthesis, with the function that it belongs to, if any.
        bool parentesi = false;
        QString funzione;
    };

    explicit Riferimento(const QString& formula) {
        int saldo = 0;
        for (const QChar c : formula) {
            saldo += c == '(' ? 1 : c == ')' ? -1 : 0;
            if (c.unicode() > 32)
                testo += c.unicode() < 128 ? c.toUpper() : c;
        }
        if (saldo != 0)
            throw condizione;
        if (testo.startsWith('-') || testo.startsWith('+'))
            testo = "0" + testo;
    }

    QChar at(qsizetype i) const { return i < testo.size() ? testo[i] : QChar(); }
    /// The end, or what may follow a number or a constant.
    bool chiude_operando(qsizetype i) const { return at(i).isNull() || QString(")*+-/^").contains(at(i)); }

    long double leggi() {
        for (;;) {
            if (!operando())
                continue;
            for (;;) {
                while (!operatori.empty() && !operatori.back().parentesi &&
                       QString("*/^").contains(operatori.back().segno))
                    applica();
                const QChar c = at(i);
                if (c == '*' || c == '/' || c == '^' || c == '+' || c == '-') {
                    if (c == '+' || c == '-')
                        while (!operatori.empty() && !operatori.back().parentesi)
                            applica();
                    operatori.push_back({.segno = c});
                    ++i;
                    break;
                }
                while (!operatori.empty() && !operatori.back().parentesi)
                    applica();
                if (!c.isNull() && !QString("),<=>").contains(c))
                    throw sintassi;
                if (operatori.empty())
                    return valori.back();
                if (c != ')')
                    throw condizione;
                const QString funzione = operatori.back().funzione;
                operatori.pop_back();
                ++i;
                if (!funzione.isEmpty())
                    valori.back() = calcola(funzione, valori.back());
            }
        }
    }

    /// Reads what starts an operand. True when a whole operand was read; false after an opening parenthesis.
    bool operando() {
        const QStringView resto = QStringView(testo).mid(i);
        if (at(i) == '(') {
            operatori.push_back({.parentesi = true});
            ++i;
            return false;
        }
        if (const auto valore = numero()) {
            valori.push_back(*valore);
            return true;
        }
        for (const auto& [nome, valore] : {std::pair{QString("PI"), pi}, std::pair{QString("E"), std::exp(1.0L)}})
            if (resto.startsWith(nome) && chiude_operando(i + nome.size())) {
                valori.push_back(valore);
                i += nome.size();
                return true;
            }
        static const QRegularExpression chiamata("^([A-Z]+)\\(");
        const auto trovata = chiamata.match(resto);
        if (trovata.hasMatch() && funzioni().contains(trovata.captured(1))) {
            operatori.push_back({.parentesi = true, .funzione = trovata.captured(1)});
            i += trovata.capturedLength();
            return false;
        }
        throw sintassi;
    }

    std::optional<long double> numero() {
        const QStringView resto = QStringView(testo).mid(i);
        static const QRegularExpression esadecimale("^\\$([0-9A-F]{1,8})(?![0-9A-F])");
        if (const auto trovato = esadecimale.match(resto); trovato.hasMatch()) {
            if (!chiude_operando(i + trovato.capturedLength()))
                return std::nullopt;
            i += trovato.capturedLength();
            return static_cast<std::int32_t>(trovato.captured(1).toUInt(nullptr, 16));
        }
        static const QRegularExpression decimale("^[-+.,0-9](?:[0-9.,]|E[-+]?)*");
        const auto trovato = decimale.match(resto);
        if (!trovato.hasMatch() || !chiude_operando(i + trovato.capturedLength()))
            return std::nullopt;
        QString token = trovato.captured().replace(',', '.');
        if (token.startsWith('.'))
            token.prepend('0');
        if ((token.startsWith('-') || token.startsWith('+')) && token.mid(1).startsWith('.'))
            token.insert(1, '0');
        token.replace(".E", ".0E");
        if (!token.contains('E') && token.endsWith('.'))
            token += '0';
        static const QRegularExpression valido("^[-+]?[0-9]+(\\.[0-9]*)?(E[-+]?[0-9]+)?$");
        if (!valido.match(token).hasMatch())
            return std::nullopt;
        std::istringstream lettura(token.toStdString());
        lettura.imbue(std::locale::classic());
        long double valore = 0;
        lettura >> valore;
        if (lettura.fail() || !std::isfinite(valore))
            return std::nullopt;
        i += trovato.capturedLength();
        return valore;
    }

    void applica() {
        const QChar segno = operatori.back().segno;
        operatori.pop_back();
        const long double b = valori.back();
        valori.pop_back();
        long double& a = valori.back();
        long double r = 0;
        if (segno == '+') {
            r = a + b;
        } else if (segno == '-') {
            r = a - b;
        } else if (segno == '*') {
            r = a * b;
        } else if (segno == '/') {
            if (b == 0 || !std::isfinite(a / b))
                throw divisione;
            r = a / b;
        } else if (b == 0) {
            r = 1;
        } else if (a == 0 && b > 0) {
            r = 0;
        } else if (a == 0) {
            throw divisione;
        } else if (a < 0 && (std::trunc(b) != b || std::fabs(b) > 2147483647.0L)) {
            throw non_valida;
        } else {
            r = std::pow(a, b);
        }
        if (!std::isfinite(r))
            throw overflow;
        a = r;
    }

    using Funzione = std::function<long double(long double)>;

    static const std::map<QString, Funzione>& funzioni() {
        const auto intero = [](long double x, int bit) {
            if (x < -std::ldexp(1.0L, bit - 1) || x >= std::ldexp(1.0L, bit - 1))
                throw non_valida;
            return x;
        };
        static const std::map<QString, Funzione> tutte = {
            {"ARCTAN", [](long double x) { return std::atan(x); }},
            {"COS", [](long double x) { return std::cos(x); }},
            {"SIN", [](long double x) { return std::sin(x); }},
            {"TAN", [](long double x) { return std::tan(x); }},
            {"ABS", [](long double x) { return std::fabs(x); }},
            {"EXP", [](long double x) { return std::exp(x); }},
            {"LN", [](long double x) { return x > 0 ? std::log(x) : throw non_valida; }},
            {"LOG", [](long double x) { return x > 0 ? std::log10(x) : throw non_valida; }},
            {"SQRT", [](long double x) { return x >= 0 ? std::sqrt(x) : throw non_valida; }},
            {"SQR", [](long double x) { return x * x; }},
            {"INT", [=](long double x) { return intero(std::nearbyint(x), 64); }},
            {"ROUND", [=](long double x) { return intero(std::nearbyint(x), 64); }},
            {"FRAC",
             [](long double x) {
                 long double parte_intera = 0;
                 return std::modf(x, &parte_intera);
             }},
            {"TRUNC", [=](long double x) { return intero(std::trunc(x), 64); }},
            {"ARCSIN", [](long double x) { return std::fabs(x) <= 1 ? std::asin(x) : throw non_valida; }},
            {"ARCCOS", [](long double x) { return std::fabs(x) <= 1 ? std::acos(x) : throw non_valida; }},
            {"SIGN", [](long double x) { return static_cast<long double>((x > 0) - (x < 0)); }},
            {"NOT",
             [=](long double x) {
                 return static_cast<long double>(~static_cast<std::int64_t>(intero(std::trunc(x), 64)));
             }},
            {"CEIL", [=](long double x) { return intero(std::ceil(x), 32); }},
        };
        return tutte;
    }

    static long double calcola(const QString& funzione, long double x) {
        const long double valore = funzioni().at(funzione)(x);
        if (!std::isfinite(valore))
            throw non_valida;
        return valore;
    }

    QString testo;
    qsizetype i = 0;
    std::vector<long double> valori;
    std::vector<Operatore> operatori;
};

/// Formulas as users write them, with now and then a slip of the hand.
class Generatore {
public:
    explicit Generatore(unsigned seme) : caso(seme) {}

    QString formula() {
        QString testo = (tra(0, 9) == 0 ? "-" : "") + espressione(tra(1, 4), false);
        for (int sbagli = tra(0, 7) == 0 ? tra(1, 2) : 0; sbagli > 0; --sbagli) {
            const auto dove = tra(0, static_cast<int>(testo.size()));
            if (tra(0, 1) == 0 && !testo.isEmpty())
                testo.remove(std::min<qsizetype>(dove, testo.size() - 1), 1);
            else
                testo.insert(dove, QString(" x)(,;=$.E+-*")[tra(0, 12)]);
        }
        if (tra(0, 5) == 0)
            testo = testo.toLower();
        return testo;
    }

private:
    int tra(int da, int a) { return std::uniform_int_distribution<int>(da, a)(caso); }

    /// A `mite` expression has no power in it. The arguments of the functions that jump, wrap or end their domain
    /// are: a power computed by squaring and one computed at once may differ in the last bit, and FRAC, INT, SIN or
    /// ARCSIN of a value that large or that near the edge would turn that bit into any difference at all.
    QString espressione(int profondita, bool mite) {
        if (profondita == 0 || tra(0, 3) == 0)
            return foglia();
        switch (tra(0, 9)) {
        case 0:
        case 1: return "(" + espressione(profondita - 1, mite) + ")";
        case 2:
        case 3: {
            static const QStringList lisce = {"ARCTAN", "ABS", "EXP", "LN", "LOG", "SQRT", "SQR"};
            static const QStringList nomi = {"ARCTAN", "COS",    "SIN",  "TAN", "ABS",  "EXP",   "LN",
                                             "LOG",    "SQRT",   "SQR",  "INT", "FRAC", "TRUNC", "ROUND",
                                             "ARCSIN", "ARCCOS", "SIGN", "NOT", "CEIL"};
            const QString& nome = nomi[tra(0, static_cast<int>(nomi.size()) - 1)];
            return nome + "(" + espressione(profondita - 1, mite || !lisce.contains(nome)) + ")";
        }
        default:
            return espressione(profondita - 1, mite) + QString(mite ? "+-*/*/" : "+-*/^*/")[tra(0, mite ? 5 : 6)] +
                   (tra(0, 4) == 0 ? " " : "") + espressione(profondita - 1, mite);
        }
    }

    QString foglia() {
        switch (tra(0, 11)) {
        case 0: return "0";
        case 1: return QString::number(tra(1, 9)) + "." + QString::number(tra(0, 99));
        case 2: return QString::number(tra(0, 20)) + "," + QString::number(tra(0, 9));
        case 3: return "." + QString::number(tra(0, 999));
        case 4: return QString::number(tra(1, 50)) + ".";
        case 5: return QString::number(tra(1, 9)) + "E" + QString::number(tra(-3, 3));
        case 6: return "$" + QString::number(static_cast<unsigned>(caso()) >> tra(0, 31), 16).toUpper();
        case 7: return tra(0, 1) == 0 ? "PI" : "E";
        case 8: return "-" + QString::number(tra(1, 9));
        case 9: return QString::number(tra(0, 1)) + "." + QString::number(tra(0, 9));
        default: return QString::number(tra(1, 12));
        }
    }

    std::mt19937 caso;
};

TEST(Formula, AgreesWithAnIndependentReadingOnRandomFormulas) {
    Generatore generatore(20261229);
    std::map<QString, int> esiti;
    int disaccordi = 0;
    for (int n = 0; n < 10000; ++n) {
        const QString formula = generatore.formula();
        const Esito nostro = valuta(formula);
        const Esito altro = Riferimento::valuta(formula);
        ++esiti[std::holds_alternative<QString>(nostro) ? std::get<QString>(nostro) : QString("valore")];
        if (!concordi(nostro, altro) && ++disaccordi <= 20)
            ADD_FAILURE() << formula.toStdString() << ": " << descrivi(nostro) << " against " << descrivi(altro);
    }
    EXPECT_EQ(disaccordi, 0);
    // The run reaches every outcome, and mostly values.
    for (const QString& esito : {sintassi, condizione, divisione, non_valida, overflow})
        EXPECT_GT(esiti[esito], 10) << esito.toStdString();
    EXPECT_GT(esiti["valore"], 4000);
}

} // namespace
} // namespace zt::test
