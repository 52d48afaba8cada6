#include "tests/kit/user/user.h"

#include "tests/kit/user/expectations.h"
#include "tests/kit/user/hands.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QThread>

#include <gtest/gtest.h>

namespace zt::test {
namespace {

/// Stops the test: what follows would only add noise.
void require_reach(ui::Control& control) {
    hands::close_popups();
    hands::settle();
    if (!hands::within_reach(control))
        throw Error(control.name() + " is hidden or disabled");
}

QAction* find_item(const QMenu& menu, const QString& caption) {
    QAction* partial = nullptr;
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() || !action->isEnabled())
            continue;
        QAction* found = action->menu() ? find_item(*action->menu(), caption) : action;
        if (found && found->text() == caption)
            return found;
        if (found && !partial && found->text().contains(caption))
            partial = found;
    }
    return partial;
}

QString with_one_line_break(QString text) {
    return text.replace("\r\n", "\r").replace('\n', '\r');
}

} // namespace

struct User::State {
    Expectations expected;
    std::vector<ui::FormPtr<>> forms;
};

User::User() : state_(std::make_unique<State>()) {
    ui::prepare_application();
}

User::~User() {
    hands::close_popups();
    ui::destroy_detached_forms();
    while (!state_->forms.empty()) {
        ui::force_close(*state_->forms.back());
        state_->forms.pop_back();
    }
}

ui::Form& User::show(ui::FormPtr<> form) {
    ui::Form& shown = *state_->forms.emplace_back(std::move(form));
    shown.Show();
    hands::settle();
    return shown;
}

ui::Form& User::form() const {
    if (!ui::active_form())
        throw Error("no form is open");
    return *ui::active_form();
}

void User::no_such_control(const QString& name) const {
    throw Error(form().class_name() + " has no such control: " + name);
}

QString User::focus() const {
    return form().active_control() ? form().active_control()->name() : QString();
}

QString User::text(const QString& name) const {
    if (const auto* label = form().find<ui::Label>(name))
        return label->caption();
    return control<ui::Field>(name).text();
}

User& User::type(const QString& text) {
    for (const QChar character : text)
        hands::type(form(), character);
    return *this;
}

User& User::press(const QString& keys) {
    for (const QString& name : keys.split(' ', Qt::SkipEmptyParts))
        hands::press(form(), hands::parse_key(name));
    return *this;
}

User& User::enter(const QString& text) {
    if (!form().active_control())
        throw Error("no control has the focus");
    return fill(*form().active_control(), text).press("Enter");
}

User& User::fill(ui::Control& control, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(&control.widget());
    if (!control.focused())
        click(control);
    hands::close_popups();
    if (!control.focused())
        return *this;
    if (combo && !combo->isEditable()) {
        const int index = combo->findText(text);
        if (index < 0)
            throw Error(control.name() + " has no item \"" + text + '"');
        combo->showPopup();
        if (!QApplication::activePopupWidget())
            return *this;
        combo->view()->setCurrentIndex(combo->model()->index(index, 0));
        return press("Enter");
    }
    if (auto* box = dynamic_cast<ui::CheckBox*>(&control))
        return box->text() == text ? *this : press("Space");
    // Selected without a key, which the form might take for one of its own.
    QObject* editor = combo ? static_cast<QObject*>(combo->lineEdit()) : &control.widget();
    QMetaObject::invokeMethod(editor, "selectAll");
    return text.isEmpty() ? press("Backspace") : type(text);
}

User& User::click(ui::Control& control) {
    require_reach(control);
    hands::click(control.form(), hands::aim_at(control));
    return *this;
}

User& User::double_click(ui::Control& control) {
    require_reach(control);
    hands::double_click(control.form(), hands::aim_at(control));
    return *this;
}

User& User::right_click(ui::Control& control) {
    require_reach(control);
    hands::right_click(control.form(), hands::aim_at(control));
    return *this;
}

User& User::click_cell(ui::DataGrid& grid, int row, int column, Qt::KeyboardModifiers modifiers) {
    require_reach(grid);
    hands::click(grid.form(), hands::aim_at_cell(grid, row, column), modifiers);
    return *this;
}

User& User::double_click_cell(ui::DataGrid& grid, int row, int column) {
    require_reach(grid);
    hands::double_click(grid.form(), hands::aim_at_cell(grid, row, column));
    return *this;
}

User& User::click_title(ui::DataGrid& grid, int column) {
    require_reach(grid);
    hands::click(grid.form(), hands::aim_at_title(grid, column));
    return *this;
}

User& User::choose(const QString& caption) {
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* item = menu ? find_item(*menu, caption) : nullptr;
    if (!item)
        throw Error(menu ? "the menu offers no \"" + caption + '"' : "no menu is open");
    hands::close_popups();
    item->trigger();
    hands::settle();
    return *this;
}

User& User::close_window() {
    QCloseEvent event;
    QApplication::sendEvent(&form().window(), &event);
    hands::settle();
    return *this;
}

User& User::expect_message(const QString& text, ui::Answer answer, int choice) {
    return expect_modal(
        "the message \"" + text + '"',
        [text](ui::Form& form) {
            const auto* box = dynamic_cast<ui::MessageForm*>(&form);
            return box && with_one_line_break(box->message().text).contains(with_one_line_break(text));
        },
        [=](ui::Form& form) { Expectations::answer(static_cast<ui::MessageForm&>(form), answer, choice); });
}

User& User::expect_form(const QString& class_name, std::function<void()> script) {
    return expect_modal(
        "the form " + class_name,
        [class_name](ui::Form& form) { return form.class_name().compare(class_name, Qt::CaseInsensitive) == 0; },
        [script = std::move(script)](ui::Form&) { script(); });
}

User& User::expect_modal(const QString& description, std::function<bool(ui::Form&)> matches,
                         std::function<void(ui::Form&)> script) {
    state_->expected.modals.push_back({description, std::move(matches), std::move(script)});
    return *this;
}

User& User::expect_file_dialog(const QString& path) {
    state_->expected.modals.push_back(
        {.description = "a file dialog", .files = path.isEmpty() ? QStringList() : QStringList(path)});
    return *this;
}

User& User::expect_dialog(std::function<void(QDialog&)> script) {
    state_->expected.modals.push_back({.description = "one of Qt's dialogs", .dialog_script = std::move(script)});
    return *this;
}

User& User::expect_error(const QString& text) {
    state_->expected.errors << text;
    return *this;
}

User& User::allow_messages_in_transactions() {
    state_->expected.messages_in_transactions = true;
    return *this;
}

User& User::allow_messages(ui::Answer answer) {
    state_->expected.any_message = answer;
    return *this;
}

User& User::allow_forms(std::function<void(ui::Form&)> script) {
    state_->expected.any_form = std::move(script);
    return *this;
}

User& User::allow_errors(ui::ExceptionReporter handler) {
    state_->expected.any_error = std::move(handler);
    return *this;
}

const QStringList& User::messages() const {
    return state_->expected.messages;
}

User& User::wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    for (const QDeadlineTimer deadline(limit); !done(); QThread::msleep(1)) {
        if (deadline.hasExpired())
            throw Error("waited in vain");
        hands::settle();
    }
    return *this;
}

User& User::screenshot(const QString& name) {
    hands::settle();
    const QPixmap picture =
        (QApplication::activePopupWidget() ? *QApplication::activePopupWidget() : form().window()).grab();
    if (const QString folder = qEnvironmentVariable("ZT_SCREENSHOTS"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(picture.save(folder + '/' + name + ".png"));
    }
    return *this;
}

} // namespace zt::test
