#pragma once

#include "platform/grid/grid_model.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

class QLabel;
class QLineEdit;

/// The table of a rich grid, with its titles, filter row and footer. Private to zt::grid.
namespace zt::grid {

/// The columns' titles, and under each its cell of the filter row.
class Header : public QHeaderView {
public:
    explicit Header(QWidget* table);

    /// The hint in the filter row, while it is empty.
    void set_filter_hint(const QString& hint);
    /// Shows a filter cell for each column, with these texts.
    void show_filter_cells(const QStringList& texts);
    QLineEdit& filter_cell(int section) const { return *cells_[section]; }
    /// The filter cell with the keyboard focus; -1 when none has it.
    int focused_cell() const;
    void place_filter_cells();

    /// The user left a filter cell after typing in it.
    std::function<void(int section)> on_cell_edited;
    /// A title was dragged away and released at that point of the screen.
    std::function<void(int section, QPoint)> on_dropped;

    QSize sizeHint() const override;

private:
    int filter_row_height() const;
    QLineEdit* make_cell(int section);
    void update_hint();
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    std::vector<QLineEdit*> cells_;
    QLabel* hint_;
    int pressed_section_ = -1;
};

/// The cells' editors. While the model stores no edit they are read-only, to select and copy a cell's text, and the
/// cells of its pop-up fields show a button that drops down the whole text.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(GridModel& model, QObject* parent);

    /// A read-only view of the text, its top right corner at that point of the screen; it closes on a click outside.
    static QWidget* drop_down(QWidget* owner, const QString& text, QPoint top_right);

private:
    bool has_button(const QModelIndex& index) const;
    static QRect button_rect(const QRect& cell);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    GridModel& model_;
};

/// Draws the groups' titles across the columns, and a notice when there are no rows.
class Table : public QTableView {
public:
    explicit Table(GridModel& model);

    Header& header() const { return *header_; }
    /// Makes a line the current one without selecting it.
    void go_to(int line, int section);
    void scroll_to_column(int section);
    /// A cell's editor is open.
    bool is_editing() const { return state() == EditingState; }

    /// The button in the corner, left of the titles.
    std::function<void(QPoint)> on_corner_click;

private:
    void paintEvent(QPaintEvent* event) override;
    void paint_group_title(QPainter& painter, const QRect& area, int group) const;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyboardSearch(const QString&) override {}
    void fit_rows_to_font();

    GridModel& model_;
    Header* header_;
};

/// The summaries of all rows, each under its column.
class Footer : public QWidget {
public:
    Footer(const GridModel& model, const Table& table);

    /// The column at a horizontal position; -1 when there is none.
    int section_at(int x) const;
    QSize sizeHint() const override;

private:
    int left_edge() const;
    void paintEvent(QPaintEvent* event) override;

    const GridModel& model_;
    const Table& table_;
};

} // namespace zt::grid
