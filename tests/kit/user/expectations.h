#pragma once

#include "platform/ui/ui.h"

#include <QObject>

#include <deque>

class QDialog;

namespace zt::test {

/// What a test has said will open, and what happens when something does. The newest instance is in charge; one is
/// always there, so that a test without a User fails on a dialog instead of hanging.
class Expectations : public QObject {
public:
    /// Exactly one of the ways to deal with it is set.
    struct Modal {
        QString description;
        std::function<bool(ui::Form&)> matches;
        std::function<void(ui::Form&)> form_script;
        std::function<void(QDialog&)> dialog_script;
        std::optional<QStringList> files;
    };

    Expectations();
    ~Expectations() override;

    /// Presses the button of a message box, after picking a choice.
    static void answer(ui::MessageForm& box, ui::Answer answer, int choice = 0);

    std::deque<Modal> modals;
    QStringList errors;
    QStringList messages;
    std::optional<ui::Answer> any_message;
    /// A message box may open while a transaction is open.
    bool messages_in_transactions = false;
    std::function<void(ui::Form&)> any_form;
    ui::ExceptionReporter any_error;

private:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void run_form(ui::Form& form);
    void run_dialog(QDialog& dialog);
    QStringList choose_files(const ui::FileRequest& request);
    void report(const std::exception& error);
    void fail_on(const QString& unexpected) const;
    Modal take_next();

    ui::ModalDriver previous_driver_;
    ui::ExceptionReporter previous_reporter_;
};

} // namespace zt::test
