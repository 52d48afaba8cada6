#pragma once

#include "platform/base/signal.h"
#include "platform/sql/row.h"

#include <QStringList>

namespace zt::sql {

class Dataset;

/// The name of a field, in any case. Only ever a parameter.
class FieldName {
public:
    FieldName(const char* name) : view_(name) {}
    /// `row[0]` would be a null name: write `row.field(0)`.
    FieldName(int) = delete;
    FieldName(const QString& name) : utf8_(name.toUtf8()), view_(utf8_.constData(), utf8_.size()) {}
    std::string_view view() const { return view_; }

private:
    QByteArray utf8_;
    std::string_view view_;
};

/// One value of a dataset. A view: read it at once, and keep `value()` if you need it later.
/// NULL, and any field of an empty dataset, reads as "", 0 and the empty date.
class Cell {
public:
    const Column& column() const;
    bool is_null() const;
    Variant value() const;
    operator Variant() const { return value(); }

    QString text() const;
    double number() const;
    int integer() const;
    Date date() const { return value().date(); }
    DateTime date_time() const { return value().date_time(); }
    QByteArray blob() const { return value().blob(); }
    /// The stored value in the server's notation, whatever an edit has made of it: for loops over many rows.
    std::string_view bytes() const;

    /// `riga["situazione"] == "evaso"`, as `Variant` compares.
    friend bool operator==(const Cell& cell, const Variant& other) { return cell.value() == other; }
    friend bool operator==(const Cell& cell, const Cell& other) { return cell.value() == other.value(); }

protected:
    Cell(const Dataset& dataset, int row, int column) : dataset_(&dataset), row_(row), column_(column) {}

    friend class Record;
    friend class Dataset;
    const Dataset* dataset_;
    int row_;
    int column_;
};

/// A value of the current row, which can be assigned in edit or insert state: `tabella["quantita"] = 5`.
/// The value is converted as `Column::convert` says.
class Field : public Cell {
public:
    Field(const Field&) = default;
    Field& operator=(const Variant& value);
    Field& operator=(const Field& other) { return *this = other.value(); }
    /// What the row held before this edit; null for a new row.
    Variant old_value() const;

private:
    friend class Dataset;
    using Cell::Cell;
};

/// One row of a dataset, read without moving to it. A view, valid until the rows change.
/// A dataset converts to its current row, so a function that reads a row takes a `Record`.
class Record {
public:
    /// Follows the current row as the dataset moves.
    Record(const Dataset& dataset) : Record(dataset, current) {}

    Cell operator[](const FieldName& name) const;
    Cell field(int column) const { return {*dataset_, row_, column}; }
    const Dataset& dataset() const { return *dataset_; }

private:
    friend class Dataset;
    friend class Cell;
    static constexpr int current = -1;
    Record(const Dataset& dataset, int row) : dataset_(&dataset), row_(row) {}

    const Dataset* dataset_;
    int row_;
};

enum class State { closed, browse, edit, insert };

/// What the controls of a dataset must show again.
enum class Change {
    columns,  ///< opened or closed: columns and rows may all differ
    rows,     ///< rows were added, removed, filtered, sorted or read again
    position, ///< another row is current
    values,   ///< the current row's values, or the state
};

struct SortKey {
    int column = 0;
    bool descending = false;
};

struct LocateOptions {
    bool ignore_case = false;
    /// A text matches when it begins with the value sought.
    bool partial = false;
};

/// Rows held on the client, with a current row that can be edited. See `Query` and `MemoryTable`.
///
///     for (const auto& riga : righe)                     // reads; the current row stays where it is
///     for (righe.first(); !righe.eof(); righe.next())    // moves, so it can edit, and raises events
///
/// Moving off a modified row posts it; a row in edit or insert that was not modified is cancelled.
/// Event handlers may do anything to the dataset, and stop the operation by throwing.
class Dataset {
public:
    virtual ~Dataset();

    State state() const { return state_; }
    bool is_open() const { return state_ != State::closed; }
    /// In edit or insert state.
    bool editing() const { return state_ == State::edit || state_ == State::insert; }
    /// Whether a field was assigned since `edit` or `append` (`after_insert` handlers aside).
    bool modified() const { return modified_; }
    /// Drops the rows and any pending change.
    void close();

    // Fields. Of two equal names the first wins; an unknown name raises, on a closed dataset too.
    const std::vector<Column>& columns() const { return columns_; }
    int column_count() const { return static_cast<int>(columns_.size()); }
    /// -1 when there is no such field.
    int find_column(const FieldName& name) const;
    int column_index(const FieldName& name) const;
    bool has_field(const FieldName& name) const { return find_column(name) >= 0; }
    Field operator[](const FieldName& name) { return field(column_index(name)); }
    Cell operator[](const FieldName& name) const { return field(column_index(name)); }
    Field field(int column) { return {*this, Record::current, column}; }
    Cell field(int column) const { return {*this, Record::current, column}; }

    // Rows, as filtered and sorted. A row being inserted is not counted: it stands at index `record_count()`.
    int record_count() const { return static_cast<int>(visible_.size()); }
    bool empty() const { return visible_.empty(); }
    Record row(int index) const { return {*this, index}; }

    struct Iterator {
        const Dataset* dataset;
        int index;
        Record operator*() const { return dataset->row(index); }
        void operator++() { ++index; }
        bool operator==(const Iterator&) const = default;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, record_count()}; }

    // Moving. Stepping past either end sets `eof` or `bof` and leaves the last or first row current.
    int position() const { return position_; }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void first();
    void last();
    void next();
    void prior();
    /// To that index, or the nearest there is.
    void move_to(int index);
    /// Moves to the first row whose `fields` ("a" or "a;b") hold `values` (one, or a list); else stays, and is false.
    bool locate(const QString& fields, const Variant& values, LocateOptions options = {});

    /// Shows only the rows that meet a condition in SQL's notation (see filter.h), and goes to the first; ""
    /// shows all. A bad condition raises and changes nothing. The filter stays when the dataset is opened again.
    void set_filter(const QString& condition);
    const QString& filter() const { return filter_text_; }
    /// A filter in code, which applies together with the condition; an empty function removes it.
    void set_predicate(std::function<bool(const Record&)> predicate);
    /// Stable, texts without regard to case, NULL first. The current row stays current. No keys restore the
    /// original order. The order stays through `refresh`, but not when the dataset is opened again.
    void sort(std::vector<SortKey> keys);
    /// "descrizione, codice desc"
    void sort_by(const QString& fields);

    // Editing.
    /// Does nothing while editing; on an empty dataset it appends. A `state_changed` handler may have cancelled by
    /// the time it returns: test `editing()` where that can happen.
    void edit();
    /// A new last row holding the columns' defaults.
    void append();
    /// Stores the row. When that fails the row stays in edit. Does nothing in browse state.
    void post();
    void cancel();
    /// Deletes the current row; the next one, or else the last, becomes current. Raises when there is none.
    void remove();

    /// While one of these lives, `changed` and `state_changed` are held back, then raised once. They nest.
    class [[nodiscard]] ControlsDisabled {
    public:
        explicit ControlsDisabled(Dataset& dataset);
        ControlsDisabled(const ControlsDisabled&) = delete;
        ~ControlsDisabled() noexcept(false);

    private:
        Dataset& dataset_;
        int exceptions_;
    };
    ControlsDisabled disable_controls() { return ControlsDisabled(*this); }
    bool controls_disabled() const { return disabled_ > 0; }

    Signal<> after_open;
    /// Around every move; `after_scroll` also follows opening, appending, deleting and filtering.
    Signal<> before_scroll, after_scroll;
    Signal<> before_edit, before_insert, after_insert;
    Signal<> before_post, after_post, after_cancel;
    Signal<> before_delete, after_delete;
    Signal<> state_changed;
    /// A field of the current row was assigned; the argument is its column.
    Signal<int> field_changed;
    /// For controls: show the data again.
    Signal<Change> changed;
    /// For controls: the row is about to be posted or left, so store what was typed.
    Signal<> store_input;
    /// For controls, which may outlive the dataset: expires when it is destroyed.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

protected:
    Dataset();
    /// Only a dataset that no control or handler refers to may be moved.
    Dataset(Dataset&&) noexcept;
    Dataset& operator=(Dataset&&) noexcept;

    /// Opens on these rows, at the first.
    void load(Result result);
    /// Takes new rows of the same columns, staying on the row with the same value in `key_column` if there is
    /// one (-1: no key), else at the same position.
    void reload(std::vector<PackedRow> rows, int key_column);
    void replace_current_row(const Variant::List& values);
    Variant::List current_values() const;
    /// Posts a modified row, cancels an unmodified one.
    void finish_editing();
    void require_open() const;

    // Where the rows are kept. `store_new` may complete the values.
    virtual Variant::List default_values();
    virtual void store_new(Variant::List&) {}
    virtual void store_changed(const Variant::List& /*stored*/, const Variant::List& /*edited*/) {}
    virtual void store_deleted(const Variant::List&) {}

private:
    friend class Cell;
    friend class Field;

    bool is_buffered(int row) const { return editing() && (row == Record::current || row == position_); }
    std::string_view stored_bytes(int row, int column) const;
    Variant::List stored_values() const;
    void assign(int column, const Variant& value);
    void index_columns();
    void select_visible_rows();
    void sort_visible_rows();
    void refilter();
    void go(int index, bool bof, bool eof);
    void settle_at(int index);
    void enter(State state, Change change);
    void notify(Change change);
    void notify_state();

    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
    std::vector<Column> columns_;
    /// An open-addressing hash table of lower-case names and their columns.
    std::vector<std::pair<std::string, int>> names_;
    std::vector<PackedRow> rows_;
    /// Indexes into `rows_`, filtered and sorted.
    std::vector<int> visible_;
    Variant::List buffer_;

    QString filter_text_;
    std::function<bool(const Record&)> predicate_;
    std::vector<SortKey> sort_keys_;

    State state_ = State::closed;
    State announced_state_ = State::closed;
    int position_ = 0;
    int position_before_insert_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    int disabled_ = 0;
    std::optional<Change> held_change_;
};

/// A dataset that lives only in memory: `MemoryTable({{"codice", FieldKind::text, 20}, {"quantita", number}})`.
class MemoryTable : public Dataset {
public:
    MemoryTable() = default;
    explicit MemoryTable(std::vector<Column> columns) { open(std::move(columns)); }

    /// Opens it, empty, with these columns.
    void open(std::vector<Column> columns);
    /// Opens it on a copy of the rows that `source` shows.
    void copy_from(const Dataset& source);
    void clear();
    /// Appends and posts a row, given column by column.
    void add(const Variant::List& values);
};

} // namespace zt::sql
