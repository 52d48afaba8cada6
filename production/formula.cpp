#include "production/formula.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace zt {

namespace {

const char* const errore_sintassi = "Errore di sintassi";
const char* const condizione_non_valida = "Condizione non valida";
const char* const divisione_per_zero = "Divisione per zero";
const char* const operazione_non_valida = "Operazione non valida per dati in floating point";
const char* const overflow = "Overflow in un'operazione in floating point";

constexpr long double pi = 3.1415926535897932385L;
constexpr long double numero_e = 2.7182818284590452354L;
constexpr QChar fine_testo{u'\0'};

[[noreturn]] void rifiuta(const char* testo) {
    throw ZTParserError(QString::fromUtf8(testo));
}

[[noreturn]] void errore_aritmetico(const char* testo) {
    throw Error(QString::fromUtf8(testo));
}

/// The result of "+", "-", "*" or "^": its operands are finite, so anything else is an overflow.
long double finito(long double valore) {
    if (!std::isfinite(valore))
        errore_aritmetico(overflow);
    return valore;
}

long double dividi(long double dividendo, long double divisore) {
    if (divisore == 0)
        rifiuta(divisione_per_zero);
    const long double quoziente = dividendo / divisore;
    if (!std::isfinite(quoziente))
        rifiuta(divisione_per_zero);
    return quoziente;
}

long double potenza(long double base, long double esponente) {
    if (esponente == 0)
        return 1;
    if (base == 0 && esponente > 0)
        return 0;
    if (std::trunc(esponente) == esponente && std::fabs(esponente) <= 2147483647.0L) {
        if (base == 0)
            errore_aritmetico(divisione_per_zero);
        auto n = static_cast<std::uint32_t>(std::fabs(esponente));
        long double risultato = 1;
        long double fattore = base;
        for (;;) {
            if ((n & 1U) != 0)
                risultato *= fattore;
            n >>= 1U;
            if (n == 0 || !std::isfinite(risultato))
                break;
            fattore *= fattore;
        }
        if (esponente > 0)
            return finito(risultato);
        // The inverse of a power out of range is below the smallest value, and that of one below it out of range.
        if (!std::isfinite(risultato))
            return 0;
        if (risultato == 0)
            errore_aritmetico(overflow);
        return finito(1 / risultato);
    }
    if (base < 0)
        errore_aritmetico(operazione_non_valida);
    if (base == 0)
        errore_aritmetico(divisione_per_zero);
    // exp(esponente * ln(base)), without the error that the product carries into the exponential.
    return finito(std::pow(base, esponente));
}

/// Ties go to the even integer, whatever rounding mode the processor is in.
long double arrotonda_pari(long double x) {
    const long double sotto = std::floor(x);
    const long double resto = x - sotto;
    if (resto > 0.5L)
        return sotto + 1;
    if (resto < 0.5L)
        return sotto;
    return std::fmod(sotto, 2.0L) == 0 ? sotto : sotto + 1;
}

/// An integral value that fits a signed integer of `bit` bits, else the fault of its conversion.
long double intero(long double x, int bit) {
    const long double limite = std::ldexp(1.0L, bit - 1);
    if (!(x >= -limite && x < limite))
        rifiuta(operazione_non_valida);
    return x;
}

/// The arc tangent form of the inverse sine, defined on -1 to 1.
long double arco(long double x) {
    if (std::fabs(x) > 1)
        rifiuta(operazione_non_valida);
    return std::atan(x / std::sqrt(1 - x * x));
}

enum class funzione_interna {
    arctan,
    cos,
    sin,
    tan,
    abs,
    exp,
    ln,
    log,
    sqrt,
    sqr,
    int_,
    frac,
    trunc,
    round,
    arcsin,
    arccos,
    sign,
    not_,
    ceil
};

struct nome_funzione {
    QStringView nome;
    funzione_interna funzione;
};

/// In the order they are tried.
constexpr nome_funzione funzioni_interne[] = {
    {u"ARCTAN", funzione_interna::arctan}, {u"COS", funzione_interna::cos},     {u"SIN", funzione_interna::sin},
    {u"TAN", funzione_interna::tan},       {u"ABS", funzione_interna::abs},     {u"EXP", funzione_interna::exp},
    {u"LN", funzione_interna::ln},         {u"LOG", funzione_interna::log},     {u"SQRT", funzione_interna::sqrt},
    {u"SQR", funzione_interna::sqr},       {u"INT", funzione_interna::int_},    {u"FRAC", funzione_interna::frac},
    {u"TRUNC", funzione_interna::trunc},   {u"ROUND", funzione_interna::round}, {u"ARCSIN", funzione_interna::arcsin},
    {u"ARCCOS", funzione_interna::arccos}, {u"SIGN", funzione_interna::sign},   {u"NOT", funzione_interna::not_},
    {u"CEIL", funzione_interna::ceil},
};

long double calcola(funzione_interna funzione, long double x) {
    switch (funzione) {
    case funzione_interna::arctan: return std::atan(x);
    case funzione_interna::cos: return std::cos(x);
    case funzione_interna::sin: return std::sin(x);
    case funzione_interna::tan: {
        const long double coseno = std::cos(x);
        if (coseno == 0)
            rifiuta(divisione_per_zero);
        return std::sin(x) / coseno;
    }
    case funzione_interna::abs: return std::fabs(x);
    case funzione_interna::exp: return std::exp(x);
    case funzione_interna::ln:
    case funzione_interna::log:
        if (x <= 0)
            rifiuta(operazione_non_valida);
        // ln x / ln 10 is whole at the powers of ten, where the library's log10 of a long double is not always:
        // 1000 gives a hair above 3, and CEIL of it 4.
        return funzione == funzione_interna::ln ? std::log(x) : std::log(x) / std::log(10.0L);
    case funzione_interna::sqrt:
        if (x < 0)
            rifiuta(operazione_non_valida);
        return std::sqrt(x);
    case funzione_interna::sqr: return x * x;
    case funzione_interna::int_:
    case funzione_interna::round: return intero(arrotonda_pari(x), 64);
    case funzione_interna::frac: return x - std::trunc(x);
    case funzione_interna::trunc: return intero(std::trunc(x), 64);
    case funzione_interna::arcsin:
        if (x == 1 || x == -1)
            return x * pi / 2;
        return arco(x);
    case funzione_interna::arccos:
        if (x == 1)
            return 0;
        if (x == -1)
            return pi;
        return pi / 2 - arco(x);
    case funzione_interna::sign: return x > 0 ? 1 : x < 0 ? -1 : 0;
    case funzione_interna::not_: return static_cast<long double>(~static_cast<std::int64_t>(intero(std::trunc(x), 64)));
    case funzione_interna::ceil: return intero(std::ceil(x), 32);
    }
    return 0;
}

/// Whether the text is a decimal number: an optional sign, digits with at most one ".", and an optional exponent.
bool decimale_valido(const std::string& testo) {
    std::size_t i = 0;
    if (i < testo.size() && (testo[i] == '+' || testo[i] == '-'))
        ++i;
    bool cifre = false;
    while (i < testo.size() && std::isdigit(static_cast<unsigned char>(testo[i])) != 0) {
        cifre = true;
        ++i;
    }
    if (i < testo.size() && testo[i] == '.') {
        ++i;
        while (i < testo.size() && std::isdigit(static_cast<unsigned char>(testo[i])) != 0) {
            cifre = true;
            ++i;
        }
    }
    if (!cifre)
        return false;
    if (i < testo.size() && testo[i] == 'E') {
        ++i;
        if (i < testo.size() && (testo[i] == '+' || testo[i] == '-'))
            ++i;
        const std::size_t esponente = i;
        while (i < testo.size() && std::isdigit(static_cast<unsigned char>(testo[i])) != 0)
            ++i;
        if (i == esponente)
            return false;
    }
    return i == testo.size();
}

bool cifra_esadecimale(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

bool cifra(QChar c) {
    return c >= u'0' && c <= u'9';
}

struct senza_maiuscole {
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};

/// The user functions of the whole program, sorted by name. Only the interface thread uses it.
std::map<QString, ZTMathParser::TUserFunction, senza_maiuscole>& funzioni_utente() {
    static std::map<QString, ZTMathParser::TUserFunction, senza_maiuscole> registro;
    return registro;
}

bool carattere_di_nome(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

long double ZTMathParser::Execute(const QString& formula) {
    testo_.clear();
    testo_.reserve(formula.size() + 2);
    int saldo = 0;
    for (const QChar c : formula) {
        if (c == u'(')
            ++saldo;
        else if (c == u')')
            --saldo;
        if (c.unicode() <= 32)
            continue;
        testo_ += c >= u'a' && c <= u'z' ? QChar(c.unicode() - u'a' + u'A') : c;
    }
    if (saldo != 0)
        rifiuta(condizione_non_valida);
    if (testo_.startsWith(u'+') || testo_.startsWith(u'-'))
        testo_.prepend(u'0');
    testo_ += fine_testo;
    pos_ = 0;
    return espressione();
}

long double ZTMathParser::espressione() {
    long double valore = termine();
    for (;;) {
        if (corrente() == u'+') {
            ++pos_;
            valore = finito(valore + termine());
        } else if (corrente() == u'-') {
            ++pos_;
            valore = finito(valore - termine());
        } else {
            break;
        }
    }
    const QChar c = corrente();
    if (c != fine_testo && c != u')' && c != u',' && c != u'<' && c != u'=' && c != u'>')
        rifiuta(errore_sintassi);
    return valore;
}

long double ZTMathParser::termine() {
    long double valore = fattore();
    for (;;) {
        const QChar c = corrente();
        if (c != u'*' && c != u'/' && c != u'^')
            return valore;
        ++pos_;
        const long double destro = fattore();
        if (c == u'*')
            valore = finito(valore * destro);
        else if (c == u'/')
            valore = dividi(valore, destro);
        else
            valore = potenza(valore, destro);
    }
}

long double ZTMathParser::fattore() {
    if (corrente() == u'(') {
        ++pos_;
        const long double valore = espressione();
        if (corrente() != u')')
            rifiuta(condizione_non_valida);
        ++pos_;
        return valore;
    }
    long double valore = 0;
    if (numero(valore) || costante(valore) || funzione_utente(valore) || funzione(valore))
        return valore;
    rifiuta(errore_sintassi);
}

bool ZTMathParser::segue_operando(qsizetype dopo) const {
    const QChar c = testo_[dopo];
    return c == fine_testo || c == u')' || c == u'*' || c == u'+' || c == u'-' || c == u'/' || c == u'^';
}

bool ZTMathParser::numero(long double& valore) {
    qsizetype p = pos_;
    if (testo_[p] == u'$') {
        ++p;
        while (cifra_esadecimale(testo_[p]))
            ++p;
        const qsizetype cifre = p - pos_ - 1;
        if (cifre < 1 || cifre > 8 || !segue_operando(p))
            return false;
        const auto bit = testo_.mid(pos_ + 1, cifre).toUInt(nullptr, 16);
        valore = static_cast<std::int32_t>(bit);
        pos_ = p;
        return true;
    }

    // The token as the standard conversion reads it: "." for the separator, and the digits a bare "." implies.
    std::string token;
    const auto separatore = [](QChar c) { return c == u'.' || c == u','; };
    if (testo_[p] == u'+' || testo_[p] == u'-') {
        token += static_cast<char>(testo_[p].unicode());
        ++p;
        if (separatore(testo_[p]))
            token += '0';
    } else if (separatore(testo_[p])) {
        token += '0';
    } else if (!cifra(testo_[p])) {
        return false;
    }
    bool esponente = false;
    for (;; ++p) {
        const QChar c = testo_[p];
        if (cifra(c)) {
            token += static_cast<char>(c.unicode());
        } else if (separatore(c)) {
            token += '.';
        } else if (c == u'E') {
            if (!token.empty() && token.back() == '.')
                token += '0';
            token += 'E';
            esponente = true;
            if (testo_[p + 1] == u'+' || testo_[p + 1] == u'-') {
                ++p;
                token += static_cast<char>(testo_[p].unicode());
            }
        } else {
            break;
        }
    }
    if (!esponente && token.back() == '.')
        token += '0';
    if (!segue_operando(p) || !decimale_valido(token))
        return false;
    const char* inizio = token.data() + (token.front() == '+' ? 1 : 0);
    long double letto = 0;
    const auto [fine, esito] = std::from_chars(inizio, token.data() + token.size(), letto);
    if (esito != std::errc{} || fine != token.data() + token.size())
        return false;
    valore = letto;
    pos_ = p;
    return true;
}

bool ZTMathParser::costante(long double& valore) {
    const QStringView resto = QStringView(testo_).mid(pos_);
    if (resto.startsWith(u"PI") && segue_operando(pos_ + 2)) {
        valore = pi;
        pos_ += 2;
        return true;
    }
    if (resto.startsWith(u'E') && segue_operando(pos_ + 1)) {
        valore = numero_e;
        pos_ += 1;
        return true;
    }
    return false;
}

bool ZTMathParser::funzione_utente(long double& valore) {
    const QStringView resto = QStringView(testo_).mid(pos_);
    for (const auto& [nome, proc] : funzioni_utente()) {
        if (resto.size() > nome.size() && resto.startsWith(nome, Qt::CaseInsensitive) && resto[nome.size()] == u'(') {
            pos_ += nome.size();
            valore = proc(argomento());
            if (!std::isfinite(valore))
                errore_aritmetico(operazione_non_valida);
            return true;
        }
    }
    return false;
}

bool ZTMathParser::funzione(long double& valore) {
    const QStringView resto = QStringView(testo_).mid(pos_);
    for (const auto& [nome, interna] : funzioni_interne) {
        if (resto.size() > nome.size() && resto.startsWith(nome) && resto[nome.size()] == u'(') {
            pos_ += nome.size();
            // The argument's own faults keep their text; those of the function are a fault of the formula.
            const long double x = argomento();
            valore = calcola(interna, x);
            if (!std::isfinite(valore))
                rifiuta(operazione_non_valida);
            return true;
        }
    }
    return false;
}

long double ZTMathParser::argomento() {
    ++pos_;
    const long double valore = espressione();
    if (corrente() != u')')
        rifiuta(condizione_non_valida);
    ++pos_;
    return valore;
}

void ZTMathParser::RegisterUserFunction(const QString& name, TUserFunction proc) {
    const QChar iniziale = name.isEmpty() ? QChar() : name.front();
    if (!((iniziale >= u'A' && iniziale <= u'Z') || (iniziale >= u'a' && iniziale <= u'z') || iniziale == u'_'))
        rifiuta(errore_sintassi);
    if (proc == nullptr) {
        UnregisterUserFunction(name);
        return;
    }
    funzioni_utente().insert_or_assign(name, proc);
}

void ZTMathParser::UnregisterUserFunction(const QString& name) {
    funzioni_utente().erase(name);
}

variabili_formula leggi_variabili_formula(const QString& formula_ordine) {
    variabili_formula variabili;
    qsizetype inizio = 0;
    for (qsizetype fine = formula_ordine.indexOf(u';'); fine >= 0; fine = formula_ordine.indexOf(u';', inizio)) {
        const QString assegnazione = formula_ordine.mid(inizio, fine - inizio).trimmed().replace(u',', u'.');
        const qsizetype uguale = assegnazione.indexOf(u'=');
        variabili.nomi << (uguale < 0 ? QString() : assegnazione.left(uguale).trimmed());
        variabili.valori << (uguale < 0 ? assegnazione : assegnazione.mid(uguale + 1).trimmed());
        inizio = fine + 1;
    }
    return variabili;
}

QString lega_variabili(const QString& espressione, const variabili_formula& variabili) {
    // The longest first; between names of one length the first assigned, as a later assignment of it has no effect.
    std::vector<qsizetype> ordine;
    for (qsizetype i = 0; i < variabili.nomi.size() && i < variabili.valori.size(); ++i)
        if (!variabili.nomi[i].isEmpty())
            ordine.push_back(i);
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](qsizetype a, qsizetype b) { return variabili.nomi[a].size() > variabili.nomi[b].size(); });

    QString legata;
    legata.reserve(espressione.size() * 2);
    qsizetype i = 0;
    while (i < espressione.size()) {
        bool sostituita = false;
        if (i == 0 || !carattere_di_nome(espressione[i - 1])) {
            const QStringView resto = QStringView(espressione).mid(i);
            for (const qsizetype v : ordine) {
                const QString& nome = variabili.nomi[v];
                if (resto.startsWith(nome) && (resto.size() == nome.size() || !carattere_di_nome(resto[nome.size()]))) {
                    legata += u'(' + variabili.valori[v] + u')';
                    i += nome.size();
                    sostituita = true;
                    break;
                }
            }
        }
        if (!sostituita)
            legata += espressione[i++];
    }
    return legata;
}

double valuta_formula(const QString& espressione) {
    ZTMathParser parser;
    const long double valore = parser.Execute(espressione);
    if (std::fabs(valore) > DBL_MAX)
        errore_aritmetico(overflow);
    return static_cast<double>(valore);
}

} // namespace zt
