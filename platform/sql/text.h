#pragma once

#include "platform/base/variant.h"

#include <QHash>
#include <QStringList>

#include <functional>

/// SQL as text: quoting values and reading statements.
namespace zt::sql {

/// The value as a literal: texts with quotes and backslashes escaped, numbers and dates in ISO form, null and the
/// empty date as NULL, a list as its literals joined by commas (for "in (...)"; an empty one is NULL).
QString quote(const Variant& value);

/// The name in back quotes; "arc.utn" is quoted part by part.
QString quote_name(const QString& name);

/// The text with "%", "_" and "\" escaped, to stand for itself inside a LIKE pattern. It still needs quoting.
QString escape_like(const QString& text);

/// A copy of the same length in which comments and the insides of quotes are blanks: search it to find positions in
/// the statement proper. With `parentheses`, so is whatever stands inside parentheses.
QString mask(const QString& statement, bool parentheses = false);

/// The position of a word or words ("from", "order by") outside quotes, comments and parentheses; -1 when absent.
qsizetype find_keyword(const QString& statement, const QString& keyword);

/// The table named after the statement's own "from", as written ("art", "arc.utn"); "" when there is none.
QString main_table(const QString& statement);

/// The statements of a script, cut at each delimiter outside quotes and comments, trimmed, less the empty ones.
/// "#" starts a comment unless it is the delimiter.
QStringList split_statements(const QString& script, QChar delimiter = ';');

/// Whether the text is one SELECT and nothing more: a single statement that begins with "select" (or with the
/// parenthesis of a union) and holds no comment that the server would run ("/*!" or "/*M!").
bool is_single_select(const QString& statement);

/// The ":name" parameters, each once and in lower case, in order of first appearance.
QStringList parameter_names(const QString& statement);

/// The statement with each ":name" replaced by the literal of `value_of(lower-case name)`.
QString bind_parameters(const QString& statement, const std::function<Variant(const QString&)>& value_of);

/// The statement with each ":name" replaced by "?", for the server to prepare; `each` is called with every name, in
/// lower case, in the order of the marks.
QString mark_parameters(const QString& statement, const std::function<void(const QString&)>& each);

/// Turns "schema." into "name." for each schema that `names` maps, by its lower-case name, to another, in any case,
/// outside quotes and comments; the second form is what `quote_name` writes, "`schema`.".
QString rename_schemas(const QString& statement, const QHash<QString, QString>& names);

} // namespace zt::sql
