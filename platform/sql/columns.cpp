#include "platform/sql/columns.h"

#include "platform/sql/connection.h"
#include "platform/sql/text.h"

namespace zt::sql {

QString readable_columns(Connection& connection, const QString& table) {
    if (connection.is_embedded())
        return "*";
    const qsizetype dot = table.indexOf('.');
    QStringList readable;
    bool all = true;
    for (const auto& column :
         connection.select("select column_name name, find_in_set('select', privileges) > 0 readable "
                           "from information_schema.columns "
                           "where table_schema = coalesce(:schema, database()) and table_name = :table "
                           "order by ordinal_position",
                           dot < 0 ? Variant() : Variant(table.left(dot)), table.sliced(dot + 1))) {
        if (column["readable"].integer() != 0)
            readable << quote_name(column["name"].text());
        else
            all = false;
    }
    return all || readable.isEmpty() ? QString("*") : readable.join(", ");
}

} // namespace zt::sql
