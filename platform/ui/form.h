#pragma once

#include "platform/ui/containers.h"
#include "platform/ui/control.h"

#include <memory>

namespace zt::ui {

class FocusCycle;
class Form;

/// Runs FormDestroy, then deletes the form.
struct FormDeleter {
    void operator()(Form* form) const noexcept;
};
template <class T = Form>
using FormPtr = std::unique_ptr<T, FormDeleter>;

/// A window with its controls.
///
///     class TSALUTO : public ui::Form {
///         ui::Edit& v_nome = add<ui::Edit>("v_nome", {.label = "nome"});
///         ui::Button& v_esci = add<ui::Button>("v_esci", {.caption = "Esci", .on_click = [this] { Close(); }});
///         void FormCreate() override { set_layout(Column{v_nome, Row{Stretch{}, v_esci}}); }
///     };
///     auto saluto = ui::create<TSALUTO>();
///     saluto->ShowModal();
///
/// docs/forms.md tells the focus cycle and the way of a key.
class Form {
public:
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    /// The name that it was created under by create_form(), else that of its C++ class without namespaces.
    const QString& class_name() const;
    QWidget& window() const;
    QString caption() const;
    void set_caption(const QString& caption);

    /// Makes a control, menu or timer that lives as long as the form. Options go in their declaration's order.
    template <class T>
    T& add(QString name, const typename T::Options& options = {}) {
        auto component = std::make_unique<T>(*this, std::move(name), options);
        T& added = *component;
        keep(std::move(component));
        return added;
    }
    /// The whole content of the window. Tool bars and status bars reach its edges; the rest gets a margin.
    void set_layout(const Layout& layout) { content().set_layout(layout); }
    Container& content() const;

    /// In creation order.
    template <class T = Component>
    std::vector<T*> components() const {
        std::vector<T*> found;
        for (const auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                found.push_back(typed);
        return found;
    }
    /// By name, in any case; null when there is none of that type.
    template <class T = Control>
    T* find(const QString& name) const {
        return dynamic_cast<T*>(find_component(name));
    }

    /// The control with the focus; during exit and enter handlers, the one that the focus is going to.
    Control* active_control() const;
    /// Moves the focus as Tab and Shift+Tab do, from the active control or from `control`.
    /// Until FormShow has returned, these and set_focus() only choose where the focus will start.
    bool focus_next();
    bool focus_next(const Control& control);
    bool focus_previous();
    /// Whether Enter acts as Tab, when no handler has consumed it or moved the focus. On by default.
    void set_enter_as_tab(bool on);
    /// Sends a key through the form's and the control's handlers, as if it had been pressed.
    void simulate_key(Qt::Key code, Qt::KeyboardModifiers modifiers = {});

    /// Shows the window and returns; when it is open already, brings it to the front. See also show_detached().
    void Show();
    /// Shows the window and returns when it has closed. The form stays readable, and can be shown again.
    void ShowModal();
    /// Asks to close. The running handler goes on; then FormCloseQuery decides and FormClose runs.
    /// Closing runs no exit handlers.
    void Close();
    /// True from FormShow until it has closed.
    bool is_open() const;
    /// A Close() waits for the form's running handler, which may be letting events through.
    bool close_pending() const;
    bool is_modal() const;

    /// Without it the window fits its content. Pixels at scale 1; the screen's size is the limit.
    void set_window_size(int width, int height);
    /// Fits the window to its content again, as if no size had been given, and centres it.
    void fit_window();
    void set_maximized(bool maximized);
    bool maximized() const;
    /// Enlarges the font, and so everything.
    void set_scale(double factor);

    /// ui::guarded() as one of this form's handlers: the form does not close or die until it returns.
    bool guarded(const Handler& action);
    /// Runs `action`, guarded, once the running handlers have returned; never, if the form is destroyed first.
    void post(Handler action);

    /// After FormClose, when the window is gone.
    Signal<> on_closed;

protected:
    Form();

    using Column = ui::Column;
    using Group = ui::Group;
    using Grow = ui::Grow;
    using LabelsAbove = ui::LabelsAbove;
    using Row = ui::Row;
    using Stretch = ui::Stretch;
    using Table = ui::Table;

    /// After construction, so overrides are reached. An exception reaches the creator, and FormDestroy is not run.
    virtual void FormCreate() {}
    /// Each time it is shown, before the window appears and the first control is entered.
    virtual void FormShow() {}
    /// The window has appeared, or has become the active one again.
    virtual void FormActivate() {}
    /// Before the focused control sees the key. Esc does nothing unless the form gives it a meaning.
    virtual void FormKeyDown(Key&) {}
    /// A typed character, after the key handlers. Set it to `QChar()` to drop it.
    virtual void FormKeyPress(QChar&) {}
    /// After every completed focus move.
    virtual void ActiveControlChange() {}
    /// False, or `Abort`, keeps the form open.
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}
    /// Before the destructors, while everything is still there.
    virtual void FormDestroy() {}

private:
    friend class Control;
    friend class Container;
    friend class Field;
    friend class Pages;
    friend class FocusCycle;
    friend class FormWindow;
    friend class InputRouter;
    friend struct FormDeleter;
    friend void finish_creation(std::unique_ptr<Form>& form, const QString& class_name);
    friend void show_detached(FormPtr<> form);
    friend void force_close(Form& form);
    friend struct Desktop;
    struct State;

    void keep(std::unique_ptr<Component> component);
    Component* find_component(const QString& name) const;
    FocusCycle& focus_cycle() const;
    bool dying() const;
    void open_window(bool modal);
    void activated();
    void run_posted();
    void close_if_asked();
    void close_window();

    std::unique_ptr<State> state_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Names a newly constructed form and runs its FormCreate. For create() and the registry.
void finish_creation(std::unique_ptr<Form>& form, const QString& class_name);

/// The way to make a form: constructs it and runs its FormCreate.
template <class T, class... Args>
FormPtr<T> create(Args&&... args) {
    std::unique_ptr<Form> form = std::make_unique<T>(std::forward<Args>(args)...);
    finish_creation(form, {});
    return FormPtr<T>(static_cast<T*>(form.release()));
}

/// Shows a form that then belongs to the application, and is destroyed after it closes.
void show_detached(FormPtr<> form);
/// Closes a form without asking its FormCloseQuery.
void force_close(Form& form);
/// Closes, without asking, and destroys the forms of show_detached(): before what they use goes away.
void destroy_detached_forms();

/// The open forms, the one opened or activated last at the end.
std::vector<Form*> open_forms();
/// The form that the user is working in; null when none is open.
Form* active_form();
/// How many modal forms, message boxes included, and file dialogs have opened so far: two readings tell whether
/// anything spoke to the user in between.
unsigned dialogs_opened();

} // namespace zt::ui
