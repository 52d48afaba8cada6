#pragma once

#include <mysql.h>

namespace zt::sql {

/// The C calls that a connection makes. The client library and the embedded server both offer them, under the
/// same names, so they are reached through this table.
// clang-format off
#define ZT_CLIENT_CALLS(CALL) \
    CALL(init) CALL(options) CALL(real_connect) CALL(close) CALL(error) CALL(sqlstate) \
    CALL(real_query) CALL(field_count) CALL(affected_rows) CALL(insert_id) CALL(next_result) \
    CALL(use_result) CALL(store_result) CALL(free_result) \
    CALL(num_fields) CALL(fetch_fields) CALL(fetch_row) CALL(fetch_lengths)
// clang-format on

struct ClientLibrary {
#define ZT_DECLARE(name) decltype(&mysql_##name) name;
    ZT_CLIENT_CALLS(ZT_DECLARE)
#undef ZT_DECLARE
    decltype(&mysql_errno) error_number;
};

struct ConnectionSettings;

/// The one that serves these settings. Starts the embedded server when they name it.
const ClientLibrary& client_library(const ConnectionSettings& settings);

namespace embedded {
/// Null while the embedded server is not running.
const ClientLibrary* library();
/// The server aborts if it ends with a session open, so it keeps count of them and closes those that are left.
void remember_session(MYSQL* session);
void close_session(MYSQL* session);
} // namespace embedded

} // namespace zt::sql
