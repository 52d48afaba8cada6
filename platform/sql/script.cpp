#include "platform/sql/script.h"

#include "platform/sql/connection.h"

namespace zt::sql {

void Script::execute() const {
    connection.send_batch(text, delimiter);
}

} // namespace zt::sql
