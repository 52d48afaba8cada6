#include "platform/grid/grid_model.h"

#include <QFont>

#include <algorithm>

namespace zt::grid {

sql::Dataset& GridModel::dataset() const {
    return dataset_lifetime_.expired() ? no_rows_ : *dataset_;
}

void GridModel::set_dataset(sql::Dataset* dataset) {
    dataset_ = dataset;
    dataset_lifetime_ = dataset ? dataset->lifetime() : std::weak_ptr<const void>();
}

void GridModel::rebuild() {
    beginResetModel();
    columns_ = arrangement.visible_columns();
    outline_.emplace(dataset(), arrangement);
    endResetModel();
}

void GridModel::change_outline(const std::function<void(Outline&)>& change) {
    beginResetModel();
    change(*outline_);
    endResetModel();
}

bool GridModel::is_numeric(int section) const {
    return has_dataset() && dataset()[column(section).field].column().is_numeric();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !has_dataset() ? 0 : outline_->line_count();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QString GridModel::text(Line line, const Column& column) const {
    constexpr qsizetype longest_shown = 400;
    switch (line.kind) {
    case Line::Kind::row: return outline_->cell_text(line.index, column).left(longest_shown).replace("\r\n", " ");
    case Line::Kind::group_footer: return outline_->total_texts(column, line.index).join("; ");
    case Line::Kind::group_title: break;
    }
    return {};
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (index.row() >= rowCount())
        return {};
    const Line line = outline_->line(index.row());
    if (role == Qt::DisplayRole)
        return text(line, column(index.column()));
    if (role == Qt::EditRole && line.kind == Line::Kind::row)
        return outline_->cell_text(line.index, column(index.column()));
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignVCenter | (is_numeric(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    if (role == Qt::FontRole && line.kind == Line::Kind::group_footer) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (line.kind != Line::Kind::row)
        return {};
    const bool link = link_fields.contains(column(index.column()).field);
    if (role == Qt::FontRole && link) {
        QFont underlined;
        underlined.setUnderline(true);
        return underlined;
    }
    if (role != Qt::BackgroundRole && role != Qt::ForegroundRole)
        return {};
    const QColor background =
        cell_color ? cell_color(dataset().row(line.index), column(index.column()).field) : QColor();
    if (role == Qt::BackgroundRole)
        return background.isValid() ? QVariant(background) : QVariant();
    if (background.isValid())
        return QColor(Qt::black);
    return link ? QVariant(QColor(Qt::blue)) : QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if ((store_edit || read_only_editors) && index.isValid() && outline_->line(index.row()).kind == Line::Kind::row)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !store_edit || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return store_edit(outline_->line(index.row()).index, column(index.column()).field, value.toString());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    const std::vector<SortKey> order = arrangement.row_order();
    const auto key = std::ranges::find(order, column(section).field, &SortKey::field);
    if (key == order.end())
        return column(section).caption;
    const QString rank = order.size() > 1 ? QString::number(key - order.begin() + 1) : QString();
    return column(section).caption + (key->descending ? " ▾" : " ▴") + rank;
}

} // namespace zt::grid
