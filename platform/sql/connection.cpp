#include "platform/sql/connection.h"

#include "platform/sql/embedded.h"
#include "platform/sql/link.h"
#include "platform/sql/open_transactions.h"
#include "platform/sql/text.h"

#include <QRegularExpression>

#include <atomic>

namespace zt::sql {
namespace {

std::atomic<int> transactions_open{0};

/// Sets a connection's flag, and keeps the count of those in a transaction.
void set_in_transaction(bool& flag, bool value) {
    if (std::exchange(flag, value) != value)
        transactions_open += value ? 1 : -1;
}

QString first_word(const QString& statement) {
    static const QRegularExpression word(R"(^[\s(]*(\w+))");
    return word.match(statement).captured(1).toLower();
}

bool only_reads(const QString& statement) {
    static const QStringList verbs{"select", "show", "describe", "explain"};
    return verbs.contains(first_word(statement));
}

/// Statements that write nothing to the disk, or only to finish what was begun.
bool needs_space(const QString& statement) {
    static const QStringList verbs{"set", "use", "start", "begin", "commit", "rollback", "release", "kill"};
    return !only_reads(statement) && !verbs.contains(first_word(statement));
}

bool changes_structure(const QString& statement) {
    static const QStringList verbs{"alter", "create", "drop", "rename", "use"};
    return verbs.contains(first_word(statement));
}

QString insert_statement(const QString& table, const Values& values) {
    QStringList names;
    QStringList literals;
    for (const auto& [name, value] : values) {
        names << quote_name(name);
        literals << quote(value);
    }
    return "insert into " + quote_name(table) + " (" + names.join(',') + ") values (" + literals.join(',') + ')';
}

template <class Pairs>
QString session_statement(const Pairs& settings) {
    QStringList assignments;
    for (const auto& [name, value] : settings)
        assignments << name + " = " + quote(value);
    return "set " + assignments.join(", ");
}

} // namespace

Connection::Connection() = default;
Connection::Connection(ConnectionSettings settings) : settings_(std::move(settings)) {}
Connection::~Connection() {
    set_in_transaction(in_transaction_, false);
}

int open_transactions() {
    return transactions_open;
}

void Connection::configure(ConnectionSettings settings) {
    disconnect();
    settings_ = std::move(settings);
}

void Connection::connect() {
    if (link_)
        return;
    auto link = std::make_unique<Link>(settings_);
    if (!session_.empty())
        link->run(session_statement(session_), nullptr);
    link_ = std::move(link);
    prepared_.clear();
}

void Connection::disconnect() {
    link_.reset();
    defaults_.clear();
    inserts_return_rows_.reset();
    set_in_transaction(in_transaction_, false);
    transaction_failure_.reset();
}

QString Connection::server_version() {
    return value("select version()").text();
}

qint64 Connection::id() {
    return value("select connection_id()").integer64();
}

void Connection::set_session(const Values& values) {
    if (link_ && !link_->is_dead() && !transaction_failure_ && !values.empty())
        send(session_statement(values));
    for (const auto& [name, value] : values)
        session_[name] = value;
}

void Connection::set_schema_suffix(const QStringList& schemas, QString suffix) {
    suffix_ = std::move(suffix);
    schema_names_.clear();
    if (!suffix_.isEmpty())
        for (const QString& schema : schemas)
            schema_names_.insert(schema.toLower(), schema.toLower() + '_' + suffix_);
}

void Connection::rename_schema(const QString& schema, const QString& name) {
    if (name.compare(schema, Qt::CaseInsensitive) == 0)
        schema_names_.remove(schema.toLower());
    else
        schema_names_.insert(schema.toLower(), name);
}

void Connection::rename_schemas_as(const Connection& other) {
    schema_names_ = other.schema_names_;
    suffix_ = other.suffix_;
}

Query Connection::prepare(const QString& text, const Variant::List& values) {
    Query query(*this, text);
    query.bind(values);
    return query;
}

Query Connection::prepare(const QString& text, const Values& values) {
    Query query(*this, text);
    query.bind_named(values);
    return query;
}

Query Connection::opened(Query query) {
    query.open();
    return query;
}

Query Connection::prepared(Query query) {
    query.set_prepared(true);
    return query;
}

std::optional<QString> Connection::prepared_name(const QString& marked) {
    // Each session prepares a handful of fixed texts; one that builds texts without end goes as a plain select.
    constexpr size_t most_prepared = 200;
    if (const auto found = prepared_.find(marked); found != prepared_.end())
        return found->second.isEmpty() ? std::nullopt : std::optional(found->second);
    if (prepared_.size() >= most_prepared)
        return std::nullopt;
    const QString name = "zt_" + QString::number(++prepared_names_);
    try {
        run("prepare " + name + " from " + quote(marked), nullptr);
    } catch (const ServerError& error) {
        if (error.number() == ServerError::connection_lost && in_transaction_)
            throw;
        // The link is new or lost, or the server cannot prepare that text: either way a plain select answers, and
        // a text the server refused is not offered to it again.
        if (error.number() != ServerError::connection_lost)
            prepared_.emplace(marked, QString());
        return std::nullopt;
    }
    prepared_.emplace(marked, name);
    return name;
}

Result Connection::fetch_prepared(const QString& text, const std::function<Variant(const QString&)>& value_of) {
    Variant::List values;
    bool has_list = false;
    QString marked = mark_parameters(text, [&](const QString& name) {
        values.push_back(value_of(name));
        has_list |= values.back().kind() == Variant::Kind::list;
    });
    const auto plain = [&] { return fetch(bind_parameters(text, value_of)); };
    // The embedded server checks its disk before any statement that is not a read, as these would seem.
    if (has_list || transaction_failure_ || is_embedded() || !only_reads(marked))
        return plain();
    marked = rename_schemas(marked, schema_names_);

    ensure_link();
    const std::optional<QString> name = prepared_name(marked);
    if (!name)
        return plain();
    QStringList literals;
    for (const Variant& value : values)
        literals << quote(value);
    Result result;
    try {
        run("execute " + *name + (literals.isEmpty() ? QString() : " using " + literals.join(", ")), &result);
    } catch (const ServerError& error) {
        const bool lost = error.number() == ServerError::connection_lost;
        // Only a statement that the new link never had, or that the server forgot, is read again plainly.
        if ((lost && in_transaction_) || (!lost && error.number() != ServerError::unknown_prepared_statement))
            throw;
        prepared_.erase(marked);
        return plain();
    }
    return result;
}

QString Connection::bind(const QString& text, const Variant::List& values) {
    QStringList names;
    QString bound = bind_parameters(text, [&](const QString& name) {
        if (!names.contains(name))
            names << name;
        const auto position = names.indexOf(name);
        return position < std::ssize(values) ? values[position] : Variant();
    });
    if (names.size() < std::ssize(values))
        throw Error("la query ha meno parametri dei valori forniti: " + text);
    return bound;
}

QString Connection::bind(const QString& text, const Values& values) {
    return bind_parameters(text, [&](const QString& name) {
        for (const auto& [given, value] : values)
            if (given.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return Variant();
    });
}

Variant Connection::first_value(const QString& statement) {
    const Result result = fetch(statement);
    return result.rows.empty() ? Variant() : result.columns.front().decode(result.rows.front()[0]);
}

qint64 Connection::insert(const QString& table, const Values& values) {
    send(insert_statement(table, values));
    return last_insert_id_;
}

Result Connection::insert_returning(const QString& table, const Values& values, const QStringList& columns) {
    QStringList names;
    for (const QString& column : columns)
        names << quote_name(column);
    return fetch(insert_statement(table, values) + " returning " + names.join(','));
}

bool returns_inserted_rows(const QString& server_version) {
    static const QRegularExpression version(R"(^(\d+)\.(\d+))");
    const QRegularExpressionMatch found = version.match(server_version);
    if (!found.hasMatch() || !server_version.contains("MariaDB", Qt::CaseInsensitive))
        return false;
    const int major = found.captured(1).toInt(), minor = found.captured(2).toInt();
    return major > 10 || (major == 10 && minor >= 5);
}

bool Connection::inserts_return_rows() {
    if (!inserts_return_rows_)
        inserts_return_rows_ = returns_inserted_rows(server_version());
    return *inserts_return_rows_;
}

bool Connection::update(const QString& table, const Variant& id, const Values& values) {
    QStringList assignments;
    for (const auto& [name, value] : values)
        assignments << quote_name(name) + '=' + quote(value);
    return send("update " + quote_name(table) + " set " + assignments.join(',') + " where id = " + quote(id)) > 0;
}

qint64 Connection::send(const QString& statement) {
    if (!defaults_.empty() && changes_structure(statement))
        defaults_.clear();
    return run(statement, nullptr);
}

Result Connection::fetch(const QString& statement) {
    Result result;
    run(statement, &result);
    return result;
}

void Connection::send_batch(const QString& statements, QChar delimiter) {
    for (const QString& statement : split_statements(statements, delimiter))
        send(statement);
}

qint64 Connection::run(const QString& statement, Result* result) {
    const QString text = rename_schemas(statement, schema_names_);
    if (transaction_failure_ && !only_reads(text))
        throw ServerError(*transaction_failure_);
    sending(text);
    for (bool repeated = false;; repeated = true) {
        try {
            if (is_embedded() && needs_space(text))
                refuse_if_disk_full();
            ensure_link();
            const qint64 matched = link_->run(text, result);
            last_insert_id_ = link_->insert_id();
            return matched;
        } catch (const ServerError& error) {
            note_failure(error);
            if (error.number() != ServerError::connection_lost || in_transaction_ || repeated || !only_reads(text))
                throw;
            if (result)
                *result = {};
        }
    }
}

QString Connection::space_shortage() const {
    return is_embedded() ? embedded::space_shortage(settings_.embedded_folder, settings_.minimum_free_space)
                         : QString();
}

void Connection::refuse_if_disk_full() const {
    if (const QString shortage = space_shortage(); !shortage.isEmpty())
        throw ServerError(ServerError::disk_full, "l'operazione non è stata eseguita: " + shortage);
}

void Connection::ensure_link() {
    if (link_ && link_->is_dead()) {
        link_.reset();
        if (in_transaction_ && !transaction_failure_)
            throw ServerError(ServerError::connection_lost,
                              "la connessione al database si è interrotta: l'operazione è stata annullata");
    }
    connect();
}

void Connection::note_failure(const ServerError& error) {
    const bool lost = error.number() == ServerError::connection_lost;
    if (lost)
        link_.reset();
    // A deadlock undoes the whole transaction, a lock wait that timed out or a full disk only its statement: either
    // way the rest of the work must not be committed as though it were whole.
    if (in_transaction_ && (lost || error.is_lock_conflict() || error.number() == ServerError::disk_full))
        transaction_failure_ = error;
}

const std::map<QString, QByteArray>& Connection::column_defaults(const QString& table) {
    if (const auto known = defaults_.find(table); known != defaults_.end())
        return known->second;
    std::map<QString, QByteArray> defaults;
    for (const Record& column : select("show columns from " + quote_name(table))) {
        const Cell value = column["default"];
        if (!value.is_null() && !value.text().startsWith("current_timestamp", Qt::CaseInsensitive))
            // The default of a memo comes in quotes.
            defaults[column["field"].text().toLower()] = value == "''" ? QByteArray("") : value.blob();
    }
    return defaults_[table] = std::move(defaults);
}

void Connection::begin() {
    if (in_transaction_)
        throw Error("c'è già una transazione in corso");
    send("start transaction");
    set_in_transaction(in_transaction_, true);
}

void Connection::commit() {
    if (!in_transaction_)
        return;
    send("commit");
    set_in_transaction(in_transaction_, false);
}

void Connection::rollback() noexcept {
    if (!in_transaction_)
        return;
    set_in_transaction(in_transaction_, false);
    transaction_failure_.reset();
    try {
        if (link_)
            send("rollback");
    } catch (const Error&) {
        // Hanging up undoes the transaction just as well.
        link_.reset();
    }
}

Transaction::Transaction(Connection& connection) : connection_(connection), owner_(!connection.in_transaction()) {
    if (owner_)
        connection_.begin();
}

Transaction::~Transaction() {
    if (owner_)
        connection_.rollback();
}

void Transaction::commit() {
    if (owner_)
        connection_.commit();
    owner_ = false;
}

} // namespace zt::sql
