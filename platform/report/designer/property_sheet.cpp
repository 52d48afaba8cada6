#include "platform/report/designer/property_sheet.h"

#include "platform/base/number.h"
#include "platform/report/properties.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <array>

namespace zt::report {

namespace {

constexpr int key_role = Qt::UserRole;
constexpr int suggestions_role = Qt::UserRole + 1;
constexpr double largest_paper = 2000;

/// Offers a list where a cell has suggestions.
class SuggestingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QStringList suggestions = index.data(suggestions_role).toStringList();
        if (suggestions.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* list = new QComboBox(parent);
        list->setEditable(true);
        list->addItems(suggestions);
        return list;
    }
};

std::array<std::pair<const char*, double*>, 6> page_lengths(QSizeF& paper, Margins& margins) {
    return {{{"larghezza foglio", &paper.rwidth()},
             {"altezza foglio", &paper.rheight()},
             {"margine sinistro", &margins.left},
             {"margine superiore", &margins.top},
             {"margine destro", &margins.right},
             {"margine inferiore", &margins.bottom}}};
}

QJsonValue typed_value(const Property& property, const QTableWidgetItem& cell) {
    if (property.type == PropertyType::flag)
        return cell.checkState() == Qt::Checked;
    if (property.type != PropertyType::number)
        return cell.text();
    const auto number = parse_number(cell.text());
    return number ? QJsonValue(*number) : QJsonValue();
}

} // namespace

PropertySheet::PropertySheet() : QTableWidget(0, 2) {
    setHorizontalHeaderLabels({"proprietà", "valore"});
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    setItemDelegate(new SuggestingDelegate(this));
    connect(this, &QTableWidget::itemChanged, this, [this](const QTableWidgetItem* cell) { store(*cell); });
}

void PropertySheet::attach(DesignEditor& editor) {
    editor_ = &editor;
    subscription_ = editor.changed.subscribe([this] { show_selection(); });
    show_selection();
}

QTableWidgetItem* PropertySheet::value_cell(const QString& caption) const {
    for (int row = 0; row < rowCount(); ++row)
        if (item(row, 0)->text() == caption)
            return item(row, 1);
    return nullptr;
}

/// Cells are reused, since one of them may be announcing its own change at this moment.
QTableWidgetItem& PropertySheet::show_row(int row, const QString& caption, const QString& text) {
    if (row == rowCount()) {
        insertRow(row);
        setItem(row, 0, new QTableWidgetItem);
        setItem(row, 1, new QTableWidgetItem);
        item(row, 0)->setFlags(Qt::ItemIsEnabled);
    }
    item(row, 0)->setText(caption);
    QTableWidgetItem& cell = *item(row, 1);
    cell.setText(text);
    cell.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    for (const int role : {int(Qt::CheckStateRole), int(Qt::DecorationRole), suggestions_role})
        cell.setData(role, {});
    return cell;
}

void PropertySheet::show_selection() {
    const QSignalBlocker quiet(this);
    int row = 0;
    const Component* component = editor_->selected();
    if (!component) {
        QSizeF paper = editor_->design().paper;
        Margins margins = editor_->design().margins;
        for (const auto& [caption, length] : page_lengths(paper, margins))
            show_row(row++, caption, number_text(*length));
    }
    for (const Property& property : properties()) {
        if (!component || !property.applies_to(component->kind))
            continue;
        const QJsonValue value = property.get(*component);
        const QString key = property.key;
        QTableWidgetItem& cell =
            show_row(row++, property.caption, value.isDouble() ? number_text(value.toDouble()) : value.toString());
        cell.setData(key_role, key);
        cell.setData(suggestions_role, key == "field" || key == "when" ? field_names : property.choices);
        if (property.type == PropertyType::flag) {
            cell.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            cell.setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
        } else if (property.type == PropertyType::color && !cell.text().isEmpty()) {
            cell.setData(Qt::DecorationRole, QColor::fromString(cell.text()));
        }
    }
    setRowCount(row);
}

void PropertySheet::store(const QTableWidgetItem& cell) {
    if (!editor_->selected())
        return store_page(cell);
    const Property& property = *find_property(cell.data(key_role).toString());
    Component changed = *editor_->selected();
    if (!property.set(changed, typed_value(property, cell)))
        return show_selection();
    if (changed.file != editor_->selected()->file && !changed.load_picture(changed.file))
        changed.picture = {};
    editor_->change_selected([&](Component& component) { component = changed; });
}

void PropertySheet::store_page(const QTableWidgetItem& cell) {
    const auto length = parse_number(cell.text());
    if (!length || *length < 0 || *length > largest_paper)
        return show_selection();
    QSizeF paper = editor_->design().paper;
    Margins margins = editor_->design().margins;
    *page_lengths(paper, margins).at(cell.row()).second = *length;
    editor_->change_page(paper, margins);
}

} // namespace zt::report
