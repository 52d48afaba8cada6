#pragma once

#include "platform/sql/dataset.h"

#include <functional>
#include <map>

namespace zt::sql {

class Connection;

/// Values by name, for parameters or for the columns of a row: `{{"codice", codice}, {"quantita", 5}}`.
using Values = std::vector<std::pair<QString, Variant>>;

/// Where rows are written when that is not where they are read, such as a view that takes new rows and deletes them by
/// `id` beside another that reads them: inserts and deletes go to `table`, and a change of a row's columns by `id` goes
/// to `update` when it is set (a routine, say), else to `table` too. `update` is false when there is no such row.
struct WriteTarget {
    QString table;
    std::function<bool(Connection& connection, const Variant& id, const Values& changes)> update;

    /// Gives the new row's `id`.
    qint64 insert_row(Connection& connection, const Values& values) const;
    bool update_row(Connection& connection, const Variant& id, const Values& changes) const;
    /// Gives the number of rows deleted.
    qint64 delete_row(Connection& connection, const Variant& id) const;
};

/// A statement with ":name" parameters, and the snapshot of its result.
///
/// Editing writes to the table selected from, by its `id`, which the result must hold. A post writes only the
/// columns that changed; changes to joined or computed fields stay on the client. A new row is read back once
/// inserted, so it shows its `id` and what triggers gave it, unless `set_read_back` names fewer columns. With
/// `set_write_target` the edits go there instead, and rows are still read back from the table selected from.
class Query : public Dataset {
public:
    Query();
    explicit Query(Connection& connection, const QString& text = {});
    Query(Query&&) noexcept;
    Query& operator=(Query&&) noexcept;
    ~Query() override;

    /// Raises when it has none.
    Connection& connection() const;
    bool has_connection() const { return connection_ != nullptr; }
    /// Closes the query.
    void set_connection(Connection& connection);

    /// The text exactly as it was given.
    const QString& sql() const { return text_; }
    /// Both close the query. Parameters keep their values.
    void set_sql(const QString& text);
    void add_sql(const QString& line);
    /// The table selected from, as written.
    QString table_name() const;

    /// In lower case, each once, in order of first appearance: this is also their order by position.
    const QStringList& param_names() const { return param_names_; }
    bool has_param(const QString& name) const { return param_names_.contains(name.toLower()); }
    /// `query.param("codice") = codice`. NULL until set. Raises when the text has no such parameter.
    Variant& param(const QString& name);
    Variant& param(int position);
    /// Sets the first parameters from one value or a list; raises when there are more values than parameters.
    void bind(const Variant& values);
    void bind_named(const Values& values);

    /// Whether the server keeps the select parsed for the connection's session, so that running it again with other
    /// values sends only those (see `Connection::select_prepared`). Kept by `set_sql`.
    void set_prepared(bool prepared) { prepared_ = prepared; }

    /// Runs the statement, again if it is open (dropping any pending change), and is true when it gave a row.
    bool open();
    /// The same after setting parameters by position: `articolo.open(codice)`.
    template <class... Args>
    bool open(const Variant& first, const Args&... others) {
        bind(Variant::List{first, Variant(others)...});
        return open();
    }
    /// Runs a statement that returns no rows, and gives the number of rows it matched.
    qint64 execute();

    /// Reads the rows again and stays on the same one, or near it when it is gone. Opens a closed query.
    void refresh();
    /// Reads again the current row's columns of the table selected from; false when the row is gone.
    bool refresh_record();

    /// After an insert only these columns of the table, and `id`, are read back; the others keep what was posted,
    /// with no text cut to its column's size nor any value that a trigger gave. For a writer of many rows that reads
    /// none of those next. Empty, as it starts, for every column. Kept by `set_sql`.
    void set_read_back(QStringList columns) { read_back_ = std::move(columns); }

    /// Edits go to `target` by `id`, with the columns that the table selected from gives under the same names; a new
    /// row's defaults are those of `target.table`. Kept by `set_sql`.
    void set_write_target(WriteTarget target) { write_target_ = std::move(target); }

protected:
    Variant::List default_values() override;
    void store_new(Variant::List& values) override;
    void store_changed(const Variant::List& stored, const Variant::List& edited) override;
    void store_deleted(const Variant::List& values) override;

private:
    /// The table that edits go to.
    struct Target {
        QString table;
        std::vector<int> columns;
        int key = -1;
        /// A new row's values, once known.
        std::optional<Variant::List> defaults;
    };

    Variant value_of(const QString& name) const;
    QString bound_text() const;
    Result fetch() const;
    const Target& target();
    const Target& writable_target();
    /// Where edits go: the write target, or the table selected from.
    WriteTarget writes();
    Values differences(const Variant::List& from, const Variant::List& to);
    /// Reads the columns at `indices`, of the target's, from the stored row with that id.
    bool read_back(const Variant& id, const std::vector<int>& indices, Variant::List& values);
    /// The target's columns that an insert reads back.
    std::vector<int> inserted_read_back();
    QStringList names_of(const std::vector<int>& indices) const;
    /// Puts the first row of `stored`, which holds the columns at `indices`, into `values`; false when there is none.
    bool take_stored(const Result& stored, const std::vector<int>& indices, Variant::List& values);

    Connection* connection_ = nullptr;
    QString text_;
    QStringList param_names_;
    std::map<QString, Variant> param_values_;
    std::optional<Target> target_;
    QStringList read_back_;
    std::optional<WriteTarget> write_target_;
    bool prepared_ = false;
};

} // namespace zt::sql
