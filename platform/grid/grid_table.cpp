#include "platform/grid/grid_table.h"

#include "platform/ui/style.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

namespace zt::grid {
namespace {

constexpr int padding = 4;
constexpr int indicator_width = 20;
constexpr int group_indent = 18;
constexpr int current_line_opacity = 45;

} // namespace

Header::Header(QWidget* table) : QHeaderView(Qt::Horizontal, table), hint_(new QLabel(this)) {
    setSectionsClickable(true);
    setSectionsMovable(true);
    setDefaultAlignment(Qt::AlignCenter);
    setTextElideMode(Qt::ElideRight);
    setMinimumSectionSize(2 * padding);
    setContextMenuPolicy(Qt::CustomContextMenu);
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint_->setForegroundRole(QPalette::PlaceholderText);
    hint_->setIndent(padding);
    connect(this, &QHeaderView::sectionResized, this, &Header::place_filter_cells);
}

void Header::set_filter_hint(const QString& hint) {
    hint_->setText(hint);
}

QLineEdit* Header::make_cell(int section) {
    auto* cell = new QLineEdit(this);
    cell->setFrame(false);
    cell->setFocusPolicy(Qt::ClickFocus);
    connect(cell, &QLineEdit::textChanged, this, &Header::update_hint);
    connect(cell, &QLineEdit::editingFinished, this, [this, cell, section] {
        if (cell->isModified())
            on_cell_edited(section);
    });
    return cell;
}

void Header::show_filter_cells(const QStringList& texts) {
    // Cells are hidden, never deleted: one of them may be handling the key that led here.
    while (std::ssize(cells_) < texts.size())
        cells_.push_back(make_cell(static_cast<int>(cells_.size())));
    for (qsizetype section = 0; section < std::ssize(cells_); ++section) {
        QPalette colors = palette();
        colors.setColor(QPalette::Base, ui::tinted(colors.color(QPalette::Base), QColorConstants::Svg::lightgreen));
        cells_[section]->setPalette(colors);
        cells_[section]->setText(texts.value(section));
        cells_[section]->setVisible(section < texts.size());
    }
    place_filter_cells();
    update_hint();
}

void Header::update_hint() {
    hint_->setVisible(std::ranges::all_of(cells_, [](const QLineEdit* cell) { return cell->text().isEmpty(); }));
    hint_->raise();
}

int Header::focused_cell() const {
    const auto cell = std::ranges::find(cells_, window()->focusWidget());
    return cell == cells_.end() || (*cell)->isHidden() ? -1 : static_cast<int>(cell - cells_.begin());
}

int Header::filter_row_height() const {
    return fontMetrics().height() + 2 * padding;
}

QSize Header::sizeHint() const {
    return {QHeaderView::sizeHint().width(), 2 * filter_row_height() + padding};
}

void Header::updateGeometries() {
    setViewportMargins(0, 0, 0, filter_row_height());
    QHeaderView::updateGeometries();
    place_filter_cells();
}

void Header::place_filter_cells() {
    const int top = height() - filter_row_height();
    for (int section = 0; section < std::min(count(), static_cast<int>(cells_.size())); ++section)
        cells_[section]->setGeometry(sectionViewportPosition(section), top, sectionSize(section) - 1,
                                     filter_row_height() - 1);
    hint_->setGeometry(0, top, width(), filter_row_height() - 1);
}

void Header::mousePressEvent(QMouseEvent* event) {
    pressed_section_ = event->button() == Qt::LeftButton ? logicalIndexAt(event->pos()) : -1;
    QHeaderView::mousePressEvent(event);
}

void Header::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_section_ < 0 || event->pos().y() >= 0) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    // Released above the titles, which is neither a click nor a move: end Qt's drag where it began.
    const int section = pressed_section_;
    const QPointF start(sectionViewportPosition(section) + sectionSize(section) / 2.0, 1);
    QMouseEvent back(QEvent::MouseMove, start, mapToGlobal(start), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    {
        const QSignalBlocker quiet(this);
        QHeaderView::mouseMoveEvent(&back);
        QHeaderView::mouseReleaseEvent(event);
    }
    on_dropped(section, event->globalPosition().toPoint());
}

Table::Table(GridModel& model) : model_(model), header_(new Header(this)) {
    setHorizontalHeader(header_);
    setModel(&model);
    setItemDelegate(new CellDelegate(model, this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    header_->setHighlightSections(false);
    fit_rows_to_font();

    // Dragging the edge of one row sizes them all.
    QHeaderView* indicator = verticalHeader();
    indicator->setFixedWidth(indicator_width);
    connect(indicator, &QHeaderView::sectionResized, this, [this, indicator](int, int, int size) {
        const QSignalBlocker quiet(indicator);
        indicator->setDefaultSectionSize(size);
        scheduleDelayedItemsLayout();
    });

    auto* corner = new QToolButton(this);
    corner->setIcon(ui::icon("layout-three-columns"));
    corner->setToolTip("colonne visibili");
    corner->setAutoRaise(true);
    corner->setFocusPolicy(Qt::NoFocus);
    corner->setGeometry(frameWidth(), frameWidth(), indicator_width, indicator_width + padding);
    setCornerButtonEnabled(false);
    connect(corner, &QToolButton::clicked, this,
            [this, corner] { on_corner_click(corner->mapToGlobal(corner->rect().bottomLeft())); });
}

void Table::fit_rows_to_font() {
    verticalHeader()->setMinimumSectionSize(fontMetrics().height());
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2 * padding);
}

void Table::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit_rows_to_font();
}

void Table::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dx == 0)
        return;
    header_->place_filter_cells();
    viewport()->update();
}

void Table::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    viewport()->update();
}

void Table::go_to(int line, int section) {
    const auto single = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(model_.index(line, section),
                                      selectionMode() == SingleSelection ? single : QItemSelectionModel::NoUpdate);
}

void Table::scroll_to_column(int section) {
    const int left = columnViewportPosition(section);
    if (left < 0 || left + columnWidth(section) > viewport()->width())
        horizontalScrollBar()->setValue(header_->sectionPosition(section));
}

void Table::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    if (model_.rowCount() == 0) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(viewport()->rect(), Qt::AlignCenter, "<nessun dato>");
        return;
    }
    QColor current_tint = palette().color(QPalette::Highlight);
    current_tint.setAlpha(current_line_opacity);
    const int width = std::min(viewport()->width(), header_->length() - header_->offset());
    for (int index = std::max(rowAt(0), 0); index < model_.rowCount() && rowViewportPosition(index) < height();
         ++index) {
        const QRect area(0, rowViewportPosition(index), width, rowHeight(index) - 1);
        const Line line = model_.outline().line(index);
        if (line.kind == Line::Kind::group_title)
            paint_group_title(painter, area, line.index);
        if (index == currentIndex().row() &&
            (line.kind == Line::Kind::group_title || !selectionModel()->isRowSelected(index)))
            painter.fillRect(area, current_tint);
    }
}

void Table::paint_group_title(QPainter& painter, const QRect& area, int group) const {
    const Group& rows = model_.outline().group(group);
    painter.fillRect(area, ui::tinted(palette().color(QPalette::Base), Qt::yellow));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(area.adjusted(padding + rows.level * group_indent, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                     (rows.expanded ? "▾ " : "▸ ") + model_.outline().group_title(group));
}

Footer::Footer(const GridModel& model, const Table& table) : model_(model), table_(table) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setToolTip("tasto destro per scegliere i totali della colonna");
    const auto repaint = [this] { update(); };
    connect(&table.header(), &QHeaderView::sectionResized, this, repaint);
    connect(table.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        updateGeometry();
        update();
    });
}

int Footer::left_edge() const {
    return table_.viewport()->x();
}

int Footer::section_at(int x) const {
    return table_.columnAt(x - left_edge());
}

QSize Footer::sizeHint() const {
    std::size_t lines = 1;
    for (int section = 0; section < model_.columnCount(); ++section)
        lines = std::max(lines, model_.column(section).summaries.size());
    return {0, static_cast<int>(lines) * fontMetrics().lineSpacing() + padding};
}

void Footer::paintEvent(QPaintEvent*) {
    if (model_.rowCount() == 0)
        return;
    QPainter painter(this);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    for (int section = 0; section < model_.columnCount(); ++section) {
        const QRect area(left_edge() + table_.columnViewportPosition(section) + padding, 0,
                         table_.columnWidth(section) - 2 * padding, height());
        QStringList texts = model_.outline().total_texts(model_.column(section));
        // A number cut short would read as another one.
        for (QString& text : texts)
            text = painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width());
        painter.drawText(area, Qt::AlignVCenter | (model_.is_numeric(section) ? Qt::AlignRight : Qt::AlignLeft),
                         texts.join('\n'));
    }
}

} // namespace zt::grid
