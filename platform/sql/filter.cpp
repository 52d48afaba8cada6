#include "platform/sql/filter.h"

#include "platform/base/error.h"

#include <QRegularExpression>

namespace zt::sql {
namespace {

using Expression = std::function<Variant(const Record&)>;

bool holds(const Variant& value) {
    return !value.is_blank();
}

bool is_like(QStringView text, QStringView pattern) {
    qsizetype at = 0;
    qsizetype next = 0;
    // Where to take up again when what follows the last "%" does not match.
    qsizetype retry_at = 0;
    qsizetype retry_next = -1;
    while (at < text.size()) {
        const bool escaped = next + 1 < pattern.size() && pattern[next] == '\\';
        const QChar wanted = next < pattern.size() ? pattern[next + escaped] : QChar();
        if (wanted == '%' && !escaped) {
            retry_next = ++next;
            retry_at = at;
        } else if ((wanted == '_' && !escaped) || wanted.toLower() == text[at].toLower()) {
            ++at;
            next += 1 + escaped;
        } else if (retry_next >= 0) {
            at = ++retry_at;
            next = retry_next;
        } else {
            return false;
        }
    }
    return next >= pattern.size() || pattern.sliced(next).count('%') == pattern.size() - next;
}

QString unquote(QStringView literal) {
    QString text;
    for (qsizetype at = 1; at < literal.size() - 1; ++at) {
        // As on the server, "\%" and "\_" keep their backslash for LIKE.
        const bool escape = literal[at] == '\\' && literal[at + 1] != '%' && literal[at + 1] != '_';
        if (escape || literal[at] == '\'')
            ++at;
        text += literal[at];
    }
    return text;
}

/// Recursive descent, from the loosest operator to the tightest.
class Parser {
public:
    Parser(const QString& condition, const Dataset& dataset) : condition_(condition), dataset_(dataset) {
        static const QRegularExpression token(
            R"('(?:[^'\\]|\\.|'')*+'|"[^"]*"|`[^`]*`|\[[^\]]*\]|[\w.]+|<>|!=|<=|>=|\S)",
            QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::DotMatchesEverythingOption);
        for (const auto& match : token.globalMatch(condition))
            tokens_ << match.captured();
    }

    Expression parse() {
        Expression whole = disjunction();
        if (!tokens_.isEmpty())
            fail();
        return whole;
    }

private:
    [[noreturn]] void fail() const { throw Error("il filtro non è valido: " + condition_); }

    bool accept(const char* word) {
        if (tokens_.isEmpty() || tokens_.first().compare(word, Qt::CaseInsensitive) != 0)
            return false;
        tokens_.removeFirst();
        return true;
    }

    void expect(const char* word) {
        if (!accept(word))
            fail();
    }

    static Expression negated(Expression operand, bool negate) {
        if (!negate)
            return operand;
        return [=](const Record& row) { return !holds(operand(row)); };
    }

    Expression disjunction() {
        Expression left = conjunction();
        while (accept("or"))
            left = [left, right = conjunction()](const Record& row) { return holds(left(row)) || holds(right(row)); };
        return left;
    }

    Expression conjunction() {
        Expression left = negation();
        while (accept("and"))
            left = [left, right = negation()](const Record& row) { return holds(left(row)) && holds(right(row)); };
        return left;
    }

    Expression negation() { return accept("not") ? negated(negation(), true) : comparison(); }

    Expression comparison() {
        struct Operator {
            const char* sign;
            bool less, equal, greater;
        };
        static constexpr Operator operators[] = {
            {"=", false, true, false}, {"<>", true, false, true}, {"!=", true, false, true}, {"<", true, false, false},
            {"<=", true, true, false}, {">", false, false, true}, {">=", false, true, true}};
        Expression left = sum();
        for (const Operator& op : operators)
            if (accept(op.sign))
                return [left, op, right = sum()](const Record& row) {
                    const int order = left(row).compare(right(row));
                    return order < 0 ? op.less : order > 0 ? op.greater : op.equal;
                };
        if (accept("is")) {
            const bool negate = accept("not");
            expect("null");
            return negated([left](const Record& row) { return left(row).is_null(); }, negate);
        }
        const bool negate = accept("not");
        if (const Expression test = membership(left))
            return negated(test, negate);
        if (negate)
            fail();
        return left;
    }

    Expression membership(const Expression& left) {
        if (accept("like"))
            return
                [left, pattern = sum()](const Record& row) { return is_like(left(row).text(), pattern(row).text()); };
        if (accept("between")) {
            const Expression low = sum();
            expect("and");
            return [left, low, high = sum()](const Record& row) {
                return left(row).compare(low(row)) >= 0 && left(row).compare(high(row)) <= 0;
            };
        }
        if (!accept("in"))
            return {};
        expect("(");
        std::vector<Expression> items{sum()};
        while (accept(","))
            items.push_back(sum());
        expect(")");
        return [left, items](const Record& row) {
            return std::ranges::any_of(items, [&](const Expression& item) { return left(row) == item(row); });
        };
    }

    Expression sum() {
        Expression left = product();
        for (int sign; (sign = accept("+") ? 1 : accept("-") ? -1 : 0) != 0;)
            left = [=, right = product()](const Record& row) {
                return left(row).number() + sign * right(row).number();
            };
        return left;
    }

    Expression product() {
        Expression left = primary();
        for (bool times; (times = accept("*")) || accept("/");)
            left = [=, right = primary()](const Record& row) -> Variant {
                const double operand = right(row).number();
                if (times)
                    return left(row).number() * operand;
                return operand == 0 ? Variant() : left(row).number() / operand;
            };
        return left;
    }

    Expression primary() {
        if (accept("(")) {
            Expression inner = disjunction();
            expect(")");
            return inner;
        }
        if (accept("-"))
            return [operand = primary()](const Record& row) { return -operand(row).number(); };
        if (accept("null"))
            return constant({});
        if (tokens_.isEmpty())
            fail();
        const QString token = tokens_.takeFirst();
        if (token.size() > 1 && token[0] == '\'')
            return constant(unquote(token));
        bool numeric = false;
        if (const double number = token.toDouble(&numeric); numeric && token[0].isDigit())
            return constant(number);
        return !tokens_.isEmpty() && tokens_.first() == "(" ? function(token.toLower()) : field(token);
    }

    static Expression constant(const Variant& value) {
        return [value](const Record&) { return value; };
    }

    Expression function(const QString& name) {
        const Expression argument = primary();
        if (name == "lower")
            return [argument](const Record& row) { return argument(row).text().toLower(); };
        if (name == "upper")
            return [argument](const Record& row) { return argument(row).text().toUpper(); };
        if (name == "trim")
            return [argument](const Record& row) { return argument(row).text().trimmed(); };
        fail();
    }

    Expression field(const QString& token) const {
        const bool quoted = token.size() > 1 && QStringView(u"\"`[").contains(token[0]);
        const int column = dataset_.column_index(quoted ? token.sliced(1).chopped(1) : token.section('.', -1));
        return [column](const Record& row) { return row.field(column).value(); };
    }

    QString condition_;
    const Dataset& dataset_;
    QStringList tokens_;
};

} // namespace

std::function<bool(const Record&)> compile_filter(const QString& condition, const Dataset& dataset) {
    return [expression = Parser(condition, dataset).parse()](const Record& row) { return holds(expression(row)); };
}

} // namespace zt::sql
