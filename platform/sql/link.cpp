#include "platform/sql/link.h"

#include "platform/base/scoped.h"
#include "platform/sql/embedded.h"
#include "platform/sql/text.h"

#include <errmsg.h>
#include <poll.h>

namespace zt::sql {
namespace {

constexpr unsigned binary_character_set = 63;
constexpr int bytes_per_character = 3;
constexpr unsigned connect_timeout_seconds = 15;

FieldKind kind_of(const MYSQL_FIELD& field) {
    const bool binary = field.charsetnr == binary_character_set;
    switch (field.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR: return FieldKind::integer;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: return FieldKind::number;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: return FieldKind::date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: return FieldKind::date_time;
    case MYSQL_TYPE_TIME: return FieldKind::time;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB: return binary ? FieldKind::blob : FieldKind::memo;
    case MYSQL_TYPE_NULL: return FieldKind::text;
    default: return binary ? FieldKind::blob : FieldKind::text;
    }
}

Column describe(const MYSQL_FIELD& field) {
    const FieldKind kind = kind_of(field);
    return {.name = QString::fromUtf8(field.name, field.name_length),
            .kind = kind,
            .size = kind == FieldKind::text ? static_cast<int>(field.length / bytes_per_character) : 0,
            .decimals = field.type == MYSQL_TYPE_NEWDECIMAL ? static_cast<int>(field.decimals) : 0,
            .table = QString::fromUtf8(field.org_table, field.org_table_length),
            .table_alias = QString::fromUtf8(field.table, field.table_length),
            .origin_name = QString::fromUtf8(field.org_name, field.org_name_length)};
}

ClientLibrary load_client_library() {
    ClientLibrary calls{};
    open_client_library("libmariadb.so.3", "client del database", calls);
    return calls;
}

} // namespace

const ClientLibrary& client_library(const ConnectionSettings& settings) {
    if (settings.embedded_folder.isEmpty()) {
        static const ClientLibrary client = load_client_library();
        return client;
    }
    embedded::start(settings.embedded_folder);
    return *embedded::library();
}

Connection::Link::Link(const ConnectionSettings& settings)
    : embedded_(!settings.embedded_folder.isEmpty()), library_(client_library(settings)) {
    serve([&] { open(settings); });
}

void Connection::Link::open(const ConnectionSettings& settings) {
    session_ = library_.init(nullptr);
    library_.options(session_, MYSQL_SET_CHARSET_NAME, "utf8");
    if (embedded_) {
        library_.options(session_, MYSQL_OPT_USE_EMBEDDED_CONNECTION, nullptr);
    } else {
        const unsigned tcp = MYSQL_PROTOCOL_TCP;
        const unsigned no_local_files = 0;
        library_.options(session_, MYSQL_OPT_PROTOCOL, &tcp);
        library_.options(session_, MYSQL_OPT_LOCAL_INFILE, &no_local_files);
        library_.options(session_, MYSQL_OPT_CONNECT_TIMEOUT, &connect_timeout_seconds);
    }
    const QByteArray host = settings.host.toUtf8();
    const QByteArray database = settings.database.toUtf8();
    // The embedded server refuses a missing database at connect without saying why, so there it is chosen afterwards.
    const bool choose_later = embedded_ && !database.isEmpty();
    const QByteArray use = "use " + quote_name(settings.database).toUtf8();
    if (!library_.real_connect(session_, embedded_ ? nullptr : host.constData(), qUtf8Printable(settings.user),
                               qUtf8Printable(settings.password),
                               embedded_ || database.isEmpty() ? nullptr : database.constData(), settings.port, nullptr,
                               CLIENT_FOUND_ROWS | CLIENT_MULTI_RESULTS) ||
        (choose_later && library_.real_query(session_, use.constData(), use.size()) != 0)) {
        const ServerError error = last_error();
        library_.close(session_);
        throw ServerError(error);
    }
    if (embedded_)
        embedded::remember_session(session_);
}

Connection::Link::~Link() {
    if (embedded_)
        embedded::close_session(session_);
    else
        library_.close(session_);
}

bool Connection::Link::is_dead() const {
    if (embedded_)
        return !embedded::library();
    // Between statements a server has nothing to say but goodbye.
    pollfd socket{.fd = library_.get_socket(session_), .events = POLLIN};
    return socket.fd < 0 || poll(&socket, 1, 0) > 0;
}

ServerError Connection::Link::last_error() const {
    constexpr int connection_killed = 1927;
    constexpr int server_shutting_down = 1053;
    const int number = static_cast<int>(library_.error_number(session_));
    const QString text = QString::fromUtf8(library_.error(session_));
    switch (number) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_UNKNOWN_HOST:
        return {ServerError::cannot_connect, "il server del database non è raggiungibile (" + text + ")"};
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case connection_killed:
    case server_shutting_down:
        return {ServerError::connection_lost, "la connessione al database si è interrotta (" + text + ")"};
    // The server has undone the whole transaction.
    case ServerError::deadlock:
        return {number, "si è verificato un deadlock: un altro utente stava aggiornando gli stessi dati (" + text + ")",
                library_.sqlstate(session_)};
    // Only the statement is undone; the caller rolls back the rest.
    case ServerError::lock_timeout:
        return {number, "i dati sono bloccati da un altro utente da troppo tempo (" + text + ")",
                library_.sqlstate(session_)};
    default: return {number, text, library_.sqlstate(session_)};
    }
}

void Connection::Link::serve(const std::function<void()>& work) const {
    if (embedded_)
        embedded::serve(work);
    else
        work();
}

qint64 Connection::Link::run(const QString& statement, Result* result) {
    qint64 matched = 0;
    serve([&] { matched = run_here(statement, result); });
    return matched;
}

qint64 Connection::Link::run_here(const QString& statement, Result* result) {
    const QByteArray bytes = statement.toUtf8();
    if (library_.real_query(session_, bytes.constData(), bytes.size()) != 0)
        throw last_error();
    qint64 matched = 0;
    for (int more = 0; more == 0;) {
        // An insert that returns its row has a result too.
        if (library_.field_count(session_) > 0)
            read_result(std::exchange(result, nullptr));
        else
            matched += static_cast<qint64>(library_.affected_rows(session_));
        if (const auto id = library_.insert_id(session_))
            insert_id_ = static_cast<qint64>(id);
        if ((more = library_.next_result(session_)) > 0)
            throw last_error();
    }
    return matched;
}

void Connection::Link::read_result(Result* result) {
    MYSQL_RES* rows = library_.use_result(session_);
    if (!rows)
        throw last_error();
    const auto release = qScopeGuard([&] { library_.free_result(rows); });
    const std::span fields(library_.fetch_fields(rows), library_.num_fields(rows));
    if (result)
        std::ranges::transform(fields, std::back_inserter(result->columns), describe);
    std::vector<std::string_view> values(fields.size());
    while (const MYSQL_ROW row = library_.fetch_row(rows)) {
        if (!result)
            continue;
        const unsigned long* lengths = library_.fetch_lengths(rows);
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = {row[i], row[i] ? lengths[i] : 0};
            while (values[i].ends_with(' ') && result->columns[i].kind == FieldKind::text)
                values[i].remove_suffix(1);
        }
        result->rows.emplace_back(values);
    }
    if (library_.error_number(session_) != 0)
        throw last_error();
}

} // namespace zt::sql
