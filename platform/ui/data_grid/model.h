#pragma once

#include "platform/ui/data_grid.h"
#include "platform/ui/internal/data_link.h"

#include <QAbstractTableModel>

#include <set>

namespace zt::ui {

/// A dataset as Qt's table model. Cells are read from the dataset when asked for; the counts that Qt sees follow it
/// only at publish(), so a loop that changes thousands of rows costs the view nothing.
class DataGridModel : public QAbstractTableModel {
public:
    struct Column {
        GridColumn shown;
        /// The width that the user or code gave it; 0 goes by `shown.width`.
        int pixels = 0;
    };

    sql::Dataset* dataset() const { return link ? link->dataset() : nullptr; }
    /// The dataset's rows, with the one being inserted.
    int live_rows() const;
    /// -1 when there is no row.
    int current_row() const;
    /// The dataset's description of a column's field; null when it has none.
    const sql::Column* field_of(int column) const;
    QString text(int row, int column) const;
    int characters(int column) const;
    /// For a number with a format, the widest text that the format gives to the values of a row, of stock or of a
    /// document: six whole digits and a sign. Empty for any other column.
    QString widest_number(int column) const;

    /// Makes a column for each field, unless columns were given or these fields are the ones it has.
    void follow_fields();
    void publish();

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : published_rows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : published_columns_; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    std::unique_ptr<DataLink> link;
    std::vector<Column> columns;
    std::set<int> marks;
    bool automatic_columns = true;

private:
    int field_index(int column) const;
    Qt::Alignment alignment(int column) const;

    int published_rows_ = 0;
    int published_columns_ = 0;
};

} // namespace zt::ui
