#include "platform/sql/query.h"

#include "platform/sql/connection.h"
#include "platform/sql/text.h"

#include <QRegularExpression>

namespace zt::sql {
namespace {

/// The name by which the statement calls the table it selects from: its alias, or else `table`.
QString alias_of_main_table(const QString& statement, const QString& table, const std::vector<Column>& columns) {
    static const QRegularExpression next_word(R"(\Gfrom\s*[\w.`]+\s+(?:as\s+)?`?(\w+))",
                                              QRegularExpression::CaseInsensitiveOption);
    const QString word = next_word.match(statement, find_keyword(statement, "from")).captured(1);
    const bool is_alias = !word.isEmpty() && std::ranges::any_of(columns, [&](const Column& column) {
        return column.table_alias.compare(word, Qt::CaseInsensitive) == 0;
    });
    return is_alias ? word : table;
}

} // namespace

qint64 WriteTarget::insert_row(Connection& connection, const Values& values) const {
    return connection.insert(table, values);
}

bool WriteTarget::update_row(Connection& connection, const Variant& id, const Values& changes) const {
    return update ? update(connection, id, changes) : connection.update(table, id, changes);
}

qint64 WriteTarget::delete_row(Connection& connection, const Variant& id) const {
    return connection.send("delete from " + quote_name(table) + " where id = " + quote(id));
}

Query::Query() = default;
Query::Query(Query&&) noexcept = default;
Query& Query::operator=(Query&&) noexcept = default;
Query::~Query() = default;

Query::Query(Connection& connection, const QString& text) : connection_(&connection) {
    set_sql(text);
}

Connection& Query::connection() const {
    if (!connection_)
        throw Error("la query non è collegata ad alcun database");
    return *connection_;
}

void Query::set_connection(Connection& connection) {
    close();
    connection_ = &connection;
}

void Query::set_sql(const QString& text) {
    text_ = text;
    param_names_ = parameter_names(text_);
    target_.reset();
    close();
}

void Query::add_sql(const QString& line) {
    set_sql(text_.isEmpty() ? line : text_ + '\n' + line);
}

QString Query::table_name() const {
    return main_table(text_);
}

Variant& Query::param(const QString& name) {
    if (!has_param(name))
        throw Error("il parametro " + name + " non esiste nella query: " + text_);
    return param_values_[name.toLower()];
}

Variant& Query::param(int position) {
    if (position < 0 || position >= param_names_.size())
        throw Error(QString("il parametro numero %1 non esiste nella query: %2").arg(position + 1).arg(text_));
    return param_values_[param_names_[position]];
}

void Query::bind(const Variant& values) {
    if (!values.is_list())
        param(0) = values;
    else
        for (int position = 0; position < values.size(); ++position)
            param(position) = values[position];
}

void Query::bind_named(const Values& values) {
    for (const auto& [name, value] : values)
        param(name) = value;
}

Variant Query::value_of(const QString& name) const {
    const auto found = param_values_.find(name);
    return found == param_values_.end() ? Variant() : found->second;
}

QString Query::bound_text() const {
    return bind_parameters(text_, [this](const QString& name) { return value_of(name); });
}

Result Query::fetch() const {
    if (prepared_)
        return connection().fetch_prepared(text_, [this](const QString& name) { return value_of(name); });
    return connection().fetch(bound_text());
}

bool Query::open() {
    Result result = fetch();
    target_.reset();
    load(std::move(result));
    return !empty();
}

qint64 Query::execute() {
    return connection().send(bound_text());
}

void Query::refresh() {
    if (is_open())
        finish_editing();
    Result result = fetch();
    if (is_open() && std::ranges::equal(result.columns, columns(), {}, &Column::name, &Column::name))
        return reload(std::move(result.rows), find_column("id"));
    target_.reset();
    load(std::move(result));
}

bool Query::refresh_record() {
    finish_editing();
    Variant::List values = current_values();
    if (empty() || !read_back(values[writable_target().key], target().columns, values))
        return false;
    replace_current_row(values);
    return true;
}

const Query::Target& Query::target() {
    if (target_)
        return *target_;
    Target found{.table = table_name()};
    if (!found.table.isEmpty()) {
        const QString alias = alias_of_main_table(text_, found.table.section('.', -1), columns());
        for (int index = 0; index < column_count(); ++index) {
            const Column& column = columns()[index];
            if (column.table_alias.compare(alias, Qt::CaseInsensitive) != 0)
                continue;
            found.columns.push_back(index);
            if (found.key < 0 && column.origin_name.compare("id", Qt::CaseInsensitive) == 0)
                found.key = index;
        }
    }
    return target_.emplace(std::move(found));
}

WriteTarget Query::writes() {
    return write_target_ ? *write_target_ : WriteTarget{.table = target().table};
}

const Query::Target& Query::writable_target() {
    if (target().key < 0)
        throw Error("i dati non sono modificabili: la query non legge il campo id della tabella " + target().table);
    return target();
}

Values Query::differences(const Variant::List& from, const Variant::List& to) {
    Values changes;
    for (const int index : target().columns) {
        const QString& name = columns()[index].origin_name;
        const bool differs = from[index].is_null() != to[index].is_null() || from[index] != to[index];
        if (differs && std::ranges::count(changes, name, &Values::value_type::first) == 0)
            changes.emplace_back(name, to[index]);
    }
    return changes;
}

QStringList Query::names_of(const std::vector<int>& indices) const {
    QStringList names;
    for (const int index : indices)
        names << columns()[index].origin_name;
    return names;
}

std::vector<int> Query::inserted_read_back() {
    if (read_back_.empty())
        return target().columns;
    std::vector<int> indices;
    for (const int index : target().columns)
        if (index == target().key || read_back_.contains(columns()[index].origin_name, Qt::CaseInsensitive))
            indices.push_back(index);
    return indices;
}

bool Query::take_stored(const Result& stored, const std::vector<int>& indices, Variant::List& values) {
    if (stored.rows.empty())
        return false;
    int read = 0;
    for (const int index : indices)
        values[index] = columns()[index].decode(stored.rows.front()[read++]);
    return true;
}

bool Query::read_back(const Variant& id, const std::vector<int>& indices, Variant::List& values) {
    QStringList names;
    for (const QString& name : names_of(indices))
        names << quote_name(name);
    return take_stored(connection().fetch("select " + names.join(',') + " from " + quote_name(target().table) +
                                          " where id = " + quote(id)),
                       indices, values);
}

Variant::List Query::default_values() {
    target();
    if (target_->defaults)
        return *target_->defaults;
    Variant::List values(column_count());
    if (!target_->columns.empty()) {
        const auto& defaults = connection().column_defaults(write_target_ ? write_target_->table : target_->table);
        for (const int index : target_->columns) {
            const Column& column = columns()[index];
            if (const auto found = defaults.find(column.origin_name.toLower()); found != defaults.end())
                values[index] = column.decode({found->second.constData(), static_cast<size_t>(found->second.size())});
        }
    }
    return *(target_->defaults = std::move(values));
}

void Query::store_new(Variant::List& values) {
    if (target().columns.empty())
        writable_target();
    const Values changes = differences(default_values(), values);
    const std::vector<int> read = inserted_read_back();
    // A row written elsewhere is read back from where it is read.
    if (!write_target_ && connection().inserts_return_rows()) {
        // The row comes back as stored in the same statement, so that no failure can follow its storing.
        take_stored(connection().insert_returning(target().table, changes, names_of(read)), read, values);
        return;
    }
    const qint64 id = writes().insert_row(connection(), changes);
    if (target().key >= 0)
        values[target().key] = id;
    // The row is stored: failing now would leave it in edit, to be stored twice.
    try {
        read_back(id, read, values);
    } catch (const ServerError&) {
    }
}

void Query::store_changed(const Variant::List& stored, const Variant::List& edited) {
    const Values changes = differences(stored, edited);
    if (!changes.empty() && !writes().update_row(connection(), stored[writable_target().key], changes))
        throw Error("il record non esiste più: è stato cancellato da un altro utente");
}

void Query::store_deleted(const Variant::List& values) {
    writes().delete_row(connection(), values[writable_target().key]);
}

} // namespace zt::sql
