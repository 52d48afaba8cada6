#include "platform/ui/data_grid/view.h"

#include "platform/base/scoped.h"
#include "platform/ui/data_grid/model.h"
#include "platform/ui/fields.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/look.h"
#include "platform/ui/style.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace zt::ui {
namespace {

constexpr int cell_padding = 6;

} // namespace

class DataGrid::View::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(View& view) : QStyledItemDelegate(&view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const DataGridModel& model = *view_.model_;
        if (index.row() >= model.live_rows() || index.column() >= std::ssize(model.columns))
            return;
        const sql::Record record = model.dataset()->row(index.row());
        const GridColumn& column = model.columns[index.column()].shown;
        GridCell cell{.column = column, .row = index.row(), .record = record, .color = column.color};
        ask_handler(cell);

        const auto [background, foreground] = colors(cell, index.column());
        QFont font = option.font;
        font.setBold(font.bold() || cell.bold);
        const QRect area = option.rect.adjusted(cell_padding, 0, -cell_padding, 0);
        painter->save();
        painter->fillRect(option.rect, background);
        painter->setFont(font);
        painter->setPen(foreground);
        painter->drawText(area, index.data(Qt::TextAlignmentRole).toInt(),
                          QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, area.width()));
        painter->restore();
    }

private:
    /// No message box can open while painting: an error is reported afterwards, once.
    void ask_handler(GridCell& cell) const {
        try {
            view_.grid_->on_draw_cell(cell);
        } catch (...) {
            if (!std::exchange(failed_, true))
                view_.grid_->form().post([error = std::current_exception()] { std::rethrow_exception(error); });
        }
    }

    std::pair<QColor, QColor> colors(const GridCell& cell, int column) const {
        const QPalette& palette = view_.palette();
        const bool current = cell.row == view_.model_->current_row();
        const bool current_cell = current && column == view_.current_column;
        const QColor accent = palette.highlight().color();
        if (view_.grid_->focused() && view_.isEnabled() && (current_cell || (current && view_.row_select)))
            return {accent, palette.highlightedText().color()};

        QColor background = (cell.row % 2 ? palette.alternateBase() : palette.base()).color();
        if (cell.color.isValid())
            background = tinted(background, cell.color);
        if (current || view_.model_->marks.contains(cell.row))
            background = mixed(background, accent, 0.2);
        return {background,
                cell.text_color.isValid() ? legible_on(background, cell.text_color) : palette.text().color()};
    }

    View& view_;
    mutable bool failed_ = false;
};

void DataGrid::View::attach(DataGrid& grid, DataGridModel& model) {
    grid_ = &grid;
    model_ = &model;
    setModel(&model);
    setItemDelegate(new Delegate(*this));
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setAutoScroll(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setTextElideMode(Qt::ElideRight);

    editor_ = new QLineEdit(viewport());
    editor_->hide();

    connect(horizontalHeader(), &QHeaderView::sectionClicked, [this](int column) {
        grid_->dispatch([&] {
            commit_editor();
            grid_->on_title_click(column);
        });
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, [this](int column, int, int pixels) {
        if (!sizing_ && pixels > 0 && column < std::ssize(model_->columns))
            model_->columns[column].pixels = pixels;
    });
    mark_stale();
}

void DataGrid::View::mark_stale() {
    if (!std::exchange(stale_, true))
        QTimer::singleShot(0, this, [this] { catch_up(); });
}

void DataGrid::View::follow_current_cell() {
    follows_ = true;
    mark_stale();
}

void DataGrid::View::catch_up() {
    if (!std::exchange(stale_, false))
        return;
    const ScopedValue sizing(sizing_, true);
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    model_->publish();
    const int columns = static_cast<int>(model_->columns.size());
    for (int column = 0; column < columns; ++column) {
        setColumnHidden(column, !model_->columns[column].shown.visible);
        setColumnWidth(column, width_of(column));
    }
    current_column = std::clamp(current_column, 0, std::max(columns - 1, 0));
    verticalHeader()->setVisible(multiselect);
    verticalHeader()->setFixedWidth(row_height());
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(row_height());
    updateGeometries();

    verticalScrollBar()->setValue(scrolled.y());
    if (follows_ && isVisible()) {
        follows_ = false;
        scrollTo(model_->index(model_->current_row(), std::max(columnAt(0), 0)));
    }
    horizontalScrollBar()->setValue(scrolled.x());
    for (QAbstractScrollArea* part :
         std::initializer_list<QAbstractScrollArea*>{this, horizontalHeader(), verticalHeader()})
        part->viewport()->update();
}

int DataGrid::View::row_height() const {
    return fontMetrics().height() + 9;
}

int DataGrid::View::width_of(int column) const {
    const DataGridModel::Column& described = model_->columns[column];
    if (described.pixels > 0)
        return described.pixels;
    const int title =
        fontMetrics().horizontalAdvance(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    // A formatted number is as wide as its format needs, whatever width in characters it was given.
    const QString number = model_->widest_number(column);
    const int content = number.isEmpty() ? characters_width(*this, model_->characters(column))
                                         : fontMetrics().horizontalAdvance(number);
    return std::max(content, title) + 2 * cell_padding + 2;
}

QSize DataGrid::View::sizeHint() const {
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < std::ssize(model_->columns); ++column)
        width += model_->columns[column].shown.visible ? width_of(column) : 0;
    return {std::clamp(width, characters_width(*this, 40), characters_width(*this, 130)),
            row_height() * (rows_wanted + 1) + 4};
}

QSize DataGrid::View::minimumSizeHint() const {
    return {characters_width(*this, 24), row_height() * 4};
}

bool DataGrid::View::event(QEvent* event) {
    const bool result = QTableView::event(event);
    if (grid_ && (event->type() == QEvent::Show || event->type() == QEvent::FontChange))
        mark_stale();
    return result;
}

void DataGrid::View::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (is_editing())
        editor_->setGeometry(visualRect(model_->index(model_->current_row(), current_column)));
}

// Keys and clicks

void DataGrid::View::keyPressEvent(QKeyEvent* event) {
    catch_up();
    grid_->dispatch([&] { press_key(Key(event->key(), event->modifiers()), event->text()); });
}

void DataGrid::View::press_key(Key key, const QString& text) {
    const int row = model_->current_row();
    const int page = std::max(1, viewport()->height() / row_height() - 1);
    const int last_column = static_cast<int>(model_->columns.size()) - 1;
    const bool control = key.modifiers().testFlag(Qt::ControlModifier);
    switch (key.code()) {
    case Qt::Key_Up: return go_to_row(row - 1, key.modifiers(), false);
    case Qt::Key_Down: return go_to_row(row + 1, key.modifiers(), false);
    case Qt::Key_PageUp: return go_to_row(row - page, key.modifiers(), false);
    case Qt::Key_PageDown: return go_to_row(row + page, key.modifiers(), false);
    case Qt::Key_Home: return control ? go_to_row(0, key.modifiers(), false) : step_column(-1, 1);
    case Qt::Key_End:
        return control ? go_to_row(model_->live_rows(), key.modifiers(), false) : step_column(last_column + 1, -1);
    case Qt::Key_Left: return step_column(current_column, -1);
    case Qt::Key_Right: return step_column(current_column, 1);
    case Qt::Key_Escape: return close_editor();
    case Qt::Key_Return:
        if (is_editing())
            commit_editor();
        else
            open_editor();
        return;
    default: break;
    }
    if (key.is(Qt::Key_Space, Ctrl) && row >= 0) {
        grid_->set_marked(row, std::exchange(marked_by_click_, false) || !model_->marks.contains(row));
    } else if (!is_editing() && !control && text.size() == 1 && text[0].isPrint() && open_editor()) {
        editor_->insert(text);
    }
}

void DataGrid::View::mousePressEvent(QMouseEvent* event) {
    catch_up();
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    grid_->dispatch([&] {
        commit_editor();
        const bool other_column = std::exchange(current_column, index.column()) != index.column();
        const bool left = event->button() == Qt::LeftButton;
        go_to_row(index.row(), event->modifiers(), left);
        if (other_column)
            grid_->on_column_change();
        if (left)
            grid_->on_cell_click(index.column());
    });
}

void DataGrid::View::mouseDoubleClickEvent(QMouseEvent* event) {
    if (indexAt(event->pos()).row() == model_->current_row())
        open_editor();
}

void DataGrid::View::go_to_row(int row, Qt::KeyboardModifiers modifiers, bool clicked) {
    commit_editor();
    if (model_->live_rows() == 0)
        return;
    follow_current_cell();
    const int from = model_->current_row();
    row = std::clamp(row, 0, model_->live_rows() - 1);
    if (row != from)
        model_->dataset()->move_to(row);
    row = model_->current_row();
    if (!multiselect || row < 0)
        return;

    std::set<int>& marks = model_->marks;
    const bool had_click_mark = std::exchange(marked_by_click_, false);
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        const int start = marks.empty() ? anchor_ = from : std::min(anchor_, model_->live_rows() - 1);
        marks.clear();
        for (int marked = std::min(start, row); marked <= std::max(start, row); ++marked)
            marks.insert(marked);
        return;
    }
    anchor_ = row;
    if (clicked && modifiers.testFlag(Qt::ControlModifier)) {
        grid_->set_marked(row, !marks.contains(row));
    } else if (clicked) {
        marks = {row};
        marked_by_click_ = true;
    } else if (had_click_mark) {
        marks.clear();
    }
}

void DataGrid::View::step_column(int from, int step) {
    commit_editor();
    const auto exists = [this](int column) { return column >= 0 && column < std::ssize(model_->columns); };
    int column = from + step;
    while (exists(column) && !model_->columns[column].shown.visible)
        column += step;
    if (!exists(column) || column == current_column)
        return;
    grid_->set_selected_column(column);
    grid_->on_column_change();
}

// The cell editor

bool DataGrid::View::is_editing() const {
    return editor_ && !editor_->isHidden();
}

bool DataGrid::View::open_editor() {
    const sql::Column* field = model_->field_of(current_column);
    if (read_only || !field || model_->current_row() < 0 || model_->columns[current_column].shown.read_only)
        return false;
    const QModelIndex cell = model_->index(model_->current_row(), current_column);
    scrollTo(cell);
    constexpr int no_limit = 32767;
    editor_->setMaxLength(field->size > 0 && field->is_text() ? field->size : no_limit);
    editor_->setText((*model_->dataset())[field->name].text());
    editor_->selectAll();
    editor_->setGeometry(visualRect(cell));
    editor_->show();
    editor_->setFocus();
    return true;
}

void DataGrid::View::commit_editor() {
    const sql::Column* field = model_->field_of(current_column);
    if (!is_editing() || !field || !editor_->isModified())
        return close_editor();
    const QString name = field->name;
    Variant value;
    try {
        value = field->convert(editor_->text());
    } catch (const Error& error) {
        throw InvalidInput(error.message());
    }
    close_editor();
    sql::Dataset& dataset = *model_->dataset();
    dataset.edit();
    if (dataset.editing())
        dataset[name] = value;
}

void DataGrid::View::close_editor() {
    if (!is_editing())
        return;
    if (window()->focusWidget() == editor_)
        setFocus();
    editor_->hide();
}

} // namespace zt::ui
