#include "platform/ui/data_grid.h"

#include "platform/ui/data_grid/model.h"
#include "platform/ui/data_grid/view.h"

namespace zt::ui {

DataGrid::DataGrid(Form& form, QString name, const Options& options)
    : Control(form, std::move(name), new View, Focus::takes), model_(std::make_unique<DataGridModel>()) {
    view().attach(*this, *model_);
    view().rows_wanted = options.rows;
    set_columns(options.columns);
    set_dataset(options.dataset);
    set_multiselect(options.multiselect);
    set_row_select(options.row_select && options.read_only);
    set_read_only(options.read_only);
    set_tab_stop(options.tab_stop);
    apply_common(options);
    connect_given(on_enter, options.on_enter);
    connect_given(on_exit, options.on_exit);
    connect_given(on_double_click, options.on_double_click);
    connect_given(on_title_click, options.on_title_click);
    connect_given(on_key_down, options.on_key_down);
    connect_given(on_key_press, options.on_key_press);
    connect_given(on_draw_cell, options.on_draw_cell);
}

DataGrid::~DataGrid() = default;

DataGrid::View& DataGrid::view() const {
    return static_cast<View&>(widget());
}

sql::Dataset* DataGrid::dataset() const {
    return model_->dataset();
}

void DataGrid::set_dataset(sql::Dataset* dataset) {
    const auto show = [this](sql::Change change) {
        if (change == sql::Change::columns)
            model_->follow_fields();
        if (change == sql::Change::columns || change == sql::Change::rows)
            model_->marks.clear();
        if (change != sql::Change::values)
            view().close_editor();
        view().follow_current_cell();
    };
    model_->link = dataset ? std::make_unique<DataLink>(*dataset) : nullptr;
    if (dataset) {
        model_->link->keep(dataset->changed.subscribe(show));
        model_->link->keep(dataset->store_input.subscribe([this] { view().commit_editor(); }));
    }
    show(sql::Change::columns);
}

int DataGrid::column_count() const {
    return static_cast<int>(model_->columns.size());
}

const GridColumn& DataGrid::column(int index) const {
    return model_->columns.at(index).shown;
}

GridColumn& DataGrid::edit_column(int index) {
    view().mark_stale();
    return model_->columns.at(index).shown;
}

int DataGrid::column_index(const QString& field) const {
    for (int index = 0; index < column_count(); ++index)
        if (column(index).field.compare(field, Qt::CaseInsensitive) == 0)
            return index;
    return -1;
}

void DataGrid::set_columns(std::vector<GridColumn> columns) {
    view().close_editor();
    model_->columns.clear();
    model_->automatic_columns = true;
    for (GridColumn& column : columns)
        add_column(std::move(column));
    model_->follow_fields();
    view().mark_stale();
}

void DataGrid::add_column(GridColumn column) {
    model_->automatic_columns = false;
    model_->columns.push_back({std::move(column)});
    view().mark_stale();
}

int DataGrid::column_width(int index) const {
    view().catch_up();
    return view().columnWidth(index);
}

void DataGrid::set_column_width(int index, int pixels) {
    model_->columns.at(index).pixels = pixels;
    view().mark_stale();
}

int DataGrid::selected_column() const {
    return view().current_column;
}

void DataGrid::set_selected_column(int index) {
    View& table = view();
    table.close_editor();
    table.current_column = index;
    table.mark_stale();
    table.catch_up();
    if (table.isVisible())
        table.scrollTo(model_->index(model_->current_row(), table.current_column));
}

QString DataGrid::cell_text(int row, int column) const {
    return model_->text(row, column);
}

bool DataGrid::multiselect() const {
    return view().multiselect;
}

void DataGrid::set_multiselect(bool multiselect) {
    view().multiselect = multiselect;
    if (!multiselect)
        clear_marks();
    view().mark_stale();
}

std::vector<int> DataGrid::marked_rows() const {
    return {model_->marks.begin(), model_->marks.end()};
}

void DataGrid::set_marked(int row, bool marked) {
    if (marked && multiselect() && row >= 0 && row < model_->live_rows())
        model_->marks.insert(row);
    else
        model_->marks.erase(row);
    view().mark_stale();
}

void DataGrid::clear_marks() {
    model_->marks.clear();
    view().mark_stale();
}

void DataGrid::set_row_select(bool row_select) {
    view().row_select = row_select;
    view().mark_stale();
}

bool DataGrid::read_only() const {
    return view().read_only;
}

void DataGrid::set_read_only(bool read_only) {
    view().read_only = read_only;
    view().close_editor();
}

void DataGrid::entered() {
    view().mark_stale();
}

void DataGrid::leaving() {
    view().commit_editor();
    view().mark_stale();
}

bool DataGrid::owns_key(const Key& key) const {
    const bool function_key = key.code() >= Qt::Key_F1 && key.code() <= Qt::Key_F35;
    return view().is_editing() && key.code() != Qt::Key_Tab && !function_key && !(key.modifiers() & (Ctrl | Alt));
}

bool DataGrid::double_click_counts(QWidget& target, QPoint position) const {
    view().catch_up();
    const QModelIndex cell = &target == view().viewport() ? view().indexAt(position) : QModelIndex();
    return cell.isValid() && cell.row() == model_->current_row();
}

} // namespace zt::ui
