#include "tests/kit/user/expectations.h"

#include "tests/kit/user/hands.h"

#include "platform/sql/open_transactions.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace zt::test {
namespace {

/// Drops the offscreen platform's complaints about what it cannot do.
void print_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.startsWith("This plugin does not support"))
        std::cerr << qPrintable(qFormatLogMessage(type, context, text)) << '\n';
}

class FailOnDialogs : public testing::Environment {
    void SetUp() override {
        qInstallMessageHandler(print_message);
        expectations_.emplace();
    }
    void TearDown() override { expectations_.reset(); }

    std::optional<Expectations> expectations_;
};

[[maybe_unused]] const auto* const environment = testing::AddGlobalTestEnvironment(new FailOnDialogs);

QString describe(ui::Form& form) {
    const auto* box = dynamic_cast<ui::MessageForm*>(&form);
    return box ? "the message \"" + QString(box->message().text).replace('\r', "\\r").replace('\n', "\\n") + '"'
               : "the form " + form.class_name() + " \"" + form.caption() + '"';
}

} // namespace

Expectations::Expectations()
    : previous_driver_(
          ui::set_modal_driver({[this](ui::Form& form) { run_form(form); },
                                [this](const ui::FileRequest& request) { return choose_files(request); }})),
      previous_reporter_(ui::set_exception_reporter([this](const std::exception& error) { report(error); })) {
    qApp->installEventFilter(this);
}

Expectations::~Expectations() {
    ui::set_modal_driver(previous_driver_);
    ui::set_exception_reporter(previous_reporter_);
    for (const Modal& modal : modals)
        ADD_FAILURE() << "never opened: " << qPrintable(modal.description);
    for (const QString& error : errors)
        ADD_FAILURE() << "never reported: the error \"" << qPrintable(error) << '"';
}

void Expectations::answer(ui::MessageForm& box, ui::Answer answer, int choice) {
    for (int step = 0; step < box.message().choices.size() && box.reply().choice != choice; ++step)
        hands::press(box, box.reply().choice < choice ? Qt::Key_Down : Qt::Key_Up);
    ui::Control* button = box.find(ui::MessageForm::button_name(answer));
    if (!button)
        button = box.find(ui::MessageForm::button_name(answer == ui::Answer::ok ? ui::Answer::yes : ui::Answer::ok));
    if (button)
        hands::click(box, hands::aim_at(*button));
}

Expectations::Modal Expectations::take_next() {
    Modal next = std::move(modals.front());
    modals.pop_front();
    return next;
}

void Expectations::fail_on(const QString& unexpected) const {
    ADD_FAILURE() << "unexpected: " << qPrintable(unexpected)
                  << (modals.empty() ? "" : qPrintable("\n  expected: " + modals.front().description));
}

void Expectations::run_form(ui::Form& form) {
    auto* box = dynamic_cast<ui::MessageForm*>(&form);
    if (box)
        messages << box->message().text;
    // Another user would wait on the transaction's locks for as long as the message stays open.
    if (box && !messages_in_transactions && sql::open_transactions() > 0)
        ADD_FAILURE() << "shown while a transaction is open: " << qPrintable(describe(form));
    if (!modals.empty() && modals.front().matches && modals.front().matches(form)) {
        take_next().form_script(form);
    } else if (box && any_message) {
        answer(*box, *any_message, box->reply().choice);
    } else if (any_form) {
        std::function{any_form}(form);
    } else {
        fail_on(describe(form));
        throw Abort{};
    }
    if (form.is_open()) {
        ADD_FAILURE() << "left open by its script: " << qPrintable(describe(form));
        throw Abort{};
    }
}

bool Expectations::eventFilter(QObject* receiver, QEvent* event) {
    auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(receiver) : nullptr;
    if (!dialog || !dialog->isModal())
        return false;
    QTimer::singleShot(0, dialog, [this, dialog] { ui::guarded([&] { run_dialog(*dialog); }); });
    // Keeps the instances that are not in charge from seeing it.
    receiver->event(event);
    return true;
}

void Expectations::run_dialog(QDialog& dialog) {
    if (!dialog.isVisible())
        return;
    const auto close = qScopeGuard([&] {
        if (dialog.isVisible())
            dialog.reject();
    });
    if (!modals.empty() && modals.front().dialog_script)
        take_next().dialog_script(dialog);
    else if (!any_form)
        fail_on("the dialog \"" + dialog.windowTitle() + '"');
}

QStringList Expectations::choose_files(const ui::FileRequest& request) {
    if (!modals.empty() && modals.front().files)
        return *take_next().files;
    if (!any_form)
        fail_on("the file dialog \"" + request.title + '"');
    return {};
}

void Expectations::report(const std::exception& error) {
    if (!errors.isEmpty() && QString::fromUtf8(error.what()).contains(errors.front()))
        errors.removeFirst();
    else if (any_error)
        any_error(error);
    else
        ADD_FAILURE() << "unexpected exception: " << error.what();
}

} // namespace zt::test
