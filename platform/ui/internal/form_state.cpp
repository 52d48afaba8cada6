#include "platform/ui/internal/form_state.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>

#include <algorithm>

namespace zt::ui {

FormWindow::FormWindow(Form& form) : form_(form) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
}

namespace {

/// What a window manager adds around a window, until the window is shown and its frame is known.
constexpr QSize decoration(16, 48);
/// The icon and the buttons beside a window's title, with their margins.
constexpr int title_buttons = 120;

} // namespace

QSize FormWindow::room() const {
    return screen()->availableSize() - decoration;
}

int FormWindow::title_width() const {
    // Window managers draw titles in bold, often a little larger than the application's text.
    QFont title_font = font();
    title_font.setBold(true);
    return QFontMetrics(title_font).horizontalAdvance(windowTitle()) * 11 / 10 + title_buttons;
}

void FormWindow::fit_title() {
    if (!isVisible() || isMaximized() || width() >= std::min(title_width(), room().width()))
        return;
    resize(std::min(title_width(), room().width()), height());
    place(pos());
}

void FormWindow::place(QPoint corner) {
    const QRect available = screen()->availableGeometry();
    const QSize frame = isVisible() ? frameGeometry().size() : size() + decoration;
    move(std::max(available.left(), std::min(corner.x(), available.right() + 1 - frame.width())),
         std::max(available.top(), std::min(corner.y(), available.bottom() + 1 - frame.height())));
}

void FormWindow::fit(QSize size, const QWidget* caller) {
    // Until a window is shown, Qt passes on no change inside it: a layout goes on measuring its widgets by the sizes
    // they had when it last asked (before a page was filled in, say), and the window would be centred small, then
    // grow off centre or past the screen's edge.
    for (QWidget* child : widget()->findChildren<QWidget*>())
        child->updateGeometry();
    for (QLayout* layout : findChildren<QLayout*>())
        layout->invalidate();
    // A form may have given its window a minimum width of its own.
    const QSize least = widget()->minimumSizeHint().expandedTo({minimumWidth(), 0}).boundedTo(room());
    setMinimumSize(least);
    resize((size.isValid() ? size : widget()->sizeHint())
               .expandedTo(least)
               .expandedTo({title_width(), 0})
               .boundedTo(room()));

    const QRect available = (caller ? caller->screen() : screen())->availableGeometry();
    place((caller ? caller->frameGeometry() : available).center() - rect().center());
}

bool FormWindow::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && widget() && isVisible()) {
        // Content that grows after the window was placed must not push it off the screen.
        setMinimumSize(widget()->minimumSizeHint().boundedTo(room()));
        if (!screen()->availableGeometry().contains(frameGeometry()))
            place(pos());
    }
    if (event->type() == QEvent::WindowActivate && form_.is_open() && isActiveWindow() && active_form() != &form_ &&
        !(Desktop::get().top_modal() && Desktop::get().top_modal() == active_form()))
        form_.activated();
    return QScrollArea::event(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    form_.Close();
}

bool FormWindow::focusNextPrevChild(bool) {
    // Tab never gets this far. Qt asks when the focused widget goes away, and must not pick another.
    setFocus();
    return true;
}

Desktop& Desktop::get() {
    // Never destroyed: forms must not die after the QApplication.
    static auto* desktop = new Desktop;
    return *desktop;
}

Form* Desktop::top_modal() const {
    const auto found = std::find_if(open.rbegin(), open.rend(), [](const Form* form) { return form->is_modal(); });
    return found == open.rend() ? nullptr : *found;
}

void Desktop::reactivate() {
    if (Form* form = active_form()) {
        form->window().activateWindow();
        form->activated();
    }
}

void Desktop::destroy_closed() {
    // One at a time: a FormDestroy may open or close other forms.
    for (;;) {
        const auto closed = std::ranges::find_if(
            detached, [](const FormPtr<>& form) { return !form->is_open() && form->state_->handlers == 0; });
        if (closed == detached.end())
            return;
        const FormPtr<> form = std::move(*closed);
        detached.erase(closed);
    }
}

} // namespace zt::ui
