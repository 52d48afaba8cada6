#pragma once

#include "platform/base/variant.h"
#include "platform/grid/arrangement.h"

#include <map>
#include <optional>

namespace zt::sql {
class Dataset;
}

namespace zt::grid {

/// A run of rows, [first, end), that share the values of the grouped columns down to `level`.
struct Group {
    int level = 0;
    int first = 0;
    int end = 0;
    bool expanded = false;
};

struct Line {
    enum class Kind { row, group_title, group_footer };
    Kind kind = Kind::row;
    /// Of the dataset's row, or of the group.
    int index = 0;
};

struct Total {
    Summary summary;
    Variant value;
};

/// The lines that a grid shows for a dataset already sorted in the arrangement's row order: the rows themselves, or
/// groups, collapsed at first, with their titles and footers. Valid until the rows or the arrangement change.
class Outline {
public:
    Outline(const sql::Dataset& dataset, const Arrangement& arrangement);

    int line_count() const;
    Line line(int index) const;
    /// The line of a row, or the title of the collapsed group that hides it; -1 when there are no rows.
    int line_of_row(int row) const;

    const Group& group(int index) const { return groups_[index]; }
    /// "città: Roma (12)"
    QString group_title(int index) const;
    void set_expanded(int group, bool expanded);
    void set_all_expanded(bool expanded);
    /// Expands the groups that hold a row; false when they all were.
    bool reveal(int row);

    /// The summaries chosen for a column; while rows are grouped, a column of amounts with none shows its sum: one of
    /// decimal numbers, unless it `sums_in_groups` not.
    std::set<Summary> summaries(const Column& column) const;
    bool has_summaries() const;
    /// A column's summaries over a group, or over all rows. NULL values do not count.
    const std::vector<Total>& totals(const Column& column, std::optional<int> group = {}) const;
    /// The same as texts: "1.234,50" for a sum, "massimo 99,00" for the others.
    QStringList total_texts(const Column& column, std::optional<int> group = {}) const;

    QString cell_text(int row, const Column& column) const;

private:
    void find_groups(int level, int first, int end);
    void list_lines();

    const sql::Dataset& dataset_;
    const Arrangement& arrangement_;
    /// In the order of their titles: each is followed by the groups inside it.
    std::vector<Group> groups_;
    /// Empty without groups, when line and row are the same.
    std::vector<Line> lines_;
    mutable std::map<std::pair<const Column*, int>, std::vector<Total>> totals_;
};

} // namespace zt::grid
