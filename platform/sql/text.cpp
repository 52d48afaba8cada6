#include "platform/sql/text.h"

#include "platform/base/number.h"

#include <QRegularExpression>

namespace zt::sql {
namespace {

bool is_name_character(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

bool is_quote(QChar c) {
    return c == '\'' || c == '"' || c == '`';
}

qsizetype end_of_quotes(QStringView text, qsizetype start) {
    const QChar quote = text[start];
    for (auto at = start + 1; at < text.size(); ++at) {
        if (text[at] == quote)
            return at + 1;
        if (text[at] == '\\' && quote != '`')
            ++at;
    }
    return text.size();
}

qsizetype end_of(QStringView text, qsizetype start, QStringView closer) {
    const auto at = text.indexOf(closer, start);
    return at < 0 ? text.size() : at + closer.size();
}

/// Where the quoted text or comment that starts at `at` ends; `at` itself when none starts there.
qsizetype skip_inert(QStringView text, qsizetype at, QChar delimiter = ';') {
    const QChar c = text[at];
    const auto ahead = [&](int offset) { return at + offset < text.size() ? text[at + offset] : QChar(' '); };
    if (is_quote(c))
        return end_of_quotes(text, at);
    if ((c == '#' && c != delimiter) || (c == '-' && ahead(1) == '-' && ahead(2).isSpace()))
        return end_of(text, at, u"\n");
    if (c == '/' && ahead(1) == '*')
        return end_of(text, at + 2, u"*/");
    return at;
}

/// Calls `visit(start, name)` for each ":name".
template <class Visit>
void for_each_parameter(QStringView text, Visit visit) {
    for (qsizetype at = 0; at < text.size();) {
        auto end = skip_inert(text, at);
        if (end == at) {
            ++end;
            // The label of a routine's block, "name:begin", is no parameter.
            if (text[at] == ':' && (at == 0 || !is_name_character(text[at - 1]))) {
                while (end < text.size() && is_name_character(text[end]))
                    ++end;
                if (end > at + 1)
                    visit(at, text.sliced(at + 1, end - at - 1).toString().toLower());
            }
        }
        at = end;
    }
}

QString quote_text(QString text) {
    return '\'' + text.replace('\\', R"(\\)").replace('\'', "''").replace(QChar(0), R"(\0)") + '\'';
}

} // namespace

QString quote(const Variant& value) {
    switch (value.kind()) {
    case Variant::Kind::null: return "NULL";
    case Variant::Kind::integer: return value.text();
    case Variant::Kind::number: return plain_number_text(value.number());
    case Variant::Kind::text: return quote_text(value.text());
    case Variant::Kind::date: return value.is_blank() ? "NULL" : '\'' + value.date().iso() + '\'';
    case Variant::Kind::date_time: return value.is_blank() ? "NULL" : '\'' + value.date_time().iso() + '\'';
    case Variant::Kind::blob: return "x'" + QString::fromLatin1(value.blob().toHex()) + '\'';
    case Variant::Kind::list: break;
    }
    QStringList literals;
    for (const Variant& element : value.list())
        literals << quote(element);
    return literals.isEmpty() ? "NULL" : literals.join(", ");
}

QString quote_name(const QString& name) {
    return '`' + QString(name).replace('`', "``").replace('.', "`.`") + '`';
}

QString escape_like(const QString& text) {
    return QString(text).replace('\\', R"(\\)").replace('%', R"(\%)").replace('_', R"(\_)");
}

QString mask(const QString& statement, bool parentheses) {
    QString masked(statement.size(), ' ');
    int depth = 0;
    for (qsizetype at = 0; at < statement.size();) {
        const QChar c = statement[at];
        const auto end = skip_inert(statement, at);
        if (parentheses && c == ')' && depth > 0)
            --depth;
        if (depth == 0 && (end == at || is_quote(c)))
            masked[at] = c;
        if (depth == 0 && is_quote(c) && statement[end - 1] == c)
            masked[end - 1] = c;
        if (parentheses && c == '(')
            ++depth;
        at = std::max(end, at + 1);
    }
    return masked;
}

qsizetype find_keyword(const QString& statement, const QString& keyword) {
    const QString masked = mask(statement, true);
    const QStringList words = keyword.split(' ', Qt::SkipEmptyParts);
    const auto continues_name = [&](qsizetype at) {
        return at >= 0 && at < masked.size() &&
               (is_name_character(masked[at]) || masked[at] == '.' || masked[at] == ':' || masked[at] == '@');
    };
    const auto matches_at = [&](qsizetype at) {
        for (const QString& word : words) {
            while (at < masked.size() && masked[at].isSpace())
                ++at;
            if (!QStringView(masked).sliced(at).startsWith(word, Qt::CaseInsensitive) || continues_name(at - 1))
                return false;
            at += word.size();
        }
        return !continues_name(at);
    };
    for (qsizetype at = 0; (at = masked.indexOf(words.first(), at, Qt::CaseInsensitive)) >= 0; ++at)
        if (matches_at(at))
            return at;
    return -1;
}

QString main_table(const QString& statement) {
    static const QRegularExpression table(R"(\G....\s*([\w.`]+))");
    const auto from = find_keyword(statement, "from");
    return from < 0 ? QString() : table.match(statement, from).captured(1).remove('`');
}

QStringList split_statements(const QString& script, QChar delimiter) {
    QStringList statements;
    qsizetype start = 0;
    bool has_code = false;
    for (qsizetype at = 0; at <= script.size();) {
        if (at == script.size() || script[at] == delimiter) {
            if (std::exchange(has_code, false))
                statements << script.sliced(start, at - start).trimmed();
            start = ++at;
        } else if (const auto end = skip_inert(script, at, delimiter); end > at) {
            has_code |= QStringView(script).sliced(at).startsWith(u"/*!");
            at = end;
        } else {
            has_code |= !script[at++].isSpace();
        }
    }
    return statements;
}

bool is_single_select(const QString& statement) {
    const QStringList statements = split_statements(statement);
    if (statements.size() != 1 || statement.contains(QRegularExpression(R"(/\*M?!)")))
        return false;
    const QString masked = mask(statements.front()).trimmed();
    static const QRegularExpression select(R"(^\(*\s*select\b)", QRegularExpression::CaseInsensitiveOption);
    return select.match(masked).hasMatch();
}

QStringList parameter_names(const QString& statement) {
    QStringList names;
    for_each_parameter(statement, [&](qsizetype, const QString& name) {
        if (!names.contains(name))
            names << name;
    });
    return names;
}

QString bind_parameters(const QString& statement, const std::function<Variant(const QString&)>& value_of) {
    QString bound;
    qsizetype copied = 0;
    for_each_parameter(statement, [&](qsizetype start, const QString& name) {
        bound += QStringView(statement).sliced(copied, start - copied);
        bound += quote(value_of(name));
        copied = start + 1 + name.size();
    });
    return bound += QStringView(statement).sliced(copied);
}

QString mark_parameters(const QString& statement, const std::function<void(const QString&)>& each) {
    QString marked;
    qsizetype copied = 0;
    for_each_parameter(statement, [&](qsizetype start, const QString& name) {
        marked += QStringView(statement).sliced(copied, start - copied);
        marked += '?';
        each(name);
        copied = start + 1 + name.size();
    });
    return marked += QStringView(statement).sliced(copied);
}

QString rename_schemas(const QString& statement, const QHash<QString, QString>& names) {
    QStringList schemas;
    for (auto name = names.begin(); name != names.end(); ++name)
        if (name.key() != name.value() && statement.contains(name.key(), Qt::CaseInsensitive))
            schemas << QRegularExpression::escape(name.key());
    if (schemas.isEmpty())
        return statement;
    schemas.sort();
    // Most statements of a connection name the same schemas.
    thread_local QString pattern;
    thread_local QRegularExpression reference;
    if (const QString wanted = QString(R"((?<![\w.@`])(?|(%1)\.|`(%1)`\.))").arg(schemas.join('|'));
        wanted != pattern) {
        pattern = wanted;
        reference = QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
    }
    const QString masked = mask(statement);
    QString rewritten;
    qsizetype copied = 0;
    for (const auto& match : reference.globalMatch(statement)) {
        if (masked[match.capturedStart()] == ' ')
            continue;
        rewritten += statement.sliced(copied, match.capturedStart(1) - copied);
        rewritten += names.value(match.captured(1).toLower());
        copied = match.capturedEnd(1);
    }
    return rewritten + statement.sliced(copied);
}

} // namespace zt::sql
