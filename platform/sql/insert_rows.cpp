#include "platform/sql/insert_rows.h"

#include "platform/sql/text.h"

namespace zt::sql {

void insert_rows(Connection& connection, const QString& table, const QStringList& columns,
                 const std::vector<Variant::List>& rows) {
    if (rows.empty())
        return;
    QStringList names;
    for (const QString& column : columns)
        names << quote_name(column);
    QString statement = "insert into " + quote_name(table) + " (" + names.join(',') + ") values ";
    for (const Variant::List& row : rows) {
        if (row.size() != static_cast<std::size_t>(columns.size()))
            throw Error(QString("una riga da inserire in %1 ha %2 valori per %3 colonne")
                            .arg(table)
                            .arg(row.size())
                            .arg(columns.size()));
        if (&row != &rows.front())
            statement += ',';
        statement += '(';
        for (const Variant& value : row) {
            if (&value != &row.front())
                statement += ',';
            statement += quote(value);
        }
        statement += ')';
    }
    connection.send(statement);
}

} // namespace zt::sql
