#include "platform/grid/rich_grid.h"

#include "platform/base/scoped.h"
#include "platform/grid/export.h"
#include "platform/grid/filter_builder.h"
#include "platform/grid/grid_panel.h"
#include "platform/ui/application.h"
#include "platform/ui/menu.h"
#include "platform/ui/style.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace zt::grid {
namespace {

QStringList field_names(const sql::Dataset& dataset) {
    QStringList names;
    for (const sql::Column& column : dataset.columns())
        names << column.name;
    return names;
}

Arrangement default_arrangement(const sql::Dataset& dataset, const QFontMetrics& font) {
    constexpr int usual_characters = 12;
    constexpr int most_characters = 40;
    constexpr int margin_characters = 5;
    Arrangement arrangement;
    for (const sql::Column& column : dataset.columns()) {
        if (arrangement.find(column.name))
            continue;
        const int characters = !column.is_text() ? usual_characters
                               : column.size > 0 ? std::min(column.size, most_characters)
                                                 : most_characters;
        const int width = std::max(characters * font.averageCharWidth(), font.horizontalAdvance(column.name));
        arrangement.columns.push_back({column.name, column.name, width + margin_characters * font.averageCharWidth()});
    }
    return arrangement;
}

Arrangement::SortAction sort_action(Qt::KeyboardModifiers modifiers) {
    using enum Arrangement::SortAction;
    return modifiers.testFlag(Qt::ControlModifier) ? remove : modifiers.testFlag(Qt::ShiftModifier) ? add : replace;
}

} // namespace

RichGrid::RichGrid(ui::Form& form, QString name, const Options& options)
    : Control(form, std::move(name), new GridPanel, Focus::takes), menu_(form.add<ui::Menu>(this->name() + "_menu")) {
    apply_common(options);
    panel().find_edit->setPlaceholderText(options.find_hint);
    panel().find_edit->setHidden(options.find_hint.isEmpty());
    Header& header = panel().table->header();
    header.set_filter_hint(options.filter_row_hint);
    if (options.title_color.isValid()) {
        QPalette colors = header.palette();
        colors.setColor(QPalette::Button, ui::tinted(colors.color(QPalette::Button), options.title_color));
        header.setPalette(colors);
    }
    connect_table();
    connect_bar();
    set_dataset(options.dataset);
    connect_given(on_enter, options.on_enter);
    connect_given(on_choose, options.on_choose);
    connect_given(on_filter_change, options.on_filter_change);
}

GridPanel& RichGrid::panel() const {
    return static_cast<GridPanel&>(widget());
}

sql::Dataset& RichGrid::dataset() const {
    return panel().model.dataset();
}

void RichGrid::connect_table() {
    Table* table = panel().table;
    Header* header = &table->header();
    const auto field = [this](int section) { return panel().model.column(section).field; };

    QObject::connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, table,
                     [this](const QModelIndex& current) {
                         if (!updating_)
                             dispatch([&] { line_entered(current.row()); });
                     });
    QObject::connect(table, &QTableView::doubleClicked, table, [this] { dispatch([&] { activate_line(); }); });
    QObject::connect(header, &QHeaderView::sectionClicked, table, [=, this](int section) {
        dispatch(
            rearranging([&](Arrangement& a) { a.sort_by(field(section), sort_action(qApp->keyboardModifiers())); }));
    });
    QObject::connect(header, &QHeaderView::sectionResized, table, [=, this](int section, int, int width) {
        if (!updating_)
            panel().model.arrangement.find(field(section))->width = width;
    });
    // The arrangement alone holds the order, so Qt's move is taken back.
    QObject::connect(header, &QHeaderView::sectionMoved, table, [=, this](int, int from, int to) {
        if (updating_)
            return;
        {
            const ScopedValue quiet(updating_, true);
            header->moveSection(to, from);
        }
        dispatch(rearranging([&](Arrangement& a) { a.move_column(field(from), field(to)); }));
    });
    QObject::connect(header, &QWidget::customContextMenuRequested, table, [=, this](QPoint at) {
        dispatch([&] { open_column_menu(header->logicalIndexAt(at), header->mapToGlobal(at)); });
    });
    table->on_corner_click = [this](QPoint at) { dispatch([&] { open_visibility_menu(at); }); };
    header->on_dropped = [=, this](int section, QPoint at) {
        const QWidget& box = *panel().group_box;
        if (box.rect().contains(box.mapFromGlobal(at)) && !arrangement().grouping.contains(field(section)))
            dispatch(rearranging([&](Arrangement& a) { a.grouping << field(section); }));
    };
    header->on_cell_edited = [this](int section) { dispatch([&] { apply_filter_cell_of(section); }); };
    table->setMouseTracking(true);
    QObject::connect(table, &QAbstractItemView::entered, table, [this](const QModelIndex& index) {
        const bool link = index.isValid() && is_link_cell(index.row(), index.column());
        panel().table->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    QObject::connect(table, &QAbstractItemView::clicked, table, [this](const QModelIndex& index) {
        if (is_link_cell(index.row(), index.column()))
            dispatch([&] { on_link_click(panel().model.data(index, Qt::DisplayRole).toString()); });
    });
}

bool RichGrid::is_link_cell(int line, int section) const {
    const GridModel& model = panel().model;
    return line >= 0 && section >= 0 && section < model.columnCount() &&
           model.link_fields.contains(model.column(section).field) &&
           model.outline().line(line).kind == Line::Kind::row;
}

void RichGrid::connect_bar() {
    GridPanel* bar = &panel();
    const auto on_click = [&](QAbstractButton* button, ui::Handler action) {
        QObject::connect(button, &QAbstractButton::clicked, bar,
                         [this, action = std::move(action)] { dispatch(action); });
    };
    on_click(bar->first_row, [this] { go_to_top(); });
    on_click(bar->last_row, [this] { dataset().last(); });
    on_click(bar->clear_filter, [this] { set_filter({}); });
    on_click(bar->filter_active, [this] { set_filter_active(!filter_active_); });
    on_click(bar->edit_filter, [this] { edit_filter(); });
    QObject::connect(bar->footer, &QWidget::customContextMenuRequested, bar, [=, this](QPoint at) {
        dispatch([&] { open_column_menu(bar->footer->section_at(at.x()), bar->footer->mapToGlobal(at)); });
    });
}

void RichGrid::set_dataset(sql::Dataset* dataset) {
    panel().model.set_dataset(dataset);
    subscriptions_.clear();
    if (dataset)
        subscriptions_ = {dataset->changed.subscribe([this](sql::Change change) { dataset_changed(change); }),
                          dataset->after_open.subscribe([this] { dataset_opened(); })};
    reset_columns();
}

void RichGrid::dataset_changed(sql::Change change) {
    if (updating_)
        return;
    if (change == sql::Change::position)
        show_current_row();
    else if (dataset().is_open() && field_names(dataset()) != fields_)
        reset_columns();
    else
        show_rows();
}

void RichGrid::dataset_opened() {
    // Opening keeps the dataset's predicate, and drops its sort.
    if (arrangement().row_order().empty())
        return;
    apply_view(false, true);
    go_to_top();
}

void RichGrid::go_to_top() {
    const ScopedValue quiet(updating_, true);
    dataset().first();
    panel().table->go_to(0, 0);
    show_position();
}

const Arrangement& RichGrid::arrangement() const {
    return panel().model.arrangement;
}

void RichGrid::rearrange(const std::function<void(Arrangement&)>& change) {
    Arrangement changed = arrangement();
    change(changed);
    const bool order_differs = changed.row_order() != arrangement().row_order();
    panel().model.arrangement = std::move(changed);
    apply_view(!find_text_.isEmpty(), order_differs);
}

void RichGrid::reset_columns() {
    fields_ = field_names(dataset());
    panel().model.arrangement = default_arrangement(dataset(), widget().fontMetrics());
    std::erase_if(filter_.conditions,
                  [this](const Condition& condition) { return !fields_.contains(condition.field); });
    apply_view(true, true);
}

QByteArray RichGrid::store_layout(Stored parts) const {
    const bool whole = parts == Stored::with_filter_and_summaries;
    QJsonObject json = to_json(arrangement(), whole);
    if (whole)
        json["filter"] = to_json(filter_);
    return QJsonDocument(json).toJson();
}

void RichGrid::restore_layout(const QByteArray& layout) {
    const QJsonObject json = QJsonDocument::fromJson(layout).object();
    const std::optional<Filter> filter =
        json.contains("filter") ? std::optional(filter_from_json(json["filter"].toObject())) : std::nullopt;
    rearrange([&](Arrangement& a) { a = rearranged(a, json); });
    if (filter)
        set_filter(*filter);
}

void RichGrid::set_filter(Filter filter) {
    filter_ = std::move(filter);
    set_filter_active(true);
}

void RichGrid::set_filter_active(bool active) {
    filter_active_ = active;
    apply_view(true, false);
    on_filter_change();
}

void RichGrid::set_case_sensitive(bool case_sensitive) {
    if (std::exchange(case_sensitive_, case_sensitive) != case_sensitive)
        apply_view(true, false);
}

void RichGrid::edit_filter() {
    const auto builder = ui::create<FilterBuilder>(dataset(), filter_);
    builder->ShowModal();
    if (builder->result())
        set_filter(*builder->result());
}

RowTest RichGrid::row_test() const {
    std::vector<RowTest> tests;
    for (const QString& word : find_text_.split(' ', Qt::SkipEmptyParts)) {
        Filter anywhere{.junction = Junction::any};
        for (const Column* column : arrangement().visible_columns())
            anywhere.conditions.push_back({column->field, Operator::like, '%' + word + '%'});
        tests.push_back(compile(anywhere, dataset()));
    }
    RowTest filter = filter_active_ ? compile(filter_, dataset(), case_sensitive_) : RowTest();
    if (filter)
        tests.push_back(std::move(filter));
    if (tests.empty())
        return {};
    // The dataset keeps its predicate when it opens again, perhaps on fewer columns.
    return [tests = std::move(tests), columns = dataset().column_count()](const sql::Record& row) {
        return row.dataset().column_count() != columns ||
               std::ranges::all_of(tests, [&](const RowTest& test) { return test(row); });
    };
}

void RichGrid::apply_view(bool filter, bool order) {
    if (dataset().is_open()) {
        const ui::WaitCursor busy;
        const ScopedValue quiet(updating_, true);
        if (filter)
            dataset().set_predicate(row_test());
        if (order) {
            std::vector<sql::SortKey> keys;
            for (const auto& [field, descending] : arrangement().row_order())
                keys.push_back({dataset().column_index(field), descending});
            dataset().sort(std::move(keys));
        }
    }
    show_rows();
    show_filter();
}

void RichGrid::show_rows() {
    const ScopedValue quiet(updating_, true);
    GridModel& model = panel().model;
    const int section = std::max(panel().table->currentIndex().column(), 0);
    model.rebuild();
    for (int index = 0; index < model.columnCount(); ++index)
        panel().table->setColumnWidth(index, model.column(index).width);
    panel().show_grouping(
        [this](const QString& field) { dispatch(rearranging([&](Arrangement& a) { a.grouping.removeAll(field); })); });
    panel().table->go_to(model.outline().line_of_row(dataset().position()), std::min(section, model.columnCount() - 1));
    show_position();
}

void RichGrid::show_filter() {
    QStringList cells;
    for (const Column* column : arrangement().visible_columns())
        cells << filter_.cell_text(column->field);
    panel().table->header().show_filter_cells(cells);
    const bool is_set = !filter_.conditions.empty();
    panel().clear_filter->setEnabled(is_set);
    panel().filter_active->setEnabled(is_set);
    panel().filter_active->setChecked(filter_active_ && is_set);
    panel().filter_text->setText(is_set ? filter_.text() : "<nessun filtro>");
}

void RichGrid::show_current_row() {
    const ScopedValue quiet(updating_, true);
    GridModel& model = panel().model;
    const int row = dataset().position();
    const int section = std::max(panel().table->currentIndex().column(), 0);
    if (const int line = model.outline().line_of_row(row);
        line >= 0 && model.outline().line(line).kind != Line::Kind::row)
        model.change_outline([&](Outline& outline) { outline.reveal(row); });
    panel().table->go_to(model.outline().line_of_row(row), section);
    show_position();
}

void RichGrid::show_position() {
    const int count = dataset().record_count();
    panel().position->setText(QString("%1 di %2").arg(std::min(dataset().position() + 1, count)).arg(count));
}

void RichGrid::line_entered(int index) {
    if (index < 0)
        return;
    const ScopedValue quiet(updating_, true);
    const Outline& outline = panel().model.outline();
    const Line line = outline.line(index);
    dataset().move_to(line.kind == Line::Kind::row ? line.index : outline.group(line.index).first);
    show_position();
}

bool RichGrid::has_current_row() const {
    const QModelIndex current = panel().table->currentIndex();
    return current.isValid() && panel().model.outline().line(current.row()).kind == Line::Kind::row;
}

void RichGrid::set_multiselect(bool multiselect) {
    panel().table->setSelectionMode(multiselect ? QTableView::ExtendedSelection : QTableView::SingleSelection);
    panel().table->clearSelection();
}

std::vector<int> RichGrid::selected_rows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : panel().table->selectionModel()->selectedRows())
        if (const Line line = panel().model.outline().line(index.row()); line.kind == Line::Kind::row)
            rows.push_back(line.index);
    return rows;
}

bool RichGrid::find_panel_visible() const {
    return !panel().find_edit->isHidden();
}

void RichGrid::set_find_panel_visible(bool visible) {
    panel().find_edit->setHidden(!visible || panel().find_edit->placeholderText().isEmpty());
    // A hidden panel searches no more.
    if (panel().find_edit->isHidden() && !find_text_.isEmpty()) {
        find_text_.clear();
        panel().find_edit->clear();
        apply_view(true, false);
    }
}

QString RichGrid::current_field() const {
    const int section = panel().table->currentIndex().column();
    return section >= 0 && section < panel().model.columnCount() ? panel().model.column(section).field : QString();
}

void RichGrid::set_cell_colors(std::function<QColor(const sql::Record& row, const QString& field)> color) {
    panel().model.cell_color = std::move(color);
    panel().table->viewport()->update();
}

void RichGrid::set_link_fields(QStringList fields) {
    panel().model.link_fields = std::move(fields);
    panel().table->viewport()->update();
}

void RichGrid::set_read_only_editors(bool on, QStringList popup_fields) {
    GridModel& model = panel().model;
    model.read_only_editors = on;
    model.popup_fields = on ? std::move(popup_fields) : QStringList();
    if (!model.store_edit)
        panel().table->setEditTriggers(on ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
    panel().table->viewport()->update();
}

void RichGrid::set_editable(bool editable) {
    GridModel& model = panel().model;
    if (!editable) {
        model.store_edit = {};
        panel().table->setEditTriggers(model.read_only_editors
                                           ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
        return;
    }
    model.store_edit = [this](int row, const QString& field, const QString& text) {
        return dispatch([&] {
            sql::Dataset& rows = dataset();
            rows.move_to(row);
            if (rows[field].text() == text)
                return;
            {
                // The editor is still open: the rows are shown again once it has closed.
                const ScopedValue quiet(updating_, true);
                rows.edit();
                try {
                    rows[field] = text;
                    rows.post();
                } catch (...) {
                    rows.cancel();
                    throw;
                }
            }
            QMetaObject::invokeMethod(
                panel().table, [this] { dispatch([this] { show_rows(); }); }, Qt::QueuedConnection);
        });
    };
    panel().table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

bool RichGrid::is_editing() const {
    return panel().table->is_editing();
}

void RichGrid::export_to(const QString& path, const QString& format) const {
    const ui::WaitCursor busy;
    export_rows(dataset(), arrangement(), path, format);
}

} // namespace zt::grid
