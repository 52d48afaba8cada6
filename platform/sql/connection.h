#pragma once

#include "platform/base/error.h"
#include "platform/sql/query.h"

#include <QHash>

namespace zt::sql {

/// A refusal by the server, or a failure to reach it. The message says in Italian what happened and what to do; the
/// server's own words, which may give dangerous advice, are kept apart for the error report.
class ServerError : public Error {
public:
    enum Number {
        disk_full = 1021,
        damaged_table = 1034,
        access_denied = 1045,
        unknown_database = 1049,
        duplicate_key = 1062,
        unknown_table = 1146,
        lock_timeout = 1205,
        deadlock = 1213,
        unknown_prepared_statement = 1243,
        row_is_referenced = 1451,
        missing_parent_row = 1452,
        cannot_connect = 2002,
        connection_lost = 2013,
    };

    ServerError(int number, const QString& message, QString state = "HY000", QString server_text = {})
        : Error(message), number_(number), state_(std::move(state)), server_text_(std::move(server_text)) {}

    /// The server's number, or one of those above for a family of them: every number that a full disk or a damaged
    /// table can give is `disk_full` or `damaged_table`, and every failure to reach the server is `cannot_connect`.
    int number() const { return number_; }
    /// The SQL state, such as "23000" or the one a trigger signalled.
    const QString& state() const { return state_; }
    /// What the server or the client library said, with its number, when the message is not that; else empty.
    const QString& server_text() const { return server_text_; }
    /// A deadlock or a lock wait that timed out: the same work may succeed if tried again.
    bool is_lock_conflict() const { return number_ == deadlock || number_ == lock_timeout; }

private:
    int number_;
    QString state_;
    QString server_text_;
};

/// What a user is told when a lock wait ran out, of rows or of a table's structure: the server has undone the statement
/// that waited, and the transaction around it is not committed (see `Connection::begin`).
inline constexpr const char* lock_timeout_message =
    "un altro utente sta usando gli stessi dati: l'operazione è stata annullata e non è stato modificato nulla; "
    "riprovare più tardi";

struct ConnectionSettings {
    /// Always reached by TCP, "localhost" too.
    QString host = "localhost";
    int port = 3306;
    QString user;
    QString password;
    /// May be empty.
    QString database;
    /// When set, the connection is to the embedded server on this folder (see embedded.h), which it starts if
    /// need be; host, port and password are ignored.
    QString embedded_folder;
    /// Refuses a server that offers no TLS, or whose certificate does not check against `tls_authority` (a PEM file of
    /// authorities; empty means the system's) and the host's name. Otherwise the link is encrypted whenever the server
    /// offers it and the certificate goes unchecked.
    bool tls_required = false;
    QString tls_authority;
    /// The embedded server cannot undo a transaction on a full disk, and ends the program. So a write is refused,
    /// with a message that names the folder, while its disk has less free space than this, in bytes.
    qint64 minimum_free_space = 64LL << 20;
};

/// Whether a server of that version ("10.11.6-MariaDB") gives back the row that an insert stores, as MariaDB does
/// from 10.5 on. MySQL does not.
bool returns_inserted_rows(const QString& server_version);

/// A session on a MariaDB or MySQL server, or on the embedded one. It connects when first used.
///
/// Statements take ":name" parameters, by position (order of first appearance) or by name:
///
///     arcdit.select("select * from mmr where progressivo = :progressivo order by riga", progressivo);
///     arcdit.execute("delete from mmr where progressivo = :p and riga > :r", {{"p", progressivo}, {"r", 10}});
///
/// A list as a parameter's value stands for its elements: "where codice in (:codici)".
/// Refusals raise `ServerError`. On the embedded server a write is refused while its disk is nearly full.
/// When the link was lost it connects again, restores the session's settings and
/// repeats the statement, but never inside a transaction or when a write may already have been applied: that raises.
/// A connection is used by one thread at a time.
class Connection {
public:
    Connection();
    explicit Connection(ConnectionSettings settings);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    virtual ~Connection();

    const ConnectionSettings& settings() const { return settings_; }
    /// Disconnects. Session settings and the schema suffix stay.
    void configure(ConnectionSettings settings);
    /// For later connects, after the account's password was changed; the open session goes on.
    void set_password(const QString& password) { settings_.password = password; }
    const QString& database() const { return settings_.database; }
    bool is_embedded() const { return !settings_.embedded_folder.isEmpty(); }

    void connect();
    void disconnect();
    bool connected() const { return link_ != nullptr; }
    /// Empty, or the message that the disk of the embedded database has too little space left to write safely.
    QString space_shortage() const;
    /// Such as "10.11.6-MariaDB".
    QString server_version();
    /// The session's id in the server's process list.
    qint64 id();

    /// Sets "@variable" or a session setting ("sql_mode") now, if connected, and on every later connect.
    void set_session(const QString& name, const Variant& value) { set_session({{name, value}}); }
    void set_session(const Values& values);
    const std::map<QString, Variant>& session() const { return session_; }
    /// From now on "schema." is sent as "schema_suffix." for these schemas, and no other is renamed; an empty suffix
    /// turns that off.
    void set_schema_suffix(const QStringList& schemas, QString suffix);
    const QString& schema_suffix() const { return suffix_; }
    /// From now on "schema." is sent as "name."; the schema's own name turns that off.
    void rename_schema(const QString& schema, const QString& name);
    /// Renames the schemas as `other` does, suffix and all.
    void rename_schemas_as(const Connection& other);

    /// An open query, which can be edited and refreshed.
    template <class... Args>
    Query select(const QString& text, const Args&... args) {
        return opened(prepare(text, Variant::List{Variant(args)...}));
    }
    Query select(const QString& text, const Values& values) { return opened(prepare(text, values)); }

    /// The same, but the server keeps the statement parsed for this session, and a later call with other values sends
    /// only the values: for a select that a writer or a search runs again and again. A value that is a list, a
    /// statement that the server cannot prepare, or a read inside a failed transaction goes as `select` sends it.
    template <class... Args>
    Query select_prepared(const QString& text, const Args&... args) {
        return opened(prepared(prepare(text, Variant::List{Variant(args)...})));
    }
    Query select_prepared(const QString& text, const Values& values) { return opened(prepared(prepare(text, values))); }
    /// What `Query` runs for a query so made: `value_of` gives each parameter's value by its lower-case name.
    Result fetch_prepared(const QString& text, const std::function<Variant(const QString&)>& value_of);

    /// The first field of the first row; null when there is none.
    template <class... Args>
    Variant value(const QString& text, const Args&... args) {
        return first_value(bind(text, Variant::List{Variant(args)...}));
    }
    Variant value(const QString& text, const Values& values) { return first_value(bind(text, values)); }

    /// Whether the statement gives a row.
    template <class... Args>
    bool exists(const QString& text, const Args&... args) {
        return !fetch(bind(text, Variant::List{Variant(args)...})).rows.empty();
    }

    /// Runs one statement and gives the number of rows it matched.
    template <class... Args>
    qint64 execute(const QString& text, const Args&... args) {
        return send(bind(text, Variant::List{Variant(args)...}));
    }
    qint64 execute(const QString& text, const Values& values) { return send(bind(text, values)); }

    /// Inserts a row and gives its `id`.
    qint64 insert(const QString& table, const Values& values);
    /// Inserts a row and gives those of its columns as stored, with what defaults and triggers put there. Only where
    /// `inserts_return_rows`.
    Result insert_returning(const QString& table, const Values& values, const QStringList& columns);
    /// Whether the server can give back the row that an insert stores; asked once a connection.
    bool inserts_return_rows();
    /// Writes columns of the row with that `id`; false when there is no such row.
    bool update(const QString& table, const Variant& id, const Values& values);
    qint64 last_insert_id() const { return last_insert_id_; }

    /// One statement as it stands, with no parameters: for scripts and the bodies of routines.
    qint64 send(const QString& statement);
    Result fetch(const QString& statement);
    /// Several statements, run in turn. The first that fails raises; nothing is undone.
    void send_batch(const QString& statements, QChar delimiter = ';');

    /// The constant defaults of a table's columns, by lower-case name.
    const std::map<QString, QByteArray>& column_defaults(const QString& table);

    // Prefer `Transaction`. When the server ends a transaction or a statement of it by itself (deadlock, lock wait
    // time-out, lost link), writes and `commit` raise that error again until `rollback`, so that no half of the work
    // is ever stored.
    void begin();
    void commit();
    /// Does nothing outside a transaction, and never raises.
    void rollback() noexcept;
    bool in_transaction() const { return in_transaction_; }

    /// Every statement just before it is sent, for logs and measurements.
    Signal<const QString&> sending;

private:
    class Link;

    Query prepare(const QString& text, const Variant::List& values);
    Query prepare(const QString& text, const Values& values);
    static Query opened(Query query);
    static Query prepared(Query query);
    /// The name of `marked` prepared on the current link, preparing it now if need be; none where it goes plainly.
    std::optional<QString> prepared_name(const QString& marked);
    static QString bind(const QString& text, const Variant::List& values);
    static QString bind(const QString& text, const Values& values);
    Variant first_value(const QString& statement);
    qint64 run(const QString& statement, Result* result);
    void refuse_if_disk_full() const;
    void ensure_link();
    void note_failure(const ServerError& error);

    ConnectionSettings settings_;
    std::unique_ptr<Link> link_;
    std::map<QString, Variant> session_;
    /// The schemas sent under another name, by their lower-case names.
    QHash<QString, QString> schema_names_;
    QString suffix_;
    std::map<QString, std::map<QString, QByteArray>> defaults_;
    std::optional<bool> inserts_return_rows_;
    /// The statements prepared on the current link, by their text as sent, with their names; an empty name for one
    /// that the server refused to prepare.
    std::map<QString, QString> prepared_;
    /// Names are never given twice on one link, so that a statement prepared again cannot replace another.
    int prepared_names_ = 0;
    qint64 last_insert_id_ = 0;
    bool in_transaction_ = false;
    std::optional<ServerError> transaction_failure_;
};

/// A transaction that rolls back unless committed. Inside another it joins it: the outer one decides.
class [[nodiscard]] Transaction {
public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Connection& connection_;
    bool owner_;
};

} // namespace zt::sql
