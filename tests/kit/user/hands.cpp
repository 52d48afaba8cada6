#include "tests/kit/user/hands.h"

#include "platform/base/error.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableView>
#include <QtTest/qtestspontaneevent.h>

namespace zt::test::hands {
namespace {

void deliver(QWidget* target, QEvent& event) {
    QSpontaneKeyEvent::setSpontaneous(&event);
    if (target)
        qApp->notify(target, &event);
}

QWidget* widget_at(ui::Form& form, QPoint point) {
    QWidget* child = form.window().childAt(point);
    return child ? child : &form.window();
}

void send_mouse(const QPointer<QWidget>& target, QEvent::Type type, QPoint point, Qt::MouseButton button,
                Qt::KeyboardModifiers modifiers = {}) {
    if (!target || !target->isVisible())
        return;
    const QPoint local = target->mapFrom(target->window(), point);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, local, point, target->mapToGlobal(local), button, held, modifiers);
    deliver(target, event);
}

QPoint in_window(const QWidget& widget, QPoint point) {
    auto& window = static_cast<QScrollArea&>(*widget.window());
    const QPoint in_content = widget.mapTo(window.widget(), point);
    window.ensureVisible(in_content.x(), in_content.y());
    return widget.mapTo(&window, point);
}

QTabBar& tabs_of(ui::Page& page) {
    return *page.pages().widget().findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

QKeyCombination parse_key(const QString& name) {
    const QKeyCombination key = QKeySequence::fromString(name)[0];
    if (key.key() == Qt::Key_unknown || key.toCombined() == 0)
        throw Error("no key is named " + name);
    return key.key() == Qt::Key_Enter ? QKeyCombination(key.keyboardModifiers(), Qt::Key_Return) : key;
}

void press(ui::Form& form, QKeyCombination key, const QString& text) {
    QWidget* window = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : &form.window();
    const QPointer<QWidget> target = window->focusWidget() ? window->focusWidget() : window;
    const bool plain_character = key.key() <= Qt::Key_AsciiTilde && !key.keyboardModifiers();
    const QString typed = text.isEmpty() && plain_character ? QString(QChar(key.key())).toLower() : text;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key.key(), key.keyboardModifiers(), typed);
        // Not spontaneous, or Qt would send it round its own shortcut handling first.
        if (target)
            QApplication::sendEvent(target, &event);
    }
    settle();
}

void type(ui::Form& form, QChar character) {
    if (character == '\n')
        return press(form, Qt::Key_Return);
    press(form, static_cast<Qt::Key>(character.toUpper().unicode()), character);
}

QPoint aim_at(ui::Control& control) {
    settle();
    if (auto* page = dynamic_cast<ui::Page*>(&control))
        return in_window(tabs_of(*page), tabs_of(*page).tabRect(page->index()).center());
    const QRect area = control.widget().rect();
    const bool at_left = dynamic_cast<ui::Field*>(&control) != nullptr;
    return in_window(control.widget(), at_left ? QPoint(8, area.center().y()) : area.center());
}

QPoint aim_at_cell(ui::DataGrid& grid, int row, int column) {
    settle();
    auto& table = static_cast<QTableView&>(grid.widget());
    const QModelIndex cell = table.model()->index(row, column);
    if (!cell.isValid())
        throw Error(QString("%1 has no cell %2, %3").arg(grid.name()).arg(row).arg(column));
    table.scrollTo(cell);
    return in_window(*table.viewport(), (table.visualRect(cell) & table.viewport()->rect()).center());
}

QPoint aim_at_title(ui::DataGrid& grid, int column) {
    settle();
    auto& table = static_cast<QTableView&>(grid.widget());
    QHeaderView& titles = *table.horizontalHeader();
    table.horizontalScrollBar()->setValue(titles.sectionPosition(column));
    return in_window(*titles.viewport(), {titles.sectionViewportPosition(column) + 12, titles.height() / 2});
}

bool within_reach(ui::Control& control) {
    if (auto* page = dynamic_cast<ui::Page*>(&control))
        return page->visible() && page->widget().isEnabled() && tabs_of(*page).isVisible();
    return control.widget().isVisible() && control.widget().isEnabled();
}

bool shows_whole_text(ui::Control& control) {
    settle();
    auto* edit = qobject_cast<QLineEdit*>(&control.widget());
    if (!edit)
        edit = control.widget().findChild<QLineEdit*>();
    if (!edit)
        throw Error(control.name() + " has no text box");
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    // Qt keeps two pixels free on each side of the text.
    constexpr int text_margins = 4;
    const int room = edit->style()
                         ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                         .marginsRemoved(edit->textMargins())
                         .width() -
                     text_margins;
    return edit->fontMetrics().horizontalAdvance(edit->text()) <= room;
}

void click(ui::Form& form, QPoint point, Qt::KeyboardModifiers modifiers) {
    const QPointer<QWidget> target = widget_at(form, point);
    send_mouse(target, QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers);
    send_mouse(target, QEvent::MouseButtonRelease, point, Qt::LeftButton, modifiers);
    settle();
}

void double_click(ui::Form& form, QPoint point) {
    const QPointer<QWidget> target = widget_at(form, point);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease})
        send_mouse(target, type, point, Qt::LeftButton);
    settle();
}

void right_click(ui::Form& form, QPoint point) {
    const QPointer<QWidget> target = widget_at(form, point);
    send_mouse(target, QEvent::MouseButtonPress, point, Qt::RightButton);
    send_mouse(target, QEvent::MouseButtonRelease, point, Qt::RightButton);
    if (target && target->isVisible()) {
        const QPoint local = target->mapFrom(target->window(), point);
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
        deliver(target, event);
    }
    settle();
}

void close_popups() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->hide();
}

void settle() {
    // What the first round runs may post more, as a layout does for its parent's.
    for (int round = 0; round < 2; ++round)
        QApplication::processEvents();
}

} // namespace zt::test::hands
