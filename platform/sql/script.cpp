#include "platform/sql/script.h"

#include "platform/sql/connection.h"
#include "platform/sql/text.h"

namespace zt::sql {

void Script::execute() const {
    for (const QString& statement : split_statements(text, delimiter))
        connection.send(statement);
}

} // namespace zt::sql
