#pragma once

#include "platform/ui/control.h"

#include <functional>
#include <memory>

namespace zt::sql {
class Dataset;
class Record;
} // namespace zt::sql

namespace zt::ui {

class DataGridModel;

struct GridColumn {
    QString field;
    /// The field's name when empty.
    QString title;
    /// In characters; 0 goes by the field's kind and size. A number with a format is as wide as the format needs.
    int width = 0;
    /// A display format for numbers or dates; when empty, they show as their plain text.
    QString format;
    /// When empty, numbers go right, dates in the centre and text left.
    Qt::Alignment alignment;
    /// Tints, softened to suit the style.
    QColor color;
    QColor title_color;
    /// Matters only in a grid that is not read-only.
    bool read_only = false;
    bool visible = true;
};

/// A cell about to be drawn. The dataset's current row is not this one: read the row from `record`.
struct GridCell {
    const GridColumn& column;
    int row;
    const sql::Record& record;

    /// What the handler may set: tints, softened to suit the style.
    QColor color;
    QColor text_color;
    bool bold = false;
};

/// The rows of a dataset. It reads only the rows on screen, and its current row is the dataset's.
/// Tab leaves the grid; Enter is left to the form.
class DataGrid : public Control {
public:
    struct Options {
        QString hint;
        sql::Dataset* dataset = nullptr;
        /// When empty, one column for each field, made anew whenever the dataset opens with other fields.
        std::vector<GridColumn> columns;
        /// The height that it asks for, in rows.
        int rows = 8;
        bool multiselect = false;
        /// Highlights the whole current row, not only the cell.
        bool row_select = true;
        bool read_only = true;
        bool enabled = true;
        bool visible = true;
        bool tab_stop = true;
        Handler on_enter;
        Handler on_exit;
        Handler on_double_click;
        std::function<void(int column)> on_title_click;
        std::function<void(Key&)> on_key_down;
        std::function<void(QChar&)> on_key_press;
        std::function<void(GridCell&)> on_draw_cell;
    };
    DataGrid(Form& form, QString name, const Options& options);
    ~DataGrid() override;

    sql::Dataset* dataset() const;
    /// Null unbinds it. The dataset may be closed, and may be destroyed first.
    void set_dataset(sql::Dataset* dataset);

    int column_count() const;
    const GridColumn& column(int index) const;
    /// The column to change: `griglia.edit_column(3).visible = false;`. It shows from the next repaint.
    GridColumn& edit_column(int index);
    /// The column of that field, in any case; -1 when there is none.
    int column_index(const QString& field) const;
    void set_columns(std::vector<GridColumn> columns);
    void add_column(GridColumn column);
    /// The width on screen in pixels, which the user can drag.
    int column_width(int index) const;
    void set_column_width(int index, int pixels);

    /// The column of the current cell.
    int selected_column() const;
    void set_selected_column(int index);
    /// What a cell shows, for exports and tests.
    QString cell_text(int row, int column) const;

    /// Ctrl+click, Ctrl+Space and Shift with a click or an arrow mark rows. Switching it off clears the marks.
    bool multiselect() const;
    void set_multiselect(bool multiselect);
    /// The marked rows' indexes in the dataset, ascending. Reopening, sorting or filtering it clears them.
    std::vector<int> marked_rows() const;
    void set_marked(int row, bool marked);
    void clear_marks();

    void set_row_select(bool row_select);
    /// When not read-only, typing in a cell edits the row; moving off the row posts it.
    bool read_only() const;
    void set_read_only(bool read_only);

    Signal<int /*column*/> on_title_click;
    /// After a click has made a cell the current one.
    Signal<int /*column*/> on_cell_click;
    /// The user moved to a cell of another column.
    Signal<> on_column_change;
    Signal<GridCell&> on_draw_cell;

private:
    class View;

    View& view() const;
    void entered() override;
    void leaving() override;
    bool owns_key(const Key& key) const override;
    bool enter_moves_on() const override { return false; }
    bool double_click_counts(QWidget& target, QPoint position) const override;

    std::unique_ptr<DataGridModel> model_;
};

} // namespace zt::ui
