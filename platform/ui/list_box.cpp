#include "platform/ui/list_box.h"

#include "platform/ui/internal/look.h"

#include <QDrag>
#include <QDropEvent>
#include <QListWidget>

namespace zt::ui {
namespace {

class ListWidget : public QListWidget {
public:
    ListBox* owner = nullptr;
    std::function<void(ListBox& source, int index)> dropped;

private:
    QSize sizeHint() const override { return {characters_width(*this, 30), fontMetrics().lineSpacing() * 14}; }

    void startDrag(Qt::DropActions) override {
        auto* drag = new QDrag(this);
        drag->setMimeData(mimeData(selectedItems()));
        drag->exec(Qt::CopyAction);
    }
    void dropEvent(QDropEvent* event) override {
        setState(NoState);
        if (const auto* source = dynamic_cast<ListWidget*>(event->source())) {
            event->accept();
            dropped(*source->owner, indexAt(event->position().toPoint()).row());
        }
    }
};

ListWidget& list_of(const Control& control) {
    return static_cast<ListWidget&>(control.widget());
}

} // namespace

ListBox::ListBox(Form& form, QString name, const Options& options)
    : Control(form, std::move(name), new ListWidget, Focus::takes), checkable_(options.checkable) {
    ListWidget& list = list_of(*this);
    list.owner = this;
    list.dropped = [this](ListBox& source, int index) { dispatch([&] { on_drop(source, index); }); };
    list.setSortingEnabled(options.sorted);
    set_items(options.items);
    set_label(options.label);
    apply_common(options);
    connect_given(on_change, options.on_change);
    connect_given(on_double_click, options.on_double_click);
    const auto changed = [this] { dispatch([this] { on_change(); }); };
    QObject::connect(&list, &QListWidget::currentRowChanged, changed);
    QObject::connect(&list, &QListWidget::itemChanged, changed);
}

QStringList ListBox::items() const {
    QStringList all;
    for (int i = 0; i < count(); ++i)
        all << list_of(*this).item(i)->text();
    return all;
}

void ListBox::set_items(const QStringList& items) {
    const QSignalBlocker quiet(widget());
    list_of(*this).clear();
    for (const QString& item : items)
        add_item(item);
}

void ListBox::add_item(const QString& item) {
    insert_item(count(), item);
}

void ListBox::insert_item(int index, const QString& item) {
    const QSignalBlocker quiet(widget());
    auto* added = new QListWidgetItem(item);
    if (checkable_)
        added->setCheckState(Qt::Unchecked);
    list_of(*this).insertItem(index, added);
}

void ListBox::remove_item(int index) {
    const QSignalBlocker quiet(widget());
    delete list_of(*this).takeItem(index);
}

int ListBox::count() const {
    return list_of(*this).count();
}

int ListBox::index() const {
    return list_of(*this).selectedItems().isEmpty() ? -1 : list_of(*this).currentRow();
}

QString ListBox::text() const {
    return index() < 0 ? QString() : list_of(*this).currentItem()->text();
}

void ListBox::set_index(int index) {
    const QSignalBlocker quiet(widget());
    list_of(*this).setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

bool ListBox::checked(int index) const {
    const QListWidgetItem* item = list_of(*this).item(index);
    return item && item->checkState() == Qt::Checked;
}

void ListBox::set_checked(int index, bool checked) {
    const QSignalBlocker quiet(widget());
    if (QListWidgetItem* item = list_of(*this).item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ListBox::enable_drag_and_drop() {
    list_of(*this).setDragDropMode(QAbstractItemView::DragDrop);
}

} // namespace zt::ui
