#include "platform/grid/pivot.h"

#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/io/files.h"
#include "platform/io/ini_file.h"
#include "platform/sql/dataset.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QXmlStreamWriter>

#include <algorithm>

namespace zt::grid {
namespace {

const QString grand_total = "Totale complessivo";

constexpr std::array area_names{"nessuna", "righe", "colonne", "dati"};

QString area_name(PivotArea area) {
    return area_names[static_cast<std::size_t>(area)];
}

std::optional<PivotArea> area_named(const QString& name) {
    const auto* found = std::ranges::find(area_names, name);
    return found == area_names.end() ? std::nullopt : std::optional(static_cast<PivotArea>(found - area_names.begin()));
}

std::uint64_t cell_key(int row, int column) {
    return (static_cast<std::uint64_t>(row) << 32U) | static_cast<std::uint32_t>(column);
}

} // namespace

QString PivotTable::Cell::text() const {
    if (is_title())
        return label;
    return value.is_numeric() && !format.isEmpty() ? format_number(value.number(), format) : value.text();
}

QString PivotField::data_caption() const {
    return summary == Summary::sum || counts_records() ? caption : summary_name(summary) + " di " + caption;
}

PivotField* PivotLayout::find(const QString& name) {
    const auto found = std::ranges::find(fields, name, &PivotField::name);
    return found == fields.end() ? nullptr : &*found;
}

std::vector<const PivotField*> PivotLayout::in_area(PivotArea area) const {
    std::vector<const PivotField*> found;
    for (const PivotField& field : fields)
        if (field.area == area)
            found.push_back(&field);
    return found;
}

void PivotLayout::move(const QString& name, PivotArea area, int position) {
    const auto from = std::ranges::find(fields, name, &PivotField::name);
    if (from == fields.end())
        return;
    PivotField moved = *from;
    moved.area = area;
    fields.erase(from);
    auto to = fields.end();
    if (position >= 0) {
        const std::vector<const PivotField*> there = in_area(area);
        if (position < std::ssize(there))
            to = fields.begin() + (there[position] - fields.data());
    }
    fields.insert(to, moved);
}

void save_pivot_layout(const QString& path, const PivotLayout& layout) {
    io::write_file(path, {});
    io::IniFile ini(path);
    for (const PivotField& field : layout.fields) {
        ini.set(field.name, "area", area_name(field.area));
        ini.set(field.name, "posizione", QString::number(&field - layout.fields.data()));
        ini.set(field.name, "totale", summary_name(field.summary));
        ini.set(field.name, "ordine", field.descending ? "decrescente" : "crescente");
    }
    ini.set("prefiltro", "attivo", layout.prefilter_active ? "si" : "no");
    ini.set("prefiltro", "filtro", QJsonDocument(to_json(layout.prefilter)).toJson(QJsonDocument::Compact));
    ini.save();
}

PivotLayout restore_pivot_layout(PivotLayout current, const QString& path) {
    const io::IniFile ini(path);
    if (ini.empty())
        throw Error("il file " + path + " non contiene un'impostazione della griglia");
    // The stored order: fields in the file go first, in the file's order, and the others keep theirs after them.
    std::vector<std::pair<int, PivotField>> stored;
    std::vector<PivotField> others;
    for (PivotField& field : current.fields) {
        if (!ini.contains(field.name, "area")) {
            others.push_back(field);
            continue;
        }
        field.area = area_named(ini.value(field.name, "area")).value_or(field.area);
        field.descending = ini.value(field.name, "ordine") == "decrescente";
        for (const Summary summary : all_summaries)
            if (ini.value(field.name, "totale") == summary_name(summary))
                field.summary = summary;
        stored.emplace_back(ini.value(field.name, "posizione").toInt(), field);
    }
    std::ranges::stable_sort(stored, {}, &std::pair<int, PivotField>::first);
    current.fields.clear();
    for (auto& [position, field] : stored)
        current.fields.push_back(std::move(field));
    current.fields.insert(current.fields.end(), others.begin(), others.end());
    if (ini.contains("prefiltro", "filtro")) {
        current.prefilter =
            filter_from_json(QJsonDocument::fromJson(ini.value("prefiltro", "filtro").toUtf8()).object());
        current.prefilter_active = ini.value("prefiltro", "attivo") != "no";
    }
    return current;
}

PivotTable::PivotTable(const sql::Dataset& dataset, const PivotLayout& layout) {
    for (const PivotField* field : layout.in_area(PivotArea::rows))
        if (dataset.has_field(field->field))
            rows_.push_back(*field);
    for (const PivotField* field : layout.in_area(PivotArea::columns))
        if (dataset.has_field(field->field))
            columns_.push_back(*field);
    for (const PivotField* field : layout.in_area(PivotArea::data))
        if (field->counts_records() || dataset.has_field(field->field))
            data_.push_back(*field);

    const auto indexes = [&](const std::vector<PivotField>& fields) {
        std::vector<int> found;
        for (const PivotField& field : fields)
            found.push_back(field.counts_records() ? -1 : dataset.column_index(field.field));
        return found;
    };
    const std::vector<int> row_columns = indexes(rows_);
    const std::vector<int> column_columns = indexes(columns_);
    const std::vector<int> data_columns = indexes(data_);
    // Sums, counts and averages read numbers as they are, and the count of any other field only whether it is NULL.
    std::vector<bool> adds_up(data_.size());
    std::vector<bool> numeric(data_.size());
    for (std::size_t field = 0; field < data_.size(); ++field) {
        const Summary summary = data_[field].counts_records() ? Summary::count : data_[field].summary;
        adds_up[field] = summary == Summary::sum || summary == Summary::count || summary == Summary::average;
        numeric[field] = data_columns[field] >= 0 && dataset.columns()[data_columns[field]].is_numeric();
    }
    const RowTest passes = layout.prefilter_active ? compile(layout.prefilter, dataset) : RowTest();

    // Each record counts in the cell of its innermost values, and each such cell in those of the groups around it.
    std::vector<std::uint64_t> leaves;
    std::uint64_t last_key = ~std::uint64_t();
    std::vector<Accumulator>* cell = nullptr;
    for (int index = 0; index < dataset.record_count(); ++index) {
        const sql::Record record = dataset.row(index);
        if (passes && !passes(record))
            continue;
        int row = 0;
        for (std::size_t level = 0; level < rows_.size(); ++level)
            row = child(row_nodes_, row, record.field(row_columns[level]), rows_[level]);
        int column = 0;
        for (std::size_t level = 0; level < columns_.size(); ++level)
            column = child(column_nodes_, column, record.field(column_columns[level]), columns_[level]);
        if (const std::uint64_t key = cell_key(row, column); key != std::exchange(last_key, key)) {
            cell = &totals_[key];
            if (cell->empty()) {
                cell->resize(data_.size());
                leaves.push_back(key);
            }
        }
        for (std::size_t field = 0; field < data_.size(); ++field) {
            if (data_columns[field] < 0) {
                (*cell)[field].add_to_sum(1);
                continue;
            }
            const sql::Cell value = record.field(data_columns[field]);
            if (value.is_null())
                continue;
            if (adds_up[field])
                (*cell)[field].add_to_sum(numeric[field] ? value.number() : 0);
            else
                (*cell)[field].add(value.value());
        }
    }
    const auto path = [](const std::vector<Node>& nodes, int node) {
        std::vector<int> found;
        for (; node > 0; node = nodes[node].parent)
            found.push_back(node);
        found.push_back(0);
        return found;
    };
    for (const std::uint64_t key : leaves) {
        const std::vector<Accumulator>& leaf = totals_.at(key);
        const auto row = static_cast<int>(key >> 32U);
        const auto column = static_cast<int>(key & 0xFFFFFFFFU);
        for (const int outer_row : path(row_nodes_, row)) {
            for (const int outer_column : path(column_nodes_, column)) {
                if (outer_row == row && outer_column == column)
                    continue;
                std::vector<Accumulator>& total = totals_[cell_key(outer_row, outer_column)];
                total.resize(data_.size());
                for (std::size_t field = 0; field < data_.size(); ++field)
                    total[field].merge(leaf[field]);
            }
        }
    }
    sort(row_nodes_, 0, rows_);
    sort(column_nodes_, 0, columns_);
    lay_out();
}

int PivotTable::child(std::vector<Node>& nodes, int parent, const sql::Cell& cell, const PivotField& field) {
    const std::string_view key = cell.bytes();
    if (const auto found = nodes[parent].by_value.find(key); found != nodes[parent].by_value.end())
        return found->second;
    const int index = static_cast<int>(nodes.size());
    const Variant value = cell.value();
    // A code or a year reads as it is; an amount as its format says.
    const QString text = value.kind() == Variant::Kind::number && !field.format.isEmpty()
                             ? format_number(value.number(), field.format)
                             : value.text();
    nodes.push_back({.parent = parent, .level = nodes[parent].level + 1, .value = value, .text = text});
    nodes[parent].children.push_back(index);
    nodes[parent].by_value.emplace(key, index);
    return index;
}

void PivotTable::sort(std::vector<Node>& nodes, int node, const std::vector<PivotField>& fields) {
    std::vector<int>& children = nodes[node].children;
    if (children.empty())
        return;
    const bool descending = fields[nodes[node].level].descending;
    std::ranges::sort(children, [&](int a, int b) {
        const int order = nodes[a].value.compare(nodes[b].value);
        return descending ? order > 0 : order < 0;
    });
    for (const int each : std::vector(children))
        sort(nodes, each, fields);
}

const std::vector<Accumulator>* PivotTable::totals(int row, int column) const {
    const auto found = totals_.find(cell_key(row, column));
    return found == totals_.end() ? nullptr : &found->second;
}

void PivotTable::set_expanded(Axis axis, int node, bool expanded) {
    (axis == Axis::rows ? row_nodes_ : column_nodes_)[node].expanded = expanded;
    lay_out();
}

void PivotTable::set_all_expanded(bool expanded) {
    for (std::vector<Node>* nodes : {&row_nodes_, &column_nodes_})
        for (Node& node : *nodes)
            node.expanded = expanded;
    lay_out();
}

std::vector<PivotTable::Entry> PivotTable::entries(const std::vector<Node>& nodes) {
    std::vector<Entry> found;
    const std::function<void(int)> visit = [&](int node) {
        const Node& each = nodes[node];
        if (each.children.empty() || !each.expanded) {
            found.push_back({node, false});
            return;
        }
        for (const int child : each.children)
            visit(child);
        found.push_back({node, true});
    };
    if (nodes.front().children.empty()) {
        found.push_back({0, false});
        return found;
    }
    for (const int child : nodes.front().children)
        visit(child);
    found.push_back({0, true});
    return found;
}

/// The title at a level of a row or column: the value of the entry's ancestor there, unless the entry before shows
/// the same one, or the caption of a group's totals.
PivotTable::Cell PivotTable::title(const std::vector<Node>& nodes, const Entry& entry, int level,
                                   const Entry* previous) {
    Cell cell{.kind = Cell::Kind::row_title};
    const Node& node = nodes[entry.node];
    if (entry.node == 0) {
        cell.label = level == 1 ? grand_total : QString();
        return cell;
    }
    if (node.level < level)
        return cell;
    if (node.level == level && entry.closing) {
        cell.label = "Totale " + node.text;
        return cell;
    }
    int ancestor = entry.node;
    while (nodes[ancestor].level > level)
        ancestor = nodes[ancestor].parent;
    int previous_ancestor = previous ? previous->node : -1;
    while (previous_ancestor > 0 && nodes[previous_ancestor].level > level)
        previous_ancestor = nodes[previous_ancestor].parent;
    if (previous && !previous->closing && previous_ancestor == ancestor) {
        cell.span = 0;
        return cell;
    }
    cell.label = nodes[ancestor].text;
    cell.value = nodes[ancestor].value;
    if (!nodes[ancestor].children.empty()) {
        cell.node = ancestor;
        cell.expanded = nodes[ancestor].expanded;
    }
    return cell;
}

PivotTable::Cell PivotTable::value_cell(const Entry& row, const Entry& column, const PivotField& field,
                                        int index) const {
    const bool total = row.closing || column.closing || (row.node != 0 && !row_nodes_[row.node].children.empty()) ||
                       (column.node != 0 && !column_nodes_[column.node].children.empty()) ||
                       (row.node == 0 && !rows_.empty()) || (column.node == 0 && !columns_.empty());
    Cell cell{.kind = total ? Cell::Kind::total : Cell::Kind::value};
    const std::vector<Accumulator>* accumulators = totals(row.node, column.node);
    if (!accumulators)
        return cell;
    const Summary summary = field.counts_records() ? Summary::count : field.summary;
    cell.value = (*accumulators)[index].result(summary);
    if (summary != Summary::count)
        cell.format = field.format;
    return cell;
}

QString PivotTable::label(const std::vector<Node>& nodes, const Entry& entry) {
    if (entry.node == 0)
        return grand_total;
    if (entry.closing)
        return "Totale " + nodes[entry.node].text;
    QStringList path;
    for (int node = entry.node; node > 0; node = nodes[node].parent)
        path.prepend(nodes[node].text);
    return path.join(" / ");
}

void PivotTable::lay_out() {
    const std::vector<Entry> row_entries = entries(row_nodes_);
    const std::vector<Entry> column_entries = entries(column_nodes_);
    line_labels_.clear();
    column_labels_.clear();
    for (const Entry& entry : row_entries)
        line_labels_ << label(row_nodes_, entry);
    for (const Entry& entry : column_entries)
        for (const PivotField& field : data_)
            column_labels_.emplace_back(label(column_nodes_, entry), field.data_caption());
    const int data_count = std::max<int>(1, static_cast<int>(data_.size()));
    const bool data_titles = data_.size() > 1 || columns_.empty();
    title_columns_ = std::max<int>(1, static_cast<int>(rows_.size()));
    title_lines_ = static_cast<int>(columns_.size()) + 1;
    const int width = title_columns_ + static_cast<int>(column_entries.size()) * data_count;

    cells_.assign(title_lines_ + row_entries.size(), std::vector<Cell>(width));
    for (std::size_t level = 0; level < columns_.size(); ++level) {
        for (std::size_t index = 0; index < column_entries.size(); ++index) {
            Cell cell = title(column_nodes_, column_entries[index], static_cast<int>(level) + 1,
                              index > 0 ? &column_entries[index - 1] : nullptr);
            cell.kind = Cell::Kind::column_title;
            cells_[level][title_columns_ + index * data_count] = cell;
            for (int field = 1; field < data_count; ++field)
                cells_[level][title_columns_ + index * data_count + field].span = 0;
        }
    }
    if (data_titles)
        for (std::size_t index = 0; index < column_entries.size(); ++index)
            for (std::size_t field = 0; field < data_.size(); ++field)
                cells_[title_lines_ - 1][title_columns_ + index * data_count + field] = {
                    .kind = Cell::Kind::column_title, .label = data_[field].data_caption()};
    if (data_.size() == 1 && !columns_.empty())
        cells_[0][0].label = data_.front().data_caption();
    for (std::size_t level = 0; level < rows_.size(); ++level)
        cells_[title_lines_ - 1][level].label = rows_[level].caption;

    for (std::size_t line = 0; line < row_entries.size(); ++line) {
        std::vector<Cell>& cells = cells_[title_lines_ + line];
        for (int level = 0; level < title_columns_; ++level)
            cells[level] = title(row_nodes_, row_entries[line], level + 1, line > 0 ? &row_entries[line - 1] : nullptr);
        for (std::size_t index = 0; index < column_entries.size(); ++index)
            for (std::size_t field = 0; field < data_.size(); ++field)
                cells[title_columns_ + index * data_count + field] =
                    value_cell(row_entries[line], column_entries[index], data_[field], static_cast<int>(field));
    }
    cover_groups(data_count);
}

void PivotTable::cover_groups(int data_count) {
    for (std::size_t line = 0; line < columns_.size(); ++line) {
        std::vector<Cell>& cells = cells_[line];
        for (int column = title_columns_; column < std::ssize(cells); column += data_count) {
            int covered = 1;
            while (column + covered * data_count < std::ssize(cells) && cells[column + covered * data_count].span == 0)
                ++covered;
            cells[column].span = covered * data_count;
            for (int other = column + 1; other < column + covered * data_count; ++other)
                cells[other].span = 0;
            column += (covered - 1) * data_count;
        }
    }
    for (int column = 0; column < std::ssize(rows_); ++column) {
        for (int line = title_lines_; line < std::ssize(cells_); ++line) {
            int covered = 1;
            while (line + covered < std::ssize(cells_) && cells_[line + covered][column].span == 0)
                ++covered;
            cells_[line][column].span = covered;
            line += covered - 1;
        }
    }
}

ExportTable PivotTable::export_table(const QString& title) const {
    ExportTable table{.title = title};
    for (std::size_t line = 0; line < cells_.size(); ++line) {
        using enum ExportTable::Line::Kind;
        const bool is_total =
            std::ranges::any_of(cells_[line], [](const Cell& cell) { return cell.kind == Cell::Kind::total; }) &&
            std::ranges::none_of(cells_[line], [](const Cell& cell) { return cell.kind == Cell::Kind::value; });
        ExportTable::Line& exported = table.lines.emplace_back(std::cmp_less(line, title_lines_) ? title
                                                               : is_total                        ? total
                                                                                                 : row);
        for (const Cell& cell : cells_[line])
            exported.cells.push_back(
                {.value = cell.value.is_null() && !cell.label.isEmpty() ? Variant(cell.label) : cell.value,
                 .text = cell.text(),
                 .number = cell.kind == Cell::Kind::value || cell.kind == Cell::Kind::total});
    }
    return table;
}

void export_pivot(const PivotTable& table, const QString& path, const QString& format) {
    if (format != "xml")
        return export_table(table.export_table(QFileInfo(path).completeBaseName()), path, format);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("pivot");
    for (int line = 0; line < std::ssize(table.line_labels()); ++line) {
        xml.writeStartElement("riga");
        xml.writeAttribute("titolo", xml_text(table.line_labels()[line]));
        const std::vector<PivotTable::Cell>& cells = table.cells()[table.title_lines() + line];
        for (std::size_t column = 0; column < table.column_labels().size(); ++column) {
            const PivotTable::Cell& cell = cells[table.title_columns() + column];
            if (cell.value.is_null())
                continue;
            xml.writeStartElement("valore");
            xml.writeAttribute("colonna", xml_text(table.column_labels()[column].first));
            xml.writeAttribute("dato", xml_text(table.column_labels()[column].second));
            xml.writeCharacters(xml_text(cell.value));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    io::write_file(path, bytes);
}

} // namespace zt::grid
