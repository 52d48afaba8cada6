#pragma once

#include "platform/ui/form.h"

#include <QStringList>

#include <functional>

namespace zt::ui {

enum class Severity { information, warning, error, question };
enum class Answer { ok, yes, no, yes_to_all, cancel };

struct Message {
    Severity severity = Severity::information;
    /// Plain text; "\r", "\n" and "\r\n" each break the line.
    QString text;
    /// When empty, the severity's own: "Informazione", "Attenzione", "Errore", "Conferma".
    QString title;
    /// When empty, Yes and No for a question and OK for the rest.
    std::vector<Answer> buttons;
    /// The button that starts with the focus; the first when this is not among them.
    Answer default_answer = Answer::ok;
    /// Radio buttons under the text, of which `default_choice` starts chosen.
    QStringList choices;
    QString choices_caption;
    int default_choice = 0;
};

struct Reply {
    /// Esc and the window's close button answer Cancel, else No, else OK, whichever the message has.
    Answer answer = Answer::ok;
    /// The index in Message::choices.
    int choice = 0;
    /// True when the box was left with Esc or the window's close button.
    bool dismissed = false;
};

/// Shows a message box and waits for the answer. It raises no enter or exit in the calling form.
Reply show_message(const Message& message);

/// The window of show_message(). Its buttons are named "ok", "yes", "no", "yes_to_all" and "cancel".
class MessageForm : public Form {
public:
    explicit MessageForm(Message message);

    const Message& message() const { return message_; }
    const Reply& reply() const { return reply_; }
    static QString button_name(Answer answer);

private:
    void FormCreate() override;
    void FormKeyDown(Key& key) override;
    Layout add_text();
    Layout add_choices();
    Layout add_buttons();

    Message message_;
    Reply reply_;
};

struct FileRequest {
    QString title;
    /// The folder, or the file, that the dialog starts on.
    QString path;
    /// As Qt writes them: "Fogli di calcolo (*.xlsx *.xls);;Tutti i file (*)".
    QString filter;
    /// Added, when saving, to a name without one: "xlsx".
    QString default_suffix;
};

/// File dialogs. Each gives "", or an empty list, when the user cancels.
QString choose_file_to_open(const FileRequest& request);
QStringList choose_files_to_open(const FileRequest& request);
/// Asks before it answers with a file that exists.
QString choose_file_to_save(const FileRequest& request);
QString choose_folder(const FileRequest& request);

/// Who stands in for the person at the screen while something modal is open. For tests and unattended runs.
struct ModalDriver {
    /// Runs in place of the event loop of a modal form, which is on screen. It must close the form or throw.
    std::function<void(Form&)> run_form;
    /// Answers in place of a file dialog.
    std::function<QStringList(const FileRequest&)> choose_files;
};
/// Installs the driver, `{}` for none, and returns the one it replaces.
ModalDriver set_modal_driver(ModalDriver driver);

} // namespace zt::ui
