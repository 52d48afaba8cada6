#pragma once

#include "platform/grid/arrangement.h"
#include "platform/grid/filter.h"
#include "platform/ui/control.h"

namespace zt::sql {
enum class Change;
}

namespace zt::grid {

class GridPanel;

/// A read-only grid in which the user filters, sorts, groups and totals the rows of a dataset, and arranges its
/// columns. It works on the rows already loaded, through the dataset's own predicate and sort: the dataset holds
/// what the grid shows, in the same order, and its current row is the grid's.
///
/// A click on a title sorts (Shift adds a column, Ctrl removes it), dragging one moves or groups its column, and the
/// right button on titles and footer offers the rest.
class RichGrid : public ui::Control {
public:
    struct Options {
        QString hint;
        sql::Dataset* dataset = nullptr;
        /// Shown in the filter row while it is empty.
        QString filter_row_hint;
        /// When set, there is a find panel with this hint: Ctrl+F reaches it, and Enter keeps the rows that hold every
        /// typed word in some visible column.
        QString find_hint;
        QColor title_color;
        bool enabled = true;
        bool visible = true;
        ui::Handler on_enter;
        ui::Handler on_choose;
        ui::Handler on_filter_change;
    };
    RichGrid(ui::Form& form, QString name, const Options& options);

    /// Null unbinds it. The dataset may be closed, and may be destroyed first.
    void set_dataset(sql::Dataset* dataset);

    /// Made anew, with a column for each field, whenever the dataset opens with other fields.
    const Arrangement& arrangement() const;
    /// Changes it: `grid.rearrange([](Arrangement& a) { a.sorting.clear(); })`.
    void rearrange(const std::function<void(Arrangement&)>& change);
    /// Makes it anew now.
    void reset_columns();

    enum class Stored { arrangement_only, with_filter_and_summaries };
    /// The layout as JSON text, for a blob or a file (docs/lookup.md).
    QByteArray store_layout(Stored parts = Stored::arrangement_only) const;
    /// Restores all that was stored. Raises zt::Error, and changes nothing, when it is no layout.
    void restore_layout(const QByteArray& layout);

    const Filter& filter() const { return filter_; }
    /// Also switches the filter on.
    void set_filter(Filter filter);
    /// Off, the filter is kept but lets every row pass.
    void set_filter_active(bool active);
    void set_case_sensitive(bool case_sensitive);
    /// Opens the filter builder.
    void edit_filter();

    /// Where the keyboard is, when the grid has the focus.
    enum class Zone { rows, filter_row, find_panel };
    Zone zone() const;
    void focus_rows();
    /// Goes to the filter row, or when there already to its next cell; after the last comes the first.
    void focus_next_filter_cell();
    /// What is typed in the focused cell of the filter row.
    QString filter_cell_text() const;
    /// Filters the focused cell's column by that text, and makes all the filter's conditions necessary.
    void apply_filter_cell(const QString& text);

    /// Whether the find panel shows; it can only while the grid has a find hint. Hidden, it stops searching.
    bool find_panel_visible() const;
    void set_find_panel_visible(bool visible);

    /// The field of the column that holds the current cell; empty without columns.
    QString current_field() const;
    /// Gives a row's cells their background, black on it; an invalid colour keeps the usual look.
    void set_cell_colors(std::function<QColor(const sql::Record& row, const QString& field)> color);
    /// The cells of these columns show as links, with the hand cursor over them, and a click raises on_link_click.
    void set_link_fields(QStringList fields);

    /// Lets the user change the cells of rows (F2, or typing), each stored in the dataset as soon as it is left.
    void set_editable(bool editable);
    /// Without set_editable(), lets the user open a cell's editor (F2, typing) to select and copy its text, but not to
    /// change it. The cells of `popup_fields` show a button, always, that drops down their whole text read-only.
    void set_read_only_editors(bool on, QStringList popup_fields = {});
    /// A cell's editor is open.
    bool is_editing() const;

    /// To the first line, without expanding any group.
    void go_to_top();
    /// False without rows, and on the title or footer of a group.
    bool has_current_row() const;
    void set_multiselect(bool multiselect);
    /// The indexes in the dataset of the selected rows, in the order in which they were selected.
    std::vector<int> selected_rows() const;

    /// See export_rows().
    void export_to(const QString& path, const QString& format) const;

    /// Enter or a double click on a row.
    Signal<> on_choose;
    /// The filter was set or switched, by the user or from code. A handler may open the dataset again.
    Signal<> on_filter_change;
    /// A click on a cell of a link column, which is then the current row's; it hands the cell's text.
    Signal<const QString&> on_link_click;

private:
    GridPanel& panel() const;
    sql::Dataset& dataset() const;
    void connect_table();
    void connect_bar();
    void dataset_changed(sql::Change change);
    void dataset_opened();
    void apply_view(bool filter, bool order);
    RowTest row_test() const;
    void show_rows();
    void show_filter();
    void show_current_row();
    void show_position();
    void line_entered(int index);
    bool is_link_cell(int line, int section) const;

    // In keyboard.cpp.
    void activate_line();
    void set_expanded(int group, bool expanded);
    void focus_filter_cell(int section);
    void apply_filter_cell_of(int section);
    void default_key(ui::Key& key) override;
    void key_in_rows(ui::Key& key);
    bool enter_moves_on() const override { return false; }

    // In column_menus.cpp.
    void open_column_menu(int section, QPoint position);
    void open_visibility_menu(QPoint position);
    void add_visibility_items(ui::Menu& menu);
    void add_summary_items(ui::Menu& menu, int section);
    void add_grouping_items(ui::Menu& menu, const QString& field);
    ui::Handler rearranging(std::function<void(Arrangement&)> change);

    ui::Menu& menu_;
    std::vector<Subscription> subscriptions_;
    QStringList fields_;
    Filter filter_;
    QString find_text_;
    bool filter_active_ = true;
    bool case_sensitive_ = false;
    /// True while the grid itself is changing the dataset or the widgets, whose events it then ignores.
    bool updating_ = false;
};

} // namespace zt::grid
