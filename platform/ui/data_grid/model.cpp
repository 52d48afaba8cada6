#include "platform/ui/data_grid/model.h"

#include "platform/base/number.h"
#include "platform/ui/style.h"

#include <QApplication>

namespace zt::ui {

int DataGridModel::live_rows() const {
    return dataset() ? dataset()->record_count() + (dataset()->state() == sql::State::insert ? 1 : 0) : 0;
}

int DataGridModel::current_row() const {
    return live_rows() > 0 ? dataset()->position() : -1;
}

int DataGridModel::field_index(int column) const {
    const bool readable = dataset() && dataset()->is_open() && column >= 0 && column < std::ssize(columns);
    return readable ? dataset()->find_column(columns[column].shown.field) : -1;
}

const sql::Column* DataGridModel::field_of(int column) const {
    const int index = field_index(column);
    return index < 0 ? nullptr : &dataset()->columns()[index];
}

QString DataGridModel::text(int row, int column) const {
    const int index = field_index(column);
    if (index < 0 || row < 0 || row >= live_rows())
        return {};
    const sql::Cell cell = dataset()->row(row).field(index);
    const QString& format = columns[column].shown.format;
    if (cell.is_null() || cell.column().kind == sql::FieldKind::blob)
        return {};
    if (!format.isEmpty() && cell.column().is_numeric())
        return format_number(cell.number(), format);
    if (!format.isEmpty() && !cell.column().is_text())
        return cell.date_time().empty() ? QString() : cell.date_time().text(format);
    return cell.text();
}

int DataGridModel::characters(int column) const {
    const GridColumn& shown = columns[column].shown;
    const sql::Column* field = field_of(column);
    if (shown.width > 0)
        return shown.width;
    switch (field ? field->kind : sql::FieldKind::number) {
    case sql::FieldKind::text: return field->size > 0 ? std::min(field->size, 36) : 20;
    case sql::FieldKind::memo: return 36;
    case sql::FieldKind::integer:
    case sql::FieldKind::time: return 6;
    case sql::FieldKind::date: return 8;
    case sql::FieldKind::date_time: return 16;
    default: return 10;
    }
}

QString DataGridModel::widest_number(int column) const {
    constexpr double widest = -888888.888888;
    const sql::Column* field = field_of(column);
    const QString& format = columns[column].shown.format;
    return field && field->is_numeric() && !format.isEmpty() ? format_number(widest, format) : QString();
}

Qt::Alignment DataGridModel::alignment(int column) const {
    const sql::Column* field = field_of(column);
    if (!field || columns[column].shown.alignment)
        return field ? columns[column].shown.alignment : Qt::AlignLeft;
    return field->is_numeric() ? Qt::AlignRight : field->is_date() ? Qt::AlignHCenter : Qt::AlignLeft;
}

void DataGridModel::follow_fields() {
    if (!automatic_columns || !dataset() || !dataset()->is_open())
        return;
    const auto field_name = [](const Column& column) { return column.shown.field; };
    if (std::ranges::equal(columns, dataset()->columns(), {}, field_name, &sql::Column::name))
        return;
    columns.clear();
    for (const sql::Column& field : dataset()->columns())
        columns.push_back({{.field = field.name}});
}

void DataGridModel::publish() {
    if (published_rows_ == live_rows() && published_columns_ == std::ssize(columns))
        return;
    beginResetModel();
    published_rows_ = live_rows();
    published_columns_ = static_cast<int>(columns.size());
    endResetModel();
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    constexpr int longest_shown = 500;
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column()).left(longest_shown).remove('\r').replace('\n', ' ');
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(alignment(index.column()) | Qt::AlignVCenter);
    return {};
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole && marks.contains(section) ? "✓" : QVariant();
    if (section < 0 || section >= std::ssize(columns))
        return {};
    const GridColumn& column = columns[section].shown;
    if (role == Qt::DisplayRole)
        return column.title.isEmpty() ? column.field : column.title;
    if (role == Qt::BackgroundRole && column.title_color.isValid())
        return QBrush(tinted(QApplication::palette().window().color(), column.title_color));
    return {};
}

} // namespace zt::ui
