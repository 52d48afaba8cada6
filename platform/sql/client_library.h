#pragma once

#include <QString>

#include <functional>
#include <mysql.h>

namespace zt::sql {

/// The C calls that a connection makes. The client library and the embedded server both offer them, under the
/// same names, so they are reached through this table.
// clang-format off
#define ZT_CLIENT_CALLS(CALL) \
    CALL(init) CALL(options) CALL(ssl_set) CALL(real_connect) CALL(close) CALL(error) CALL(sqlstate) CALL(get_socket) \
    CALL(real_query) CALL(field_count) CALL(affected_rows) CALL(insert_id) CALL(next_result) \
    CALL(use_result) CALL(store_result) CALL(free_result) \
    CALL(num_fields) CALL(fetch_fields) CALL(fetch_row) CALL(fetch_lengths)
// clang-format on

struct ClientLibrary {
#define ZT_DECLARE(name) decltype(&mysql_##name) name; // NOLINT(bugprone-macro-parentheses): a name, not a value
    ZT_CLIENT_CALLS(ZT_DECLARE)
#undef ZT_DECLARE
    decltype(&mysql_errno) error_number;
};

/// Opens a library of these calls, privately, so that its own calls bind to itself and not to the other library's,
/// and fills `calls`. Gives its handle. Raises, naming the library by `description` ("del database incorporato"),
/// when it is missing or lacks a call.
void* open_client_library(const char* file, const QString& description, ClientLibrary& calls);

/// A further call of a library that `open_client_library` opened. Raises when it lacks it.
void* find_call(void* library, const QString& description, const char* name);

template <class Function>
void find_call(void* library, const QString& description, const char* name, Function& function) {
    function = reinterpret_cast<Function>(find_call(library, description, name));
}

struct ConnectionSettings;

/// The one that serves these settings. Starts the embedded server when they name it.
const ClientLibrary& client_library(const ConnectionSettings& settings);

namespace embedded {
/// Null while the embedded server is not running.
const ClientLibrary* library();
/// The server aborts if it ends with a session open, so it keeps count of them and closes those that are left.
void remember_session(MYSQL* session);
void close_session(MYSQL* session);
/// Every call of the server runs on a thread of its own: this runs `work` there and waits for it. What it raises
/// reaches the caller. Raises when the server is not running.
void serve(const std::function<void()>& work);
} // namespace embedded

} // namespace zt::sql
