#include "platform/ui/internal/form_state.h"

#include <QCloseEvent>
#include <QLayout>
#include <QScreen>

#include <algorithm>

namespace zt::ui {

FormWindow::FormWindow(Form& form) : form_(form) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
}

QSize FormWindow::room() const {
    constexpr QSize decoration(16, 48);
    return screen()->availableSize() - decoration;
}

void FormWindow::fit(QSize size, const QWidget* caller) {
    // Qt does not pass on what changed inside pages that are not shown.
    for (QLayout* layout : findChildren<QLayout*>())
        layout->invalidate();
    // A form may have given its window a minimum width of its own.
    const QSize least = widget()->minimumSizeHint().expandedTo({minimumWidth(), 0}).boundedTo(room());
    setMinimumSize(least);
    resize((size.isValid() ? size : widget()->sizeHint()).expandedTo(least).boundedTo(room()));

    const QRect available = (caller ? caller->screen() : screen())->availableGeometry();
    const QPoint corner = (caller ? caller->frameGeometry() : available).center() - rect().center();
    move(std::max(available.left(), std::min(corner.x(), available.right() - width())),
         std::max(available.top(), std::min(corner.y(), available.bottom() - height())));
}

bool FormWindow::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && widget() && isVisible())
        setMinimumSize(widget()->minimumSizeHint().boundedTo(room()));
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
