#pragma once

#include "platform/grid/accumulator.h"
#include "platform/grid/export.h"
#include "platform/grid/filter.h"

#include <map>
#include <unordered_map>

namespace zt::sql {
class Cell;
}

namespace zt::grid {

enum class PivotArea { none, rows, columns, data };

/// A field of a pivot: a column of the dataset, or with no `field` the count of the records.
struct PivotField {
    /// The program's name for it, by which layouts find it again.
    QString name;
    QString field;
    QString caption;
    /// For its values and totals in the data area.
    QString format;
    PivotArea area = PivotArea::none;
    /// What the data area shows of it; the count field always counts.
    Summary summary = Summary::sum;
    /// Its values in the rows or columns, from the greatest.
    bool descending = false;

    bool counts_records() const { return field.isEmpty(); }
    /// "importo", "massimo di importo".
    QString data_caption() const;
};

/// How a pivot presents its dataset: the fields in each area, in order, and the filter on the records.
struct PivotLayout {
    /// Those of one area are in the order in which they nest: the outermost first.
    std::vector<PivotField> fields;
    Filter prefilter;
    bool prefilter_active = true;

    PivotField* find(const QString& name);
    const PivotField* find(const QString& name) const { return const_cast<PivotLayout&>(*this).find(name); }
    std::vector<const PivotField*> in_area(PivotArea area) const;
    /// Moves a field to an area, before the one that is there at `position` (-1: last).
    void move(const QString& name, PivotArea area, int position = -1);
};

/// The INI form of a layout: a section for each field, by its name, and one for the prefilter. Failures raise
/// zt::Error.
void save_pivot_layout(const QString& path, const PivotLayout& layout);
/// `current` as stored: fields that it lacks are skipped, and its others keep their place.
PivotLayout restore_pivot_layout(PivotLayout current, const QString& path);

/// The totals of the records that pass the prefilter, by the values of the row and column fields, and the cells in
/// which a pivot lays them out. Groups of values start collapsed. Valid while the dataset's rows stay the same.
class PivotTable {
public:
    PivotTable(const sql::Dataset& dataset, const PivotLayout& layout);

    struct Cell {
        enum class Kind { corner, column_title, row_title, value, total };
        Kind kind = Kind::corner;
        /// A title's words. A value's are made from it when asked for, since few of a large table show.
        QString label;
        Variant value;
        /// Of a value.
        QString format;
        /// A title that opens and closes its group: the node on its axis.
        int node = -1;
        bool expanded = false;
        /// A title covers the columns, or the lines, of its whole group: this many. A cell that one covers has 0.
        int span = 1;

        bool is_title() const { return kind != Kind::value && kind != Kind::total; }
        /// As shown: "1.234,50".
        QString text() const;
    };
    /// Titles first: the column titles in the top lines, the row titles in the left columns.
    const std::vector<std::vector<Cell>>& cells() const { return cells_; }
    int title_lines() const { return title_lines_; }
    int title_columns() const { return title_columns_; }

    enum class Axis { rows, columns };
    void set_expanded(Axis axis, int node, bool expanded);
    void set_all_expanded(bool expanded);

    /// The cells as the exports write them.
    ExportTable export_table(const QString& title) const;
    /// For each line below the titles, its values on the rows' fields: "A / 2026", "Totale A", "Totale complessivo".
    const QStringList& line_labels() const { return line_labels_; }
    /// For each column right of the titles, the same on the columns' fields, and the data field.
    const std::vector<std::pair<QString, QString>>& column_labels() const { return column_labels_; }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    struct Node {
        int parent = -1;
        /// 0 for the whole, 1 for the values of the first field...
        int level = 0;
        Variant value;
        QString text;
        std::vector<int> children;
        std::unordered_map<std::string, int, TextHash, std::equal_to<>> by_value;
        bool expanded = false;
    };
    struct Entry {
        int node;
        /// The totals of an expanded group, after its members.
        bool closing;
    };

    static int child(std::vector<Node>& nodes, int parent, const sql::Cell& cell, const PivotField& field);
    static void sort(std::vector<Node>& nodes, int node, const std::vector<PivotField>& fields);
    const std::vector<Accumulator>* totals(int row, int column) const;
    static std::vector<Entry> entries(const std::vector<Node>& nodes);
    static Cell title(const std::vector<Node>& nodes, const Entry& entry, int level, const Entry* previous);
    static QString label(const std::vector<Node>& nodes, const Entry& entry);
    Cell value_cell(const Entry& row, const Entry& column, const PivotField& field, int index) const;
    void lay_out();
    void cover_groups(int data_count);

    std::vector<PivotField> rows_;
    std::vector<PivotField> columns_;
    std::vector<PivotField> data_;
    std::vector<Node> row_nodes_{1};
    std::vector<Node> column_nodes_{1};
    /// By row node and column node: one accumulator for each data field.
    std::unordered_map<std::uint64_t, std::vector<Accumulator>> totals_;
    std::vector<std::vector<Cell>> cells_;
    QStringList line_labels_;
    std::vector<std::pair<QString, QString>> column_labels_;
    int title_lines_ = 0;
    int title_columns_ = 0;
};

/// Writes the cells of a pivot as they stand, as "xls", "xlsx", "html" or "txt"; or as "xml": `<pivot>` holding a
/// `<riga titolo>` for each line, of `<valore colonna dato>`. Failures raise zt::Error.
void export_pivot(const PivotTable& table, const QString& path, const QString& format);

} // namespace zt::grid
