#include "platform/grid/outline.h"

#include "platform/base/number.h"
#include "platform/grid/accumulator.h"
#include "platform/sql/dataset.h"

#include <algorithm>

namespace zt::grid {
namespace {

const QString amount_format = ",0.00;-,0.00";

/// As the dataset's sort tells values apart.
bool same_value(const sql::Cell& a, const sql::Cell& b) {
    return a.bytes() == b.bytes() || a.text().compare(b.text(), Qt::CaseInsensitive) == 0;
}

} // namespace

Outline::Outline(const sql::Dataset& dataset, const Arrangement& arrangement)
    : dataset_(dataset), arrangement_(arrangement) {
    find_groups(0, 0, dataset.record_count());
    list_lines();
}

void Outline::find_groups(int level, int first, int end) {
    if (level >= arrangement_.grouping.size() || first == end)
        return;
    const int column = dataset_.column_index(arrangement_.grouping[level]);
    while (first < end) {
        int next = first + 1;
        while (next < end && same_value(dataset_.row(first).field(column), dataset_.row(next).field(column)))
            ++next;
        groups_.push_back({level, first, next});
        find_groups(level + 1, first, next);
        first = next;
    }
}

void Outline::list_lines() {
    lines_.clear();
    const bool footers = has_summaries();
    std::vector<int> open_groups;
    const auto close_down_to = [&](int level) {
        for (; std::ssize(open_groups) > level; open_groups.pop_back())
            if (footers)
                lines_.push_back({Line::Kind::group_footer, open_groups.back()});
    };
    int hidden_until = 0;
    for (int index = 0; index < std::ssize(groups_); ++index) {
        const Group& group = groups_[index];
        if (group.first < hidden_until)
            continue;
        close_down_to(group.level);
        open_groups.push_back(index);
        lines_.push_back({Line::Kind::group_title, index});
        if (!group.expanded)
            hidden_until = group.end;
        else if (group.level + 1 == arrangement_.grouping.size())
            for (int row = group.first; row < group.end; ++row)
                lines_.push_back({Line::Kind::row, row});
    }
    close_down_to(0);
}

int Outline::line_count() const {
    return groups_.empty() ? dataset_.record_count() : static_cast<int>(lines_.size());
}

Line Outline::line(int index) const {
    return groups_.empty() ? Line{Line::Kind::row, index} : lines_[index];
}

int Outline::line_of_row(int row) const {
    if (groups_.empty())
        return row < dataset_.record_count() ? row : -1;
    const auto found = std::ranges::find_if(lines_, [&](const Line& line) {
        if (line.kind == Line::Kind::row)
            return line.index == row;
        return !groups_[line.index].expanded && row < groups_[line.index].end;
    });
    return found == lines_.end() ? -1 : static_cast<int>(found - lines_.begin());
}

QString Outline::group_title(int index) const {
    const Group& group = groups_[index];
    const Column& column = *std::ranges::find(arrangement_.columns, arrangement_.grouping[group.level], &Column::field);
    return QString("%1: %2 (%3)")
        .arg(column.caption, cell_text(group.first, column), QString::number(group.end - group.first));
}

void Outline::set_expanded(int group, bool expanded) {
    groups_[group].expanded = expanded;
    list_lines();
}

void Outline::set_all_expanded(bool expanded) {
    for (Group& group : groups_)
        group.expanded = expanded;
    list_lines();
}

bool Outline::reveal(int row) {
    bool changed = false;
    for (Group& group : groups_)
        if (row >= group.first && row < group.end)
            changed |= !std::exchange(group.expanded, true);
    if (changed)
        list_lines();
    return changed;
}

std::set<Summary> Outline::summaries(const Column& column) const {
    if (column.summaries.empty() && column.sums_in_groups && !groups_.empty() &&
        !arrangement_.grouping.contains(column.field) && dataset_[column.field].column().kind == sql::FieldKind::number)
        return {Summary::sum};
    return column.summaries;
}

bool Outline::has_summaries() const {
    return std::ranges::any_of(arrangement_.visible_columns(),
                               [&](const Column* column) { return !summaries(*column).empty(); });
}

const std::vector<Total>& Outline::totals(const Column& column, std::optional<int> group) const {
    const auto [entry, is_new] = totals_.try_emplace({&column, group.value_or(-1)});
    const std::set<Summary> wanted = summaries(column);
    if (!is_new || wanted.empty())
        return entry->second;

    const Group rows = group ? groups_[*group] : Group{.end = dataset_.record_count()};
    const int index = dataset_.column_index(column.field);
    Accumulator accumulator;
    for (int row = rows.first; row < rows.end; ++row)
        accumulator.add(dataset_.row(row).field(index).value());
    for (const Summary summary : wanted)
        entry->second.push_back({summary, accumulator.result(summary)});
    return entry->second;
}

QStringList Outline::total_texts(const Column& column, std::optional<int> group) const {
    QStringList texts;
    for (const auto& [summary, value] : totals(column, group)) {
        const QString text =
            value.is_numeric() && summary != Summary::count
                ? format_number(value.number(), column.format.isEmpty() ? amount_format : column.format)
                : value.text();
        texts << (summary == Summary::sum ? text : summary_name(summary) + ' ' + text);
    }
    return texts;
}

QString Outline::cell_text(int row, const Column& column) const {
    const Variant value = dataset_.row(row)[column.field];
    return value.is_numeric() ? format_number(value.number(), column.format) : value.text();
}

} // namespace zt::grid
