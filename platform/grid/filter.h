#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>
#include <span>
#include <vector>

namespace zt::sql {
class Dataset;
class Record;
} // namespace zt::sql

namespace zt::grid {

enum class Operator { equal, not_equal, less, at_most, greater, at_least, like, not_like, blank, not_blank };

struct OperatorInfo {
    Operator value;
    const char* symbol;  ///< in files
    const char* caption; ///< for the user
    bool takes_value = true;
};

/// Every operator, in the order of the enumeration.
std::span<const OperatorInfo> operators();

/// A test on one column. The value is as the user types it ("1.234,5", "31/12/2026"). A `like` pattern is compared
/// with the plain text of any kind of column; "%" stands for any run of characters.
struct Condition {
    QString field;
    Operator op = Operator::equal;
    QString value;

    bool operator==(const Condition&) const = default;
};

enum class Junction { all, any };

struct Filter {
    Junction junction = Junction::all;
    std::vector<Condition> conditions;

    bool operator==(const Filter&) const = default;

    /// "(codice come A%) e (prezzo > 10)"
    QString text() const;
    /// What the filter row shows for a column: the value of its first equal or like condition.
    QString cell_text(const QString& field) const;
    /// Replaces a column's conditions by what was typed in the filter row: like when the text holds "%", else equal,
    /// and none when it is empty.
    void set_cell_text(const QString& field, const QString& text);
};

using RowTest = std::function<bool(const sql::Record&)>;

/// The filter as a test on the dataset's rows; an empty function when it lets every row pass. A condition on a field
/// that the dataset lacks is left out, and one whose value does not suit its column matches no row.
RowTest compile(const Filter& filter, const sql::Dataset& dataset, bool case_sensitive = false);

QJsonObject to_json(const Filter& filter);
/// Raises zt::Error when it is not what to_json() gives.
Filter filter_from_json(const QJsonObject& json);

/// Filter files (docs/lookup.md). Failures raise zt::Error.
void save_filter(const QString& path, const Filter& filter);
Filter load_filter(const QString& path);

} // namespace zt::grid
