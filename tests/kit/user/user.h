#pragma once

#include "platform/ui/ui.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class QDialog;

namespace zt::test {

/// The person at the screen: types and clicks in the active window, and deals with what opens.
///
///     User user;
///     auto& form = user.open<TGESMOV>();
///     user.enter("12").expect_message("valore non consentito").press("Ctrl+Enter");
///     user.expect_form<TVIS>([&](TVIS&) { user.press("Down Enter"); }).press("F4");
///     EXPECT_EQ(user.focus(), "v_tmo_codice");
///
/// Whatever is modal must be expected before the action that opens it, in the order in which it opens; that goes
/// for routines without a window too. Anything unexpected, and any exception that reaches the reporter, fails the
/// test at once, as it does when there is no User. So does an expectation left over when the User is destroyed.
/// Declare it after the database fixture: it destroys the forms that are still open.
class User {
public:
    User();
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    /// Creates a form, shows it without waiting, and keeps it, closed or not, until the User is destroyed.
    template <class T, class... Args>
    T& open(Args&&... args) {
        return open(ui::create<T>(std::forward<Args>(args)...));
    }
    /// The same for a form that needed preparing after its creation.
    template <class T>
    T& open(ui::FormPtr<T> form) {
        return static_cast<T&>(show(std::move(form)));
    }

    /// The active form; throws when there is none.
    ui::Form& form() const;
    /// A control of the active form by name, public or not; throws when there is none of that type.
    template <class T = ui::Control>
    T& control(const QString& name) const {
        T* found = form().find<T>(name);
        if (!found)
            no_such_control(name);
        return *found;
    }
    /// The name of the focused control.
    QString focus() const;
    /// What a field or label shows.
    QString text(const QString& name) const;

    /// Types characters into the focused control.
    User& type(const QString& text);
    /// Presses keys, separated by blanks: "F4", "Ctrl+Enter", "Down Down Enter", "Shift+Tab", "Esc", "Ins", "PgDown".
    User& press(const QString& keys);
    /// Replaces the focused field's text and presses Enter.
    User& enter(const QString& text);
    /// Clicks a field and replaces its text, or picks that item of a drop-down list. The focus stays in it.
    User& fill(ui::Control& control, const QString& text);
    User& fill(const QString& name, const QString& text) { return fill(control(name), text); }

    /// A click on a Page is one on its tab. Clicking a control that is hidden or disabled fails the test.
    User& click(ui::Control& control);
    User& click(const QString& name) { return click(control(name)); }
    User& double_click(ui::Control& control);
    User& right_click(ui::Control& control);
    User& click_cell(ui::DataGrid& grid, int row, int column = 0, Qt::KeyboardModifiers modifiers = {});
    User& double_click_cell(ui::DataGrid& grid, int row, int column = 0);
    User& click_title(ui::DataGrid& grid, int column);
    /// Chooses the item of the open pop-up menu, or of one of its submenus, whose caption contains `caption`.
    User& choose(const QString& caption);
    /// The window's own close button.
    User& close_window();

    /// A message box containing `text` will open, and gets that answer. For a question, `ok` stands for Yes.
    User& expect_message(const QString& text, ui::Answer answer = ui::Answer::ok, int choice = 0);
    /// A modal form of that class will open; `script` works in it and must close it.
    template <class T>
    User& expect_form(std::function<void(T&)> script) {
        return expect_modal(
            typeid(T).name(), [](ui::Form& form) { return dynamic_cast<T*>(&form) != nullptr; },
            [script = std::move(script)](ui::Form& form) { script(static_cast<T&>(form)); });
    }
    /// The same by class name.
    User& expect_form(const QString& class_name, std::function<void()> script);
    /// A file dialog will open, and gets this path; "" cancels it.
    User& expect_file_dialog(const QString& path);
    /// One of Qt's own dialogs (print, font, colour) will open; `script` must accept or reject it.
    User& expect_dialog(std::function<void(QDialog&)> script);
    /// An exception whose text contains `text` will reach the reporter.
    User& expect_error(const QString& text);

    /// A message box that opens while a transaction is open fails the test, since others wait on its locks; from now on
    /// it does not.
    User& allow_messages_in_transactions();
    /// From now on a message box that nobody expects gets this answer, and fails nothing.
    User& allow_messages(ui::Answer answer = ui::Answer::ok);
    /// From now on a modal form that nobody expects, message boxes included, goes to `script`, which must close it,
    /// and other dialogs are cancelled.
    User& allow_forms(std::function<void(ui::Form&)> script);
    /// From now on an exception that nobody expects goes to `handler`.
    User& allow_errors(ui::ExceptionReporter handler);
    /// The texts of all message boxes so far.
    const QStringList& messages() const;

    /// Lets timers and posted work run until `done`; fails the test after `limit`.
    User& wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));

    /// Saves the active window as $ZT_SCREENSHOTS/`name`.png. Without that variable it only paints it.
    User& screenshot(const QString& name);

private:
    struct State;

    ui::Form& show(ui::FormPtr<> form);
    User& expect_modal(const QString& description, std::function<bool(ui::Form&)> matches,
                       std::function<void(ui::Form&)> script);
    [[noreturn]] void no_such_control(const QString& name) const;

    std::unique_ptr<State> state_;
};

} // namespace zt::test
