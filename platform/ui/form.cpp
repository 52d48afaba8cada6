#include "platform/ui/form.h"

#include "platform/base/scoped.h"
#include "platform/ui/application.h"
#include "platform/ui/fields.h"
#include "platform/ui/internal/form_state.h"
#include "platform/ui/internal/input_router.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include <cxxabi.h>

namespace zt::ui {
namespace {

class Content : public Container {
public:
    explicit Content(Form& form) : Container(form, {}, new QWidget, 10) {}
};

QString unqualified_class_name(const Form& form) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(form).name(), nullptr, nullptr, nullptr), &std::free);
    return QString::fromUtf8(name.get()).section("::", -1);
}

/// What was typed last belongs in the dataset, which may be the caller's.
void store_last_input(Control* control) {
    auto* field = dynamic_cast<Field*>(control);
    try {
        if (field)
            field->store();
    } catch (const InvalidInput&) {
        // It is no value, and the user is leaving.
    }
}

} // namespace

Form::Form() {
    prepare_application();
    state_ = std::make_unique<State>(*this);
    state_->content = std::make_unique<Content>(*this);
    state_->window->setWidget(&state_->content->widget());
}

Form::~Form() {
    state_->dying = true;
    state_->focus.stop();
    state_->open = false;
    std::erase(Desktop::get().open, this);
    // The widgets go first, while the controls that their layouts and connections point to are still there.
    state_->window->hide();
    state_->window.reset();
    while (!components_.empty())
        components_.pop_back();
}

void FormDeleter::operator()(Form* form) const noexcept {
    form->state_->open = false;
    std::erase(Desktop::get().open, form);
    form->guarded([form] { form->FormDestroy(); });
    form->state_->dying = true;
    delete form;
}

void finish_creation(std::unique_ptr<Form>& form, const QString& class_name) {
    form->state_->class_name = class_name.isEmpty() ? unqualified_class_name(*form) : class_name;
    try {
        form->FormCreate();
    } catch (...) {
        form->state_->dying = true;
        throw;
    }
}

const QString& Form::class_name() const {
    return state_->class_name;
}

QWidget& Form::window() const {
    return *state_->window;
}

Container& Form::content() const {
    return *state_->content;
}

FocusCycle& Form::focus_cycle() const {
    return state_->focus;
}

bool Form::dying() const {
    return state_->dying;
}

QString Form::caption() const {
    return window().windowTitle();
}

void Form::set_caption(const QString& caption) {
    window().setWindowTitle(caption);
    state_->window->fit_title();
}

void Form::keep(std::unique_ptr<Component> component) {
    components_.push_back(std::move(component));
}

Component* Form::find_component(const QString& name) const {
    for (const auto& component : components_)
        if (!name.isEmpty() && component->name().compare(name, Qt::CaseInsensitive) == 0)
            return component.get();
    return nullptr;
}

Control* Form::active_control() const {
    return state_->focus.active();
}

bool Form::focus_next() {
    return state_->focus.step(active_control(), FocusCycle::Way::forwards);
}

bool Form::focus_next(const Control& control) {
    return state_->focus.step(&control, FocusCycle::Way::forwards);
}

bool Form::focus_previous() {
    return state_->focus.step(active_control(), FocusCycle::Way::backwards);
}

void Form::set_enter_as_tab(bool on) {
    state_->enter_as_tab = on;
}

void Form::simulate_key(Qt::Key code, Qt::KeyboardModifiers modifiers) {
    QChar no_character;
    InputRouter::route_key(*this, active_control(), Key(code, modifiers), no_character);
}

bool Form::guarded(const Handler& action) {
    if (state_->dying)
        return false;
    ++state_->handlers;
    const bool completed = ui::guarded(action);
    if (--state_->handlers == 0) {
        if (!state_->posted.empty())
            QTimer::singleShot(0, &window(), [this] { run_posted(); });
        close_if_asked();
    }
    return completed;
}

void Form::post(Handler action) {
    state_->posted.push_back(std::move(action));
    QTimer::singleShot(0, &window(), [this] { run_posted(); });
}

void Form::run_posted() {
    if (state_->handlers > 0 || state_->posted.empty())
        return;
    const Handler action = std::move(state_->posted.front());
    state_->posted.pop_front();
    guarded(action);
}

void Form::Show() {
    if (!is_open())
        return open_window(false);
    window().setWindowState(window().windowState() & ~Qt::WindowMinimized);
    window().raise();
    window().activateWindow();
    activated();
}

void Form::ShowModal() {
    if (is_open())
        throw Error("la finestra è già aperta: " + class_name());
    Desktop& desktop = Desktop::get();
    ++desktop.dialogs_shown;
    const ScopedValue handlers(state_->handlers, 0);
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto finish = qScopeGuard([&] {
        force_close(*this);
        if (busy)
            QApplication::restoreOverrideCursor();
    });

    open_window(true);
    if (!is_open())
        return;
    if (const auto run_form = desktop.driver.run_form)
        return run_form(*this);
    QEventLoop loop;
    const ScopedValue running(state_->modal_loop, &loop);
    loop.exec(QEventLoop::DialogExec);
}

void Form::open_window(bool modal) {
    Desktop& desktop = Desktop::get();
    const Form* caller = active_form();
    // Qt lets a window be used under a modal one only when it belongs to it.
    const Form* owner = modal ? caller : desktop.top_modal();
    QWindow* owner_window = owner ? owner->window().windowHandle() : nullptr;
    const QWidget* centre_on = modal && caller && caller->window().isVisible() ? &caller->window() : nullptr;
    state_->open = true;
    state_->modal = modal;
    state_->close_asked = false;
    desktop.open.push_back(this);

    guarded([this] { FormShow(); });
    if (!is_open())
        return;
    FormWindow& shown = *state_->window;
    shown.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    if (!std::exchange(state_->placed, true)) {
        const bool was_maximized = maximized();
        shown.fit(state_->size.isValid() ? state_->size * state_->scale : QSize(), centre_on);
        set_maximized(was_maximized);
    }
    shown.winId();
    shown.windowHandle()->setTransientParent(owner_window);
    shown.setFocus();
    shown.setVisible(true);
    shown.activateWindow();
    guarded([this] {
        state_->focus.start();
        activated();
    });
}

void Form::activated() {
    std::vector<Form*>& open = Desktop::get().open;
    if (!window().isVisible() || std::erase(open, this) == 0)
        return;
    open.push_back(this);
    guarded([this] { FormActivate(); });
}

void Form::Close() {
    state_->close_asked = is_open();
    if (state_->handlers == 0)
        close_if_asked();
}

void Form::close_if_asked() {
    if (!state_->close_asked)
        return;
    bool allowed = false;
    {
        const ScopedValue handlers(state_->handlers, state_->handlers + 1);
        ui::guarded([&] { allowed = is_open() && FormCloseQuery(); });
    }
    state_->close_asked = false;
    if (allowed)
        close_window();
}

void Form::close_window() {
    if (!is_open())
        return;
    Desktop& desktop = Desktop::get();
    const ScopedValue handlers(state_->handlers, state_->handlers + 1);
    ui::guarded([this] { store_last_input(active_control()); });
    ui::guarded([this] { FormClose(); });

    const bool was_active = active_form() == this;
    state_->open = state_->close_asked = false;
    state_->focus.stop();
    std::erase(desktop.open, this);
    window().hide();
    if (state_->modal_loop)
        state_->modal_loop->quit();
    if (was_active)
        desktop.reactivate();
    ui::guarded([this] { on_closed(); });
    QTimer::singleShot(0, qApp, [] { Desktop::get().destroy_closed(); });
}

bool Form::is_open() const {
    return state_->open;
}

bool Form::close_pending() const {
    return state_->close_asked && state_->handlers > 0;
}

bool Form::is_modal() const {
    return state_->modal;
}

void Form::set_window_size(int width, int height) {
    state_->size = {width, height};
    if (window().isVisible())
        state_->window->fit(state_->size * state_->scale, nullptr);
}

void Form::fit_window() {
    state_->size = {};
    if (window().isVisible())
        state_->window->fit({}, nullptr);
}

void Form::set_maximized(bool maximized) {
    window().setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

bool Form::maximized() const {
    return window().isMaximized();
}

void Form::set_scale(double factor) {
    state_->scale = factor;
    QFont font;
    font.setPointSizeF(QApplication::font().pointSizeF() * factor);
    window().setFont(font);
}

void show_detached(FormPtr<> form) {
    Form& shown = *form;
    Desktop::get().detached.push_back(std::move(form));
    shown.Show();
}

void force_close(Form& form) {
    form.close_window();
}

void destroy_detached_forms() {
    std::vector<FormPtr<>>& detached = Desktop::get().detached;
    while (!detached.empty()) {
        const FormPtr<> form = std::move(detached.back());
        detached.pop_back();
        force_close(*form);
    }
}

std::vector<Form*> open_forms() {
    return Desktop::get().open;
}

Form* active_form() {
    const std::vector<Form*>& open = Desktop::get().open;
    return open.empty() ? nullptr : open.back();
}

unsigned dialogs_opened() {
    return Desktop::get().dialogs_shown;
}

} // namespace zt::ui
