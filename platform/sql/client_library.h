#pragma once

#include <mysql.h>

namespace zt::sql {

/// The C calls that a connection makes. The client library and the embedded server both offer them, under the
/// same names, so they are reached through this table.
#define ZT_CLIENT_CALLS(CALL)                                                                                          \
    CALL(init)                                                                                                         \
    CALL(options) CALL(real_connect) CALL(close) CALL(real_query) CALL(use_result) CALL(free_result) CALL(next_result) \
        CALL(field_count) CALL(num_fields) CALL(fetch_fields) CALL(fetch_row) CALL(fetch_lengths) CALL(affected_rows)  \
            CALL(insert_id) CALL(error) CALL(sqlstate) CALL(set_server_option)

struct ClientLibrary {
#define ZT_DECLARE(name) decltype(&mysql_##name) name;
    ZT_CLIENT_CALLS(ZT_DECLARE)
#undef ZT_DECLARE
    decltype(&mysql_errno) error_number;
};

namespace embedded {
/// Null while the embedded server is not running.
const ClientLibrary* library();
} // namespace embedded

} // namespace zt::sql
