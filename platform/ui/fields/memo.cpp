#include "platform/base/scoped.h"
#include "platform/ui/fields.h"
#include "platform/ui/internal/look.h"
#include "platform/ui/internal/texts.h"

#include <QPlainTextEdit>

namespace zt::ui {
namespace {

class MemoWidget : public QPlainTextEdit {
public:
    /// In characters and lines.
    QSize text_size{40, 4};

private:
    QSize size_for(QSize text) const {
        return {characters_width(*this, text.width()) + 16, fontMetrics().lineSpacing() * text.height() + 14};
    }
    QSize sizeHint() const override { return size_for(text_size); }
    QSize minimumSizeHint() const override { return size_for(text_size.boundedTo({14, 2})); }
};

MemoWidget& memo_of(const Control& control) {
    return static_cast<MemoWidget&>(control.widget());
}

} // namespace

Memo::Memo(Form& form, QString name, const Options& options) : Field(form, std::move(name), new MemoWidget) {
    QObject::connect(&memo_of(*this), &QPlainTextEdit::textChanged, [this] {
        if (!showing_)
            dispatch([this] { user_changed(); });
    });
    apply(options);
}

QString Memo::text() const {
    return memo_of(*this).toPlainText().replace('\n', "\r\n");
}

QStringList Memo::lines() const {
    const QString all = memo_of(*this).toPlainText();
    return all.isEmpty() ? QStringList() : all.split('\n');
}

void Memo::append_line(const QString& line) {
    if (dataset())
        return set_text(text().isEmpty() ? line : text() + "\r\n" + line);
    const ScopedValue from_code(showing_, true);
    memo_of(*this).appendPlainText(with_newlines(line));
    memo_of(*this).moveCursor(QTextCursor::End);
}

void Memo::set_size(int characters, int lines) {
    memo_of(*this).text_size = {characters, lines};
    widget().updateGeometry();
}

void Memo::set_grows(bool grows) {
    const QSizePolicy::Policy policy = grows ? QSizePolicy::Expanding : QSizePolicy::Preferred;
    widget().setSizePolicy(policy, policy);
}

void Memo::set_monospace() {
    QFont font = widget().font();
    font.setFamily("Liberation Mono");
    widget().setFont(font);
    memo_of(*this).setLineWrapMode(QPlainTextEdit::NoWrap);
}

void Memo::show_value(const Variant& value) {
    const ScopedValue from_code(showing_, true);
    if (const QString shown = with_newlines(value.text()); shown != memo_of(*this).toPlainText())
        memo_of(*this).setPlainText(shown);
}

void Memo::update_look() {
    Field::update_look();
    memo_of(*this).setReadOnly(read_only());
    memo_of(*this).viewport()->setBackgroundRole(read_only() ? QPalette::Window : QPalette::Base);
}

} // namespace zt::ui
