#pragma once

#include "platform/grid/outline.h"
#include "platform/sql/dataset.h"

#include <QAbstractTableModel>
#include <QColor>

namespace zt::grid {

/// The lines of an outline and the visible columns of an arrangement, for Qt's views. Private to zt::grid.
class GridModel : public QAbstractTableModel {
public:
    GridModel() { rebuild(); }

    /// An empty one while none is set, or once it is destroyed.
    sql::Dataset& dataset() const;
    void set_dataset(sql::Dataset* dataset);

    /// After changing anything but a width, call rebuild().
    Arrangement arrangement;
    /// The background of a row's cell; an invalid colour keeps the usual one.
    std::function<QColor(const sql::Record&, const QString& field)> cell_color;
    /// Columns whose cells show as links.
    QStringList link_fields;
    /// Set, the cells of rows can be edited: it stores what was typed into that row's field, and is false when it
    /// refused the text.
    std::function<bool(int row, const QString& field, const QString& text)> store_edit;
    /// Without store_edit, the cells of rows still open read-only editors.
    bool read_only_editors = false;
    /// Columns whose cells of rows have a button that drops down their whole text.
    QStringList popup_fields;

    /// Lists the columns and the groups again.
    void rebuild();
    /// Expands or collapses groups.
    void change_outline(const std::function<void(Outline&)>& change);

    const Outline& outline() const { return *outline_; }
    const Column& column(int section) const { return *columns_[section]; }
    bool is_numeric(int section) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    bool has_dataset() const { return !dataset_lifetime_.expired() && dataset_->is_open(); }
    QString text(Line line, const Column& column) const;

    sql::Dataset* dataset_ = nullptr;
    std::weak_ptr<const void> dataset_lifetime_;
    mutable sql::MemoryTable no_rows_;
    std::vector<const Column*> columns_;
    std::optional<Outline> outline_;
};

} // namespace zt::grid
