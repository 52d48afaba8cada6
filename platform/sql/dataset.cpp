#include "platform/sql/dataset.h"

#include "platform/base/error.h"

namespace zt::sql {

Dataset::Dataset() = default;
Dataset::Dataset(Dataset&&) noexcept = default;
Dataset& Dataset::operator=(Dataset&&) noexcept = default;
Dataset::~Dataset() = default;

void Dataset::require_open() const {
    if (!is_open())
        throw Error("operazione non possibile: l'archivio non è aperto");
}

void Dataset::close() {
    if (!is_open())
        return;
    columns_.clear();
    names_.clear();
    rows_ = decltype(rows_)();
    visible_.clear();
    settle_at(0);
    enter(State::closed, Change::columns);
}

void Dataset::load(Result result) {
    // Controls keep their columns when the same statement is run again.
    const bool same_columns = is_open() && std::ranges::equal(columns_, result.columns, [](auto& a, auto& b) {
                                  return a.name == b.name && a.kind == b.kind;
                              });
    columns_ = std::move(result.columns);
    if (!same_columns)
        index_columns();
    rows_ = std::move(result.rows);
    state_ = State::browse;
    sort_keys_.clear();
    select_visible_rows();
    settle_at(0);
    bof_ = true;
    enter(State::browse, same_columns ? Change::rows : Change::columns);
    after_open();
    if (is_open())
        after_scroll();
}

void Dataset::reload(std::vector<PackedRow> rows, int key_column) {
    const std::string key(key_column < 0 ? std::string_view() : stored_bytes(Record::current, key_column));
    rows_ = std::move(rows);
    select_visible_rows();
    const auto same = key.empty()
                          ? visible_.end()
                          : std::ranges::find_if(visible_, [&](int row) { return rows_[row][key_column] == key; });
    settle_at(same == visible_.end() ? position_ : static_cast<int>(same - visible_.begin()));
    notify(Change::rows);
    after_scroll();
}

void Dataset::replace_current_row(const Variant::List& values) {
    rows_[visible_.at(position_)] = PackedRow(columns_, values);
    notify(Change::values);
}

void Dataset::settle_at(int index) {
    position_ = std::clamp(index, 0, std::max(record_count() - 1, 0));
    bof_ = eof_ = empty();
}

void Dataset::go(int index, bool bof, bool eof) {
    before_scroll();
    settle_at(index);
    bof_ |= bof;
    eof_ |= eof;
    notify(Change::position);
    after_scroll();
}

void Dataset::first() {
    finish_editing();
    go(0, true, false);
}

void Dataset::last() {
    finish_editing();
    go(record_count() - 1, false, true);
}

void Dataset::next() {
    finish_editing();
    if (position_ + 1 < record_count())
        go(position_ + 1, false, false);
    else
        eof_ = true;
}

void Dataset::prior() {
    finish_editing();
    if (position_ > 0)
        go(position_ - 1, false, false);
    else
        bof_ = true;
}

void Dataset::move_to(int index) {
    finish_editing();
    go(index, false, false);
}

void Dataset::finish_editing() {
    require_open();
    if (!editing())
        return;
    store_input();
    modified_ ? post() : cancel();
}

Variant::List Dataset::default_values() {
    return Variant::List(columns_.size());
}

void Dataset::edit() {
    require_open();
    if (editing())
        return;
    if (empty())
        return append();
    before_edit();
    buffer_ = stored_values();
    enter(State::edit, Change::values);
}

void Dataset::append() {
    finish_editing();
    before_insert();
    before_scroll();
    buffer_ = default_values();
    position_before_insert_ = std::exchange(position_, record_count());
    bof_ = false;
    eof_ = true;
    enter(State::insert, Change::rows);
    if (state_ != State::insert)
        return;
    after_insert();
    modified_ = false;
    after_scroll();
}

void Dataset::post() {
    if (!editing())
        return;
    store_input();
    before_post();
    if (!editing())
        return;
    const bool inserting = state_ == State::insert;
    Variant::List values = buffer_;
    if (inserting) {
        store_new(values);
        visible_.push_back(static_cast<int>(rows_.size()));
        rows_.emplace_back();
        eof_ = false;
    } else {
        store_changed(stored_values(), values);
    }
    rows_[visible_[position_]] = PackedRow(columns_, values);
    enter(State::browse, inserting ? Change::rows : Change::values);
    after_post();
}

void Dataset::cancel() {
    if (!editing())
        return;
    const bool inserting = state_ == State::insert;
    if (inserting)
        settle_at(position_before_insert_);
    enter(State::browse, inserting ? Change::rows : Change::values);
    after_cancel();
    if (inserting)
        after_scroll();
}

void Dataset::remove() {
    require_open();
    if (state_ == State::insert)
        return cancel();
    if (empty())
        throw Error("non c'è alcun record da cancellare");
    before_delete();
    before_scroll();
    if (empty() || state_ == State::insert)
        return;
    store_deleted(stored_values());
    const int removed = visible_[position_];
    rows_.erase(rows_.begin() + removed);
    visible_.erase(visible_.begin() + position_);
    for (int& row : visible_)
        row -= row > removed;
    settle_at(position_);
    enter(State::browse, Change::rows);
    after_delete();
    after_scroll();
}

void Dataset::enter(State state, Change change) {
    state_ = state;
    modified_ = false;
    notify(change);
    notify_state();
}

void Dataset::notify(Change change) {
    if (disabled_ == 0)
        changed(change);
    else
        held_change_ = std::min({change, held_change_.value_or(change), Change::rows});
}

void Dataset::notify_state() {
    if (disabled_ == 0 && std::exchange(announced_state_, state_) != state_)
        state_changed();
}

Dataset::ControlsDisabled::ControlsDisabled(Dataset& dataset)
    : dataset_(dataset), exceptions_(std::uncaught_exceptions()) {
    ++dataset_.disabled_;
}

Dataset::ControlsDisabled::~ControlsDisabled() noexcept(false) {
    if (--dataset_.disabled_ > 0)
        return;
    try {
        if (const auto change = std::exchange(dataset_.held_change_, {}))
            dataset_.changed(*change);
        dataset_.notify_state();
    } catch (...) {
        // The failure already on its way is the one to report.
        if (std::uncaught_exceptions() == exceptions_)
            throw;
    }
}

void MemoryTable::open(std::vector<Column> columns) {
    load({.columns = std::move(columns)});
}

void MemoryTable::copy_from(const Dataset& source) {
    Result copy{.columns = source.columns()};
    Variant::List values(copy.columns.size());
    for (const Record& record : source) {
        for (int column = 0; column < source.column_count(); ++column)
            values[column] = record.field(column).value();
        copy.rows.emplace_back(copy.columns, values);
    }
    load(std::move(copy));
}

void MemoryTable::clear() {
    open(columns());
}

void MemoryTable::add(const Variant::List& values) {
    append();
    for (int column = 0; column < std::ssize(values); ++column)
        field(column) = values[column];
    post();
}

} // namespace zt::sql
