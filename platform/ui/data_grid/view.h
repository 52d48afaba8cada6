#pragma once

#include "platform/ui/data_grid.h"

#include <QTableView>

class QLineEdit;

namespace zt::ui {

/// The table of a DataGrid. It keeps no selection: keys and clicks move the dataset, and it draws where that is.
class DataGrid::View : public QTableView {
public:
    void attach(DataGrid& grid, DataGridModel& model);

    /// Notes that the dataset or the columns changed; the view catches up before it is next drawn or used.
    void mark_stale();
    void catch_up();
    /// Scrolls to the current cell when it catches up.
    void follow_current_cell();

    bool is_editing() const;
    /// Stores the open editor's text, if any. Throws when it is no value for the field.
    void commit_editor();
    void close_editor();

    int rows_wanted = 8;
    int current_column = 0;
    bool row_select = true;
    bool multiselect = false;
    bool read_only = true;

private:
    class Delegate;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void scrollContentsBy(int dx, int dy) override;

    int row_height() const;
    int width_of(int column) const;
    void press_key(Key key, const QString& text);
    void go_to_row(int row, Qt::KeyboardModifiers modifiers, bool clicked);
    void step_column(int from, int step);
    bool open_editor();

    DataGrid* grid_ = nullptr;
    DataGridModel* model_ = nullptr;
    QLineEdit* editor_ = nullptr;
    /// Where a Shift selection starts.
    int anchor_ = 0;
    /// The only mark came from a plain click, and goes when the current row changes.
    bool marked_by_click_ = false;
    bool stale_ = false;
    bool follows_ = false;
    bool sizing_ = false;
};

} // namespace zt::ui
