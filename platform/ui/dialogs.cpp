#include "platform/ui/dialogs.h"

#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/displays.h"
#include "platform/ui/fields.h"
#include "platform/ui/internal/form_state.h"
#include "platform/ui/internal/texts.h"
#include "platform/ui/style.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

namespace zt::ui {
namespace {

struct SeverityLook {
    const char* title;
    const char* icon;
    QRgb color;
};
/// In the order of Severity.
constexpr SeverityLook severity_looks[] = {{"Informazione", "info-circle-fill", 0x2f7de1},
                                           {"Attenzione", "exclamation-triangle-fill", 0xe39400},
                                           {"Errore", "x-circle-fill", 0xdc3545},
                                           {"Conferma", "question-circle-fill", 0x2f7de1}};

struct AnswerLook {
    const char* name;
    const char* caption;
    Qt::Key key;
};
/// In the order of Answer.
constexpr AnswerLook answer_looks[] = {{"ok", "OK", Qt::Key_O},
                                       {"yes", "Sì", Qt::Key_S},
                                       {"no", "No", Qt::Key_N},
                                       {"yes_to_all", "Sì a tutti", Qt::Key_T},
                                       {"cancel", "Annulla", Qt::Key_A}};

const AnswerLook& look_of(Answer answer) {
    return answer_looks[static_cast<int>(answer)];
}

QImage severity_image(const SeverityLook& look) {
    constexpr int side = 64;
    QImage image = icon(look.icon).pixmap(side).toImage();
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), QColor(look.color));
    painter.end();
    return image;
}

QStringList choose_files(const FileRequest& request, QFileDialog::FileMode mode) {
    Desktop& desktop = Desktop::get();
    ++desktop.dialogs_shown;
    if (desktop.driver.choose_files)
        return desktop.driver.choose_files(request);

    prepare_application();
    QFileDialog dialog(active_form() ? &active_form()->window() : nullptr, request.title, request.path, request.filter);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
    dialog.setDefaultSuffix(request.default_suffix);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    desktop.reactivate();
    return chosen ? dialog.selectedFiles() : QStringList();
}

} // namespace

MessageForm::MessageForm(Message message) : message_(std::move(message)) {
    std::vector<Answer>& buttons = message_.buttons;
    if (buttons.empty())
        buttons =
            message_.severity == Severity::question ? std::vector{Answer::yes, Answer::no} : std::vector{Answer::ok};
    const auto offered = [&](Answer answer) { return std::ranges::find(buttons, answer) != buttons.end(); };
    if (!offered(message_.default_answer))
        message_.default_answer = buttons.front();
    reply_.choice =
        message_.default_choice > 0 && message_.default_choice < message_.choices.size() ? message_.default_choice : 0;
    reply_.dismissed = true;
    reply_.answer = offered(Answer::cancel) ? Answer::cancel : offered(Answer::no) ? Answer::no : Answer::ok;
}

QString MessageForm::button_name(Answer answer) {
    return look_of(answer).name;
}

void MessageForm::FormCreate() {
    const SeverityLook& look = severity_looks[static_cast<int>(message_.severity)];
    set_caption(message_.title.isEmpty() ? look.title : message_.title);
    auto& sign = add<Picture>("sign", {.size = {32, 32}});
    sign.set_image(severity_image(look));

    content().widget().layout()->setContentsMargins(18, 18, 18, 14);
    set_layout(Column{Row{sign, Column{add_text(), add_choices()}}, Stretch{}, add_buttons()});
    find(button_name(message_.default_answer))->set_focus();
}

Layout MessageForm::add_text() {
    constexpr int most_lines = 24;
    constexpr int most_characters = 1500;
    if (with_newlines(message_.text).count('\n') < most_lines && message_.text.size() < most_characters) {
        auto& label = add<Label>("text", {.caption = message_.text, .wrap = true});
        // A wrapped line breaks only at blanks, so a long word such as a file's path gets the width it needs, as
        // far as the screen allows: cut at the box's edge it would say nothing.
        constexpr int least_width = 260;
        int widest = least_width;
        const QFontMetrics metrics(label.widget().font());
        static const QRegularExpression blanks("\\s+");
        for (const QString& word : with_newlines(message_.text).split(blanks, Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            widest = std::min(widest, std::max(least_width, screen->availableGeometry().width() * 9 / 10 - 80));
        label.widget().setMinimumSize(widest, 32);
        label.widget().setContentsMargins(0, 0, 0, message_.choices.isEmpty() ? 8 : 0);
        return label;
    }
    auto& memo = add<Memo>("text", {.read_only = true, .tab_stop = false});
    memo.set_size(80, most_lines);
    memo.set_text(message_.text);
    return memo;
}

Layout MessageForm::add_choices() {
    if (message_.choices.isEmpty())
        return Column{};
    auto& group = add<Host<QGroupBox>>("choices", {.takes_focus = false});
    group->setTitle(to_widget_caption(message_.choices_caption));
    auto* layout = new QVBoxLayout(&*group);
    for (int index = 0; index < message_.choices.size(); ++index) {
        auto* radio = new QRadioButton(to_widget_caption(message_.choices[index]));
        radio->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(radio);
        radio->setChecked(index == reply_.choice);
        QObject::connect(radio, &QRadioButton::clicked, [this, index] { reply_.choice = index; });
    }
    return group;
}

Layout MessageForm::add_buttons() {
    Row row{Stretch{}};
    for (const Answer answer : message_.buttons)
        row.add(add<Button>(button_name(answer), {.caption = look_of(answer).caption,
                                                  .primary = answer == message_.default_answer,
                                                  .on_click = [this, answer] {
                                                      reply_.answer = answer;
                                                      reply_.dismissed = false;
                                                      Close();
                                                  }}));
    return row;
}

void MessageForm::FormKeyDown(Key& key) {
    if (key.take(Qt::Key_Escape))
        Close();
    if (key.is(Qt::Key_C, Ctrl))
        QGuiApplication::clipboard()->setText(with_newlines(message_.text));
    // With Alt, so that someone typing on blindly answers nothing by accident.
    for (const Answer answer : message_.buttons)
        if (key.take(look_of(answer).key, Alt))
            find<Button>(button_name(answer))->click();

    const QList<QRadioButton*> radios = window().findChildren<QRadioButton*>();
    if (radios.isEmpty())
        return;
    const int step = key.take(Qt::Key_Down) ? 1 : key.take(Qt::Key_Up) ? -1 : 0;
    if (QRadioButton* next = radios.value(reply_.choice + step))
        next->click();
}

Reply show_message(const Message& message) {
    const auto form = create<MessageForm>(message);
    form->ShowModal();
    return form->reply();
}

QString choose_file_to_open(const FileRequest& request) {
    return choose_files(request, QFileDialog::ExistingFile).value(0);
}

QStringList choose_files_to_open(const FileRequest& request) {
    return choose_files(request, QFileDialog::ExistingFiles);
}

QString choose_file_to_save(const FileRequest& request) {
    return choose_files(request, QFileDialog::AnyFile).value(0);
}

QString choose_folder(const FileRequest& request) {
    return choose_files(request, QFileDialog::Directory).value(0);
}

ModalDriver set_modal_driver(ModalDriver driver) {
    return std::exchange(Desktop::get().driver, std::move(driver));
}

} // namespace zt::ui
