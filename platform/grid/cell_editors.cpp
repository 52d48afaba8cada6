// The editors of a grid's cells: the line edit of editable grids, and the read-only ones that let the user select
// and copy a cell's text, some with a button that drops the whole text down.

#include "platform/grid/grid_table.h"
#include "platform/ui/style.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zt::grid {

namespace {

constexpr int popup_width = 200;
constexpr int popup_height = 140;

} // namespace

CellDelegate::CellDelegate(GridModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

bool CellDelegate::has_button(const QModelIndex& index) const {
    return index.isValid() && model_.popup_fields.contains(model_.column(index.column()).field) &&
           model_.outline().line(index.row()).kind == Line::Kind::row;
}

QRect CellDelegate::button_rect(const QRect& cell) {
    const int side = cell.height();
    return {cell.right() - side + 1, cell.top(), side, side};
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!has_button(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem text_option = option;
    text_option.rect.setRight(button_rect(option.rect).left() - 1);
    QStyledItemDelegate::paint(painter, text_option, index);
    // The background of the whole cell, under the button too.
    if (const QVariant background = index.data(Qt::BackgroundRole); background.isValid())
        painter->fillRect(button_rect(option.rect), background.value<QColor>());
    else if (option.state & QStyle::State_Selected)
        painter->fillRect(button_rect(option.rect), option.palette.highlight());
    QStyleOptionButton button;
    button.rect = button_rect(option.rect).adjusted(1, 1, -1, -1);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.palette = option.palette;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, option.widget);
    QStyleOption arrow = button;
    const int inset = button.rect.height() / 4;
    arrow.rect = button.rect.adjusted(inset, inset, -inset, -inset);
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

bool CellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease && has_button(index)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && button_rect(option.rect).contains(mouse->position().toPoint())) {
            auto* view = qobject_cast<QAbstractItemView*>(parent());
            const QPoint below = view->viewport()->mapToGlobal(option.rect.bottomRight() + QPoint(1, 1));
            drop_down(view, index.data(Qt::EditRole).toString(), below);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    if (model_.store_edit)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* editor = new QLineEdit(parent);
    editor->setReadOnly(true);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignVCenter | (model_.is_numeric(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    if (has_button(index)) {
        QAction* open = editor->addAction(ui::icon("caret-down"), QLineEdit::TrailingPosition);
        open->setToolTip("mostra tutto il testo");
        connect(open, &QAction::triggered, editor, [editor] {
            drop_down(editor, editor->text(), editor->mapToGlobal(editor->rect().bottomRight() + QPoint(1, 1)));
        });
    }
    return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    QStyledItemDelegate::setEditorData(editor, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->isReadOnly())
        line->selectAll();
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (model_.store_edit)
        QStyledItemDelegate::setModelData(editor, model, index);
}

QWidget* CellDelegate::drop_down(QWidget* owner, const QString& text, QPoint top_right) {
    auto* frame = new QFrame(owner, Qt::Popup);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setObjectName("testo_cella");
    frame->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    auto* view = new QPlainTextEdit(QString(text).replace("\r\n", "\n"), frame);
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(view);
    frame->resize(popup_width, popup_height);
    frame->move(top_right.x() - popup_width, top_right.y());
    frame->show();
    view->setFocus(Qt::PopupFocusReason);
    return frame;
}

} // namespace zt::grid
