#pragma once

#include "platform/ui/dialogs.h"
#include "platform/ui/internal/focus_cycle.h"

#include <QScrollArea>

#include <deque>

class QEventLoop;

namespace zt::ui {

/// A form's window. It scrolls only where the screen is too small for the content.
class FormWindow : public QScrollArea {
public:
    explicit FormWindow(Form& form);

    Form& form() const { return form_; }
    /// Sizes it, to `size` or else to its content, and centres it over `caller` or on the screen.
    void fit(QSize size, const QWidget* caller);
    /// Widens a shown window that is too narrow for its whole title, as far as the screen allows.
    void fit_title();

private:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QSize room() const;
    /// What the window manager needs to show the whole title beside its buttons.
    int title_width() const;
    /// Moves the window's frame to `corner`, or as near to it as keeps the frame on the screen.
    void place(QPoint corner);

    Form& form_;
};

struct Form::State {
    explicit State(Form& form) : window(std::make_unique<FormWindow>(form)), focus(form) {}

    std::unique_ptr<FormWindow> window;
    std::unique_ptr<Container> content;
    FocusCycle focus;
    QString class_name;
    std::deque<Handler> posted;
    QEventLoop* modal_loop = nullptr;
    QSize size;
    double scale = 1;
    /// How many of the form's handlers are running.
    int handlers = 0;
    bool open = false;
    bool modal = false;
    bool placed = false;
    bool close_asked = false;
    bool dying = false;
    bool enter_as_tab = true;
};

/// What the application's forms share.
struct Desktop {
    static Desktop& get();

    /// The innermost open modal form, or null.
    Form* top_modal() const;
    /// Gives the keyboard back to the active form, which Qt does not do on every platform.
    void reactivate();
    /// Destroys the detached forms that have closed.
    void destroy_closed();

    std::vector<Form*> open;
    std::vector<FormPtr<>> detached;
    ModalDriver driver;
    /// Grows with everything modal, so that a caller can tell whether a handler showed something.
    unsigned dialogs_shown = 0;
};

} // namespace zt::ui
