#include "platform/sql/link.h"

#include "platform/base/scoped.h"
#include "platform/sql/embedded.h"
#include "platform/sql/text.h"

#include <QRegularExpression>

#include <array>
#include <errmsg.h>
#include <mysqld_error.h>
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

/// The server errors that a user can meet, told in words that say what to do.
enum class Family {
    other,
    cannot_connect,
    no_secure_link,
    connection_lost,
    deadlock,
    lock_timeout,
    access_denied,
    connection_limit,
    unknown_database,
    disk_full,
    damaged_table
};

/// The system or storage engine error that some server errors carry in their text: "Got error 28 ...",
/// "(Errcode: 28 ...)", "(errno: 28 ...)".
int carried_error(const QString& text) {
    static const QRegularExpression carried(R"((?:Got error|Errcode:|errno:)\s*(\d+))");
    return carried.match(text).captured(1).toInt();
}

Family family_of(int number, const QString& text) {
    // The engine's numbers for a damaged table or index, and the system's for a full disk or quota.
    constexpr std::array engine_damage{126, 127, 144, 145};
    constexpr std::array no_space{28, 122, 135, 136};
    constexpr int connection_killed = 1927;
    constexpr int server_shutting_down = 1053;
    switch (number) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_UNKNOWN_HOST:
    case CR_IPSOCK_ERROR: return Family::cannot_connect;
    case CR_SSL_CONNECTION_ERROR: return Family::no_secure_link;
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case connection_killed:
    case server_shutting_down: return Family::connection_lost;
    case ServerError::deadlock: return Family::deadlock;
    case ServerError::lock_timeout: return Family::lock_timeout;
    case ER_DBACCESS_DENIED_ERROR:
    case ER_ACCESS_DENIED_ERROR:
    case ER_TABLEACCESS_DENIED_ERROR:
    case ER_COLUMNACCESS_DENIED_ERROR:
    case ER_SPECIFIC_ACCESS_DENIED_ERROR:
    case ER_PROCACCESS_DENIED_ERROR: return Family::access_denied;
    case ER_TOO_MANY_USER_CONNECTIONS: return Family::connection_limit;
    // The limits of an account are of connections, queries and updates: only the first refuses a connection.
    case ER_USER_LIMIT_REACHED: return text.contains("max_user_connections") ? Family::connection_limit : Family::other;
    case ER_BAD_DB_ERROR: return Family::unknown_database;
    case ER_DISK_FULL:
    case ER_RECORD_FILE_FULL:
    case ER_TEMP_FILE_WRITE_FAILURE: return Family::disk_full;
    case ER_NOT_KEYFILE:
    case ER_CRASHED_ON_USAGE:
    case ER_CRASHED_ON_REPAIR:
    case ER_INDEX_CORRUPT:
    case ER_TABLE_CORRUPT:
    case ER_NO_SUCH_TABLE_IN_ENGINE:
    case ER_TABLESPACE_MISSING:
    case ER_FILE_CORRUPT: return Family::damaged_table;
    case ER_CANT_CREATE_FILE:
    case ER_ERROR_ON_WRITE:
    case ER_GET_ERRNO: {
        const int carried = carried_error(text);
        if (std::ranges::find(no_space, carried) != no_space.end())
            return Family::disk_full;
        if (std::ranges::find(engine_damage, carried) != engine_damage.end())
            return Family::damaged_table;
        return Family::other;
    }
    default: return Family::other;
    }
}

/// The first name that the server's text quotes, "arc_demo.mmr" for "`arc_demo`.`mmr`", or `otherwise`.
QString quoted_name(const QString& text, const QString& otherwise) {
    static const QRegularExpression quoted(R"(['`]([^'`]+)['`](?:\.['`]([^'`]+)['`])?)");
    const QRegularExpressionMatch found = quoted.match(text);
    if (!found.hasMatch())
        return otherwise;
    return found.captured(2).isEmpty() ? found.captured(1) : found.captured(1) + '.' + found.captured(2);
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
    : embedded_(!settings.embedded_folder.isEmpty()), tls_required_(settings.tls_required), server_(settings.host),
      port_(settings.port), user_(settings.user), database_(settings.database), library_(client_library(settings)) {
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
        if (settings.tls_required) {
            const my_bool yes = 1;
            library_.options(session_, MYSQL_OPT_SSL_ENFORCE, &yes);
            library_.options(session_, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &yes);
            if (!settings.tls_authority.isEmpty())
                library_.options(session_, MYSQL_OPT_SSL_CA, settings.tls_authority.toUtf8().constData());
        } else {
            // Encrypted whenever the server offers it, and in clear with a server that cannot encrypt; the
            // certificate goes unchecked.
            library_.ssl_set(session_, nullptr, nullptr, nullptr, nullptr, nullptr);
        }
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
    const int number = static_cast<int>(library_.error_number(session_));
    const QString text = QString::fromUtf8(library_.error(session_));
    const QString state = QString::fromLatin1(library_.sqlstate(session_));
    const QString server_text = text + " (" + QString::number(number) + ")";
    switch (family_of(number, text)) {
    case Family::cannot_connect:
        return {ServerError::cannot_connect,
                "il server del database " + server_ + ", porta " + QString::number(port_) +
                    ", non è raggiungibile o rifiuta la connessione: verificare che sia avviato e che indirizzo e "
                    "porta nella configurazione siano giusti",
                state, server_text};
    case Family::no_secure_link:
        return {ServerError::cannot_connect,
                "il server del database " + server_ + ", porta " + QString::number(port_) +
                    (tls_required_
                         ? ", non offre una connessione cifrata o il suo certificato non è attendibile, e la "
                           "configurazione la richiede (tls_obbligatorio in zt.cfg): abilitare TLS sul server o "
                           "indicare in tls_certificato_ca il certificato dell'autorità che ha firmato il suo"
                         : ": la connessione cifrata non è riuscita; verificare la configurazione TLS del server"),
                state, server_text};
    case Family::connection_lost:
        return {ServerError::connection_lost,
                "la connessione al database si è interrotta: l'operazione in corso non è stata salvata; riprovare "
                "quando il server è di nuovo raggiungibile",
                state, server_text};
    // The server has undone the whole transaction.
    case Family::deadlock:
        return {number, "si è verificato un deadlock: un altro utente stava aggiornando gli stessi dati", state,
                server_text};
    // Only the statement is undone; the connection refuses to commit the rest, and the caller rolls it back.
    case Family::lock_timeout: return {number, lock_timeout_message, state, server_text};
    case Family::access_denied:
        return {number,
                "l'utente " + user_ +
                    " non ha accesso al database o a questa operazione: verificare utente e password, o chiedere "
                    "i permessi all'amministratore del database",
                state, server_text};
    case Family::connection_limit:
        return {number,
                "l'utente " + user_ +
                    " ha già aperto tutte le connessioni al server che il suo account consente: chiudere i programmi "
                    "che non servono e riprovare; se ne occorrono di più, l'amministratore del server può alzare il "
                    "limite del suo account (MAX_USER_CONNECTIONS)",
                state, server_text};
    case Family::unknown_database:
        return {number,
                "il database " + quoted_name(text, database_) +
                    " non esiste sul server: verificare il nome nella configurazione o eseguire l'installazione",
                state, server_text};
    case Family::disk_full:
        return {ServerError::disk_full,
                "il disco del database è pieno: l'operazione non è stata salvata; liberare spazio su quel disco e "
                "riprovare",
                state, server_text};
    case Family::damaged_table: {
        const QString table = quoted_name(text, {});
        return {ServerError::damaged_table,
                (table.isEmpty() ? QString("una tabella del database") : "la tabella " + table + " del database") +
                    " è danneggiata: interrompere il lavoro, non eliminare né ricreare la tabella, "
                    "fare una copia del database così com'è e ripristinare l'ultimo backup",
                state, server_text};
    }
    case Family::other: break;
    }
    return {number, text, state};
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
