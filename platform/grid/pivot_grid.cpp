#include "platform/grid/pivot_grid.h"

#include "platform/grid/filter_builder.h"
#include "platform/sql/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/menu.h"
#include "platform/ui/style.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>

namespace zt::grid {

/// The cells of a pivot table for Qt's view.
class PivotModel : public QAbstractTableModel {
public:
    void show(const PivotTable* table) {
        beginResetModel();
        table_ = table;
        endResetModel();
    }

    const PivotTable::Cell& cell(const QModelIndex& index) const {
        return table_->cells()[index.row()][index.column()];
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->cells().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !table_ || table_->cells().empty() ? 0 : static_cast<int>(table_->cells()[0].size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        using enum PivotTable::Cell::Kind;
        const PivotTable::Cell& shown = cell(index);
        const bool is_title = shown.kind == corner || shown.kind == column_title || shown.kind == row_title;
        switch (role) {
        case Qt::DisplayRole: return shown.text();
        case Qt::DecorationRole:
            return shown.node < 0 ? QVariant() : ui::icon(shown.expanded ? "dash-square" : "plus-square");
        case Qt::TextAlignmentRole: return int(Qt::AlignVCenter | (is_title ? Qt::AlignLeft : Qt::AlignRight));
        case Qt::FontRole: {
            if (shown.kind != total && !(is_title && !shown.label.isEmpty()))
                return {};
            QFont font = QApplication::font();
            font.setBold(true);
            return font;
        }
        case Qt::BackgroundRole: {
            const QPalette colors = QApplication::palette();
            if (is_title)
                return colors.color(QPalette::Button);
            return shown.kind == total ? ui::tinted(colors.color(QPalette::Base), QColorConstants::Svg::lightyellow)
                                       : QVariant();
        }
        default: return {};
        }
    }

private:
    const PivotTable* table_ = nullptr;
};

/// A field's button, which the user drags to another area.
class FieldButton : public QToolButton {
public:
    explicit FieldButton(QString name) : name(std::move(name)) {
        setAutoRaise(false);
        setFocusPolicy(Qt::NoFocus);
        setContextMenuPolicy(Qt::CustomContextMenu);
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setCursor(Qt::OpenHandCursor);
    }

    const QString name;
    std::function<void(QPoint)> on_dropped;

private:
    void mousePressEvent(QMouseEvent* event) override {
        pressed_at_ = event->globalPosition().toPoint();
        QToolButton::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QPoint at = event->globalPosition().toPoint();
        QToolButton::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton &&
            (at - pressed_at_).manhattanLength() >= QApplication::startDragDistance() && on_dropped)
            on_dropped(at);
    }

    QPoint pressed_at_;
};

/// The widgets of a pivot grid: the areas of the fields above the table, the list of the fields beside it, and the
/// prefilter's bar below. They only show things; PivotGrid gives them their behaviour.
class PivotPanel : public QWidget {
public:
    PivotPanel()
        : table(new QTableView), clear_filter(new QToolButton), filter_active(new QCheckBox), filter_text(new QLabel),
          edit_filter(new QToolButton) {
        constexpr int spacing = 3;
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins({});
        column->setSpacing(spacing);
        auto* top = new QHBoxLayout;
        top->addWidget(make_area(PivotArea::data, "dati"));
        top->addWidget(make_area(PivotArea::columns, "colonne"), 1);
        column->addLayout(top);
        column->addWidget(make_area(PivotArea::rows, "righe"));

        auto* middle = new QHBoxLayout;
        middle->addWidget(table, 1);
        auto* list = new QScrollArea;
        list->setWidget(make_area(PivotArea::none, "campi"));
        list->setWidgetResizable(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setFixedWidth(fontMetrics().averageCharWidth() * 24);
        middle->addWidget(list);
        column->addLayout(middle, 1);

        table->setModel(&model);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setSelectionMode(QAbstractItemView::NoSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setWordWrap(false);
        table->horizontalHeader()->setResizeContentsPrecision(200);
        table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2 * spacing);

        clear_filter->setIcon(ui::icon("x-lg"));
        clear_filter->setToolTip("togli il prefiltro");
        clear_filter->setAutoRaise(true);
        filter_active->setToolTip("prefiltro attivo");
        filter_text->setTextFormat(Qt::PlainText);
        filter_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        edit_filter->setIcon(ui::icon("funnel"));
        edit_filter->setText("personalizza...");
        edit_filter->setToolTip("definizione del prefiltro sui record");
        edit_filter->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        edit_filter->setAutoRaise(true);
        for (QWidget* widget : std::initializer_list<QWidget*>{clear_filter, filter_active, edit_filter})
            widget->setFocusPolicy(Qt::NoFocus);
        auto* bar = new QHBoxLayout;
        bar->addWidget(new QLabel("prefiltro:"));
        bar->addWidget(clear_filter);
        bar->addWidget(filter_active);
        bar->addWidget(filter_text, 1);
        bar->addWidget(edit_filter);
        column->addLayout(bar);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setFocusProxy(table);
    }

    /// Shows a button for each field in its area.
    void show_fields(const PivotLayout& layout, const std::function<void(FieldButton&)>& prepare) {
        for (auto& [area, box] : areas) {
            auto* buttons = static_cast<QBoxLayout*>(box->layout());
            while (buttons->count() > 2) {
                const std::unique_ptr<QLayoutItem> item{buttons->takeAt(1)};
                item->widget()->hide();
                item->widget()->deleteLater();
            }
            for (const PivotField* field : layout.in_area(area)) {
                auto* button = new FieldButton(field->name);
                button->setText(area == PivotArea::data ? field->data_caption() : field->caption);
                if (area == PivotArea::rows || area == PivotArea::columns)
                    button->setIcon(ui::icon(field->descending ? "sort-down" : "sort-down-alt"));
                button->setToolTip("trascina il campo in un'altra area, o usa il tasto destro");
                if (area == PivotArea::none)
                    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                prepare(*button);
                buttons->insertWidget(buttons->count() - 1, button);
                button->show();
            }
        }
    }

    /// The area at a point of the screen, and the place among its buttons; nothing when none is there.
    std::optional<std::pair<PivotArea, int>> area_at(QPoint at) const {
        for (const auto& [area, box] : areas) {
            if (!box->isVisible() || !box->rect().contains(box->mapFromGlobal(at)))
                continue;
            const auto* buttons = static_cast<QBoxLayout*>(box->layout());
            int place = 0;
            for (int index = 1; index < buttons->count() - 1; ++index) {
                const QWidget* button = buttons->itemAt(index)->widget();
                const QPoint inside = button->mapFromGlobal(at);
                if (area == PivotArea::none ? inside.y() > button->height() / 2 : inside.x() > button->width() / 2)
                    ++place;
            }
            return std::pair(area, place);
        }
        return std::nullopt;
    }

    PivotModel model;
    QTableView* table;
    QToolButton* clear_filter;
    QCheckBox* filter_active;
    QLabel* filter_text;
    QToolButton* edit_filter;
    std::map<PivotArea, QWidget*> areas;

private:
    QWidget* make_area(PivotArea area, const QString& caption) {
        auto* box = new QWidget;
        QPalette colors = palette();
        colors.setColor(QPalette::Window, ui::tinted(colors.color(QPalette::Window),
                                                     area == PivotArea::none ? QColorConstants::Svg::lightgrey
                                                                             : QColorConstants::Svg::lightgreen));
        box->setPalette(colors);
        box->setAutoFillBackground(true);
        QBoxLayout* buttons = area == PivotArea::none ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                                                      : static_cast<QBoxLayout*>(new QHBoxLayout(box));
        buttons->setContentsMargins(4, 2, 4, 2);
        auto* label = new QLabel(caption + ":");
        label->setForegroundRole(QPalette::PlaceholderText);
        buttons->addWidget(label);
        buttons->addStretch();
        // The data take the room their buttons need; the columns and rows take the rest, however many they hold.
        if (area != PivotArea::none)
            box->setSizePolicy(area == PivotArea::data ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                               QSizePolicy::Fixed);
        box->setMinimumHeight(fontMetrics().height() * 2);
        areas[area] = box;
        return box;
    }
};

namespace {

sql::MemoryTable& no_rows() {
    static sql::MemoryTable empty{std::vector<sql::Column>{}};
    return empty;
}

} // namespace

PivotGrid::PivotGrid(ui::Form& form, QString name, const Options& options)
    : Control(form, std::move(name), new PivotPanel, Focus::takes), menu_(form.add<ui::Menu>(this->name() + "_menu")) {
    apply_common(options);
    PivotPanel& widgets = panel();
    QObject::connect(widgets.table, &QTableView::clicked, widgets.table, [this](const QModelIndex& index) {
        dispatch([&] { cell_clicked(index.row(), index.column()); });
    });
    const auto on_click = [&](QAbstractButton* button, ui::Handler action) {
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [this, action = std::move(action)] { dispatch(action); });
    };
    on_click(widgets.clear_filter, [this] { set_prefilter({}); });
    on_click(widgets.filter_active, [this] { set_prefilter_active(!layout_.prefilter_active); });
    on_click(widgets.edit_filter, [this] { edit_prefilter(); });
    set_dataset(options.dataset);
}

PivotPanel& PivotGrid::panel() const {
    return static_cast<PivotPanel&>(widget());
}

sql::Dataset& PivotGrid::dataset() const {
    return dataset_lifetime_.expired() || !dataset_->is_open() ? no_rows() : *dataset_;
}

void PivotGrid::set_dataset(sql::Dataset* dataset) {
    dataset_ = dataset;
    dataset_lifetime_ = dataset ? dataset->lifetime() : std::weak_ptr<const void>();
    subscriptions_.clear();
    if (dataset)
        subscriptions_ = {dataset->after_open.subscribe([this] { refresh(); })};
    refresh();
}

void PivotGrid::refresh() {
    compute();
}

void PivotGrid::set_layout(PivotLayout layout) {
    layout_ = std::move(layout);
    compute();
}

void PivotGrid::rearrange(const std::function<void(PivotLayout&)>& change) {
    PivotLayout changed = layout_;
    change(changed);
    set_layout(std::move(changed));
}

void PivotGrid::compute() {
    const ui::WaitCursor busy;
    // Only numbers add up: any other field counts its values.
    for (PivotField& field : layout_.fields)
        if ((field.summary == Summary::sum || field.summary == Summary::average) && dataset().has_field(field.field) &&
            !dataset()[field.field].column().is_numeric())
            field.summary = Summary::count;
    panel().model.show(nullptr);
    table_ = std::make_unique<PivotTable>(dataset(), layout_);
    show_fields();
    show_table();
}

void PivotGrid::show_table() {
    PivotPanel& widgets = panel();
    widgets.model.show(table_.get());
    widgets.table->clearSpans();
    const auto& cells = table_->cells();
    for (int line = 0; line < std::ssize(cells); ++line) {
        for (int column = 0; column < table_->title_columns() || line < table_->title_lines(); ++column) {
            if (column >= std::ssize(cells[line]))
                break;
            const int span = cells[line][column].span;
            if (span <= 1)
                continue;
            if (cells[line][column].kind == PivotTable::Cell::Kind::column_title)
                widgets.table->setSpan(line, column, 1, span);
            else
                widgets.table->setSpan(line, column, span, 1);
        }
    }
    fit_columns();
    const bool is_set = !layout_.prefilter.conditions.empty();
    widgets.clear_filter->setEnabled(is_set);
    widgets.filter_active->setEnabled(is_set);
    widgets.filter_active->setChecked(is_set && layout_.prefilter_active);
    widgets.filter_text->setText(is_set ? layout_.prefilter.text() : "<nessun filtro>");
}

void PivotGrid::fit_columns() {
    // Measured on the titles, the first lines and the grand total, which is mostly the widest: a large table would
    // take long to measure whole.
    constexpr int sampled_lines = 100;
    const auto& cells = table_->cells();
    QFont bold = panel().table->font();
    bold.setBold(true);
    const QFontMetrics plain_metrics(panel().table->font());
    const QFontMetrics bold_metrics(bold);
    const int margin = 3 * plain_metrics.averageCharWidth();
    const int icon = panel().table->iconSize().width() > 0 ? panel().table->iconSize().width() : plain_metrics.height();
    std::vector<int> lines;
    for (int line = 0; line < std::ssize(cells) && line < table_->title_lines() + sampled_lines; ++line)
        lines.push_back(line);
    if (!cells.empty() && lines.back() != std::ssize(cells) - 1)
        lines.push_back(static_cast<int>(cells.size()) - 1);
    const int columns = cells.empty() ? 0 : static_cast<int>(cells.front().size());
    for (int column = 0; column < columns; ++column) {
        int width = 0;
        for (const int line : lines) {
            const PivotTable::Cell& cell = cells[line][column];
            if (cell.span != 1)
                continue;
            const bool is_bold =
                cell.kind == PivotTable::Cell::Kind::total || (cell.is_title() && !cell.label.isEmpty());
            width = std::max(width, (is_bold ? bold_metrics : plain_metrics).horizontalAdvance(cell.text()) +
                                        (cell.node >= 0 ? icon + margin : 0));
        }
        panel().table->setColumnWidth(column, width + margin);
    }
}

void PivotGrid::show_fields() {
    panel().show_fields(layout_, [this](FieldButton& button) {
        const QString name = button.name;
        button.on_dropped = [this, name](QPoint at) {
            if (const auto target = panel().area_at(at))
                dispatch([&] { dropped(name, target->first, target->second); });
        };
        QObject::connect(&button, &QWidget::customContextMenuRequested, &button, [this, name, &button](QPoint at) {
            dispatch([&] { open_field_menu(name, button.mapToGlobal(at)); });
        });
    });
}

void PivotGrid::dropped(const QString& name, PivotArea area, int position) {
    rearrange([&](PivotLayout& l) {
        const PivotField* field = l.find(name);
        // Among its own area, a field leaves its place first.
        const std::vector<const PivotField*> there = l.in_area(area);
        const auto own = std::ranges::find(there, field);
        if (own != there.end() && own - there.begin() < position)
            --position;
        l.move(name, area, position);
    });
}

void PivotGrid::open_field_menu(const QString& name, QPoint position) {
    const PivotField field = *layout_.find(name);
    const auto moving = [this, name](PivotArea area, int place = -1) {
        return [this, name, area, place] { rearrange([&](PivotLayout& l) { l.move(name, area, place); }); };
    };
    menu_.clear();
    const std::pair<PivotArea, const char*> targets[] = {{PivotArea::rows, "sposta nelle righe"},
                                                         {PivotArea::columns, "sposta nelle colonne"},
                                                         {PivotArea::data, "sposta nei dati"},
                                                         {PivotArea::none, "togli dalla griglia"}};
    for (const auto& [area, caption] : targets)
        if (area != field.area && (area == PivotArea::data || area == PivotArea::none || !field.counts_records()))
            menu_.add_item(caption, moving(area));
    if (field.area != PivotArea::none) {
        const std::vector<const PivotField*> there = layout_.in_area(field.area);
        const auto place = static_cast<int>(std::ranges::find(there, layout_.find(name)) - there.begin());
        menu_.add_separator();
        menu_.add_item("sposta prima", moving(field.area, place - 1), "arrow-left").set_enabled(place > 0);
        menu_.add_item("sposta dopo", moving(field.area, place + 2), "arrow-right")
            .set_enabled(place + 1 < std::ssize(there));
    }
    if (field.area == PivotArea::rows || field.area == PivotArea::columns) {
        menu_.add_separator();
        for (const bool descending : {false, true})
            menu_
                .add_item(descending ? "ordine decrescente" : "ordine crescente",
                          [this, name, descending] {
                              rearrange([&](PivotLayout& l) { l.find(name)->descending = descending; });
                          })
                .set_checked(field.descending == descending);
    }
    if (field.area == PivotArea::data && !field.counts_records()) {
        const bool numeric = dataset().has_field(field.field) && dataset()[field.field].column().is_numeric();
        ui::Menu& totals = menu_.add_submenu("totale");
        for (const Summary summary : all_summaries) {
            ui::MenuItem& item = totals.add_item(summary_name(summary), [this, name, summary] {
                rearrange([&](PivotLayout& l) { l.find(name)->summary = summary; });
            });
            item.set_checked(field.summary == summary);
            item.set_enabled(numeric || (summary != Summary::sum && summary != Summary::average));
        }
    }
    menu_.popup(position);
}

void PivotGrid::cell_clicked(int line, int column) {
    const PivotTable::Cell& cell = table_->cells()[line][column];
    if (cell.node < 0)
        return;
    const auto axis =
        cell.kind == PivotTable::Cell::Kind::column_title ? PivotTable::Axis::columns : PivotTable::Axis::rows;
    table_->set_expanded(axis, cell.node, !cell.expanded);
    show_table();
}

void PivotGrid::set_prefilter(Filter filter) {
    rearrange([&](PivotLayout& l) {
        l.prefilter = std::move(filter);
        l.prefilter_active = true;
    });
}

void PivotGrid::set_prefilter_active(bool active) {
    rearrange([&](PivotLayout& l) { l.prefilter_active = active; });
}

void PivotGrid::edit_prefilter() {
    const auto builder = ui::create<FilterBuilder>(dataset(), layout_.prefilter);
    builder->ShowModal();
    if (builder->result())
        set_prefilter(*builder->result());
}

void PivotGrid::save_layout(const QString& path) const {
    save_pivot_layout(path, layout_);
}

void PivotGrid::restore_layout(const QString& path) {
    set_layout(restore_pivot_layout(layout_, path));
}

void PivotGrid::export_to(const QString& path, const QString& format) const {
    const ui::WaitCursor busy;
    PivotTable whole(dataset(), layout_);
    whole.set_all_expanded(true);
    export_pivot(whole, path, format);
}

} // namespace zt::grid
