#pragma once

#include <QJsonObject>
#include <QString>

#include <array>
#include <set>
#include <vector>

namespace zt::grid {

enum class Summary { sum, minimum, maximum, count, average };
inline constexpr std::array all_summaries{Summary::sum, Summary::minimum, Summary::maximum, Summary::count,
                                          Summary::average};

/// "somma", "minimo"...
QString summary_name(Summary summary);

struct Column {
    QString field;
    QString caption;
    /// In pixels.
    int width = 100;
    bool visible = true;
    /// A display format for numbers and their summaries; when empty, numbers show as their plain text.
    QString format;
    /// Shown in the footer of the grid and of every group.
    std::set<Summary> summaries;
    /// Whether a column of decimal numbers without summaries shows its sum while rows are grouped: true for amounts,
    /// false for prices and the like, whose sum means nothing.
    bool sums_in_groups = true;
};

struct SortKey {
    QString field;
    bool descending = false;

    bool operator==(const SortKey&) const = default;
};

/// How a grid presents its dataset: all that the user can change but the filter.
struct Arrangement {
    /// From left to right, the hidden ones too.
    std::vector<Column> columns;
    std::vector<SortKey> sorting;
    /// The outermost first. A grouped column is sorted in the direction that `sorting` gives it, else ascending.
    QStringList grouping;

    /// Null when there is no column of that field.
    Column* find(const QString& field);
    std::vector<const Column*> visible_columns() const;
    /// The grouped columns, then the other sorted ones.
    std::vector<SortKey> row_order() const;

    enum class SortAction { replace, add, remove };
    /// A click on a title: it sorts ascending, or turns round a column that is sorted already.
    void sort_by(const QString& field, SortAction action);
    /// Puts a column in the place of another, which moves towards where the first one was.
    void move_column(const QString& field, const QString& target);
};

/// Captions and formats belong to the program, and are not stored.
QJsonObject to_json(const Arrangement& arrangement, bool with_summaries);

/// `current` rearranged as stored. Stored columns that it lacks are ignored, and its other columns go last.
/// Raises zt::Error when `json` is not what to_json() gives.
Arrangement rearranged(Arrangement current, const QJsonObject& json);

} // namespace zt::grid
