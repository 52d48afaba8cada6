// Which rows of a dataset show, in what order, and finding one among them.

#include "platform/sql/dataset.h"
#include "platform/sql/filter.h"

#include <numeric>

namespace zt::sql {
namespace {

/// One column's values in a form that compares quickly.
class SortColumn {
public:
    SortColumn(const Column& column, SortKey key, const std::vector<PackedRow>& rows)
        : direction_(key.descending ? -1 : 1), textual_(column.is_text() || column.kind == FieldKind::blob) {
        for (const PackedRow& row : rows) {
            const std::string_view bytes = row[key.column];
            if (textual_)
                add_folded(bytes);
            else
                numbers_.push_back(bytes.data() ? column.decode(bytes).number() : -INFINITY);
        }
    }

    int compare(int a, int b) const {
        return direction_ *
               (textual_ ? text(a).compare(text(b)) : (numbers_[a] > numbers_[b]) - (numbers_[a] < numbers_[b]));
    }

private:
    void add_folded(std::string_view bytes) {
        if (std::ranges::any_of(bytes, [](char c) { return c & 0x80; }))
            texts_ += QString::fromUtf8(bytes.data(), std::ssize(bytes)).toLower().toStdString();
        else
            for (const char c : bytes)
                texts_ += c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
        starts_.push_back(texts_.size());
    }

    std::string_view text(int row) const { return {texts_.data() + starts_[row], starts_[row + 1] - starts_[row]}; }

    int direction_;
    bool textual_;
    /// One after the other, which keeps a large sort within the cache.
    std::string texts_;
    std::vector<std::size_t> starts_{0};
    std::vector<double> numbers_;
};

bool matches(const Cell& cell, const Variant& sought, LocateOptions options) {
    if (!cell.column().is_text())
        return cell.value() == sought;
    const auto sensitivity = options.ignore_case ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return options.partial ? cell.text().startsWith(sought.text(), sensitivity)
                           : cell.text().compare(sought.text(), sensitivity) == 0;
}

} // namespace

bool Dataset::locate(const QString& fields, const Variant& values, LocateOptions options) {
    finish_editing();
    std::vector<int> keys;
    for (const QString& name : fields.split(';', Qt::SkipEmptyParts))
        keys.push_back(column_index(name.trimmed()));
    for (int index = 0; index < record_count(); ++index) {
        int key = 0;
        while (key < std::ssize(keys) && matches(row(index).field(keys[key]), values[key], options))
            ++key;
        if (key == std::ssize(keys)) {
            go(index, false, false);
            return true;
        }
    }
    return false;
}

void Dataset::set_filter(const QString& condition) {
    if (is_open() && !condition.trimmed().isEmpty())
        compile_filter(condition, *this);
    filter_text_ = condition;
    refilter();
}

void Dataset::set_predicate(std::function<bool(const Record&)> predicate) {
    predicate_ = std::move(predicate);
    refilter();
}

void Dataset::refilter() {
    if (!is_open())
        return;
    finish_editing();
    select_visible_rows();
    settle_at(0);
    bof_ = true;
    notify(Change::rows);
    after_scroll();
}

void Dataset::select_visible_rows() {
    visible_.resize(rows_.size());
    std::iota(visible_.begin(), visible_.end(), 0);
    const auto condition = filter_text_.trimmed().isEmpty() ? nullptr : compile_filter(filter_text_, *this);
    if (condition || predicate_) {
        std::vector<int> kept;
        for (const int index : visible_)
            if ((!condition || condition(row(index))) && (!predicate_ || predicate_(row(index))))
                kept.push_back(index);
        visible_ = std::move(kept);
    }
    sort_visible_rows();
}

void Dataset::sort_visible_rows() {
    if (sort_keys_.empty())
        return;
    std::vector<SortColumn> keys;
    keys.reserve(sort_keys_.size());
    for (const SortKey key : sort_keys_)
        keys.emplace_back(columns_.at(key.column), key, rows_);
    std::ranges::stable_sort(visible_, [&](int a, int b) {
        for (const SortColumn& key : keys)
            if (const int order = key.compare(a, b))
                return order < 0;
        return false;
    });
}

void Dataset::sort(std::vector<SortKey> keys) {
    finish_editing();
    sort_keys_ = std::move(keys);
    if (empty())
        return;
    const int current = visible_[position_];
    std::ranges::sort(visible_);
    sort_visible_rows();
    settle_at(static_cast<int>(std::ranges::find(visible_, current) - visible_.begin()));
    notify(Change::rows);
}

void Dataset::sort_by(const QString& fields) {
    std::vector<SortKey> keys;
    for (const QString& item : QString(fields).replace(';', ',').split(',', Qt::SkipEmptyParts)) {
        QString name = item.trimmed();
        const bool descending = name.endsWith(" desc", Qt::CaseInsensitive);
        if (descending || name.endsWith(" asc", Qt::CaseInsensitive))
            name = name.section(' ', 0, -2).trimmed();
        keys.push_back({column_index(name), descending});
    }
    sort(std::move(keys));
}

} // namespace zt::sql
