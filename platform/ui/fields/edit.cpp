#include "platform/sql/row.h"
#include "platform/ui/fields.h"
#include "platform/ui/internal/look.h"

#include <QAction>
#include <QLineEdit>
#include <QValidator>

namespace zt::ui {

class Edit::Widget : public QLineEdit {
public:
    /// Asked about every change that the user makes; it may amend the text.
    using Filter = std::function<bool(QString& text, const QString& before)>;

    Widget() {
        setValidator(validator_);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    void set_filter(Filter filter) { validator_->filter = std::move(filter); }
    void show_text(const QString& shown) {
        validator_->accepted = shown;
        if (shown == text())
            return;
        setText(shown);
        if (window()->focusWidget() == this)
            selectAll();
        else
            setCursorPosition(0);
    }
    void set_characters(int characters) {
        characters_ = characters;
        updateGeometry();
    }

private:
    struct Validator : QValidator {
        using QValidator::QValidator;
        State validate(QString& text, int& caret) const override {
            if (text != accepted && !filter(text, accepted))
                return Invalid;
            caret = std::min(caret, static_cast<int>(text.size()));
            accepted = text;
            return Acceptable;
        }
        Filter filter;
        mutable QString accepted;
    };

    QSize size_for(int characters) const {
        constexpr int padding = 16;
        constexpr int action_width = 24;
        return {characters_width(*this, characters) + padding + action_width * static_cast<int>(actions().size()),
                QLineEdit::sizeHint().height()};
    }
    QSize sizeHint() const override { return size_for(characters_); }
    QSize minimumSizeHint() const override { return size_for(std::min(characters_, 14)); }

    Validator* const validator_ = new Validator(this);
    int characters_ = 0;
};

Edit::Edit(Form& form, QString name) : Field(form, std::move(name), new Widget) {
    line().set_filter([this](QString& text, const QString& before) {
        const int limit = max_length();
        if (limit > 0 && text.size() > limit && text.size() > before.size()) {
            if (before.size() >= limit)
                return false;
            text.truncate(limit);
        }
        return accepts(text);
    });
    QObject::connect(&line(), &QLineEdit::textEdited, [this] { dispatch([this] { user_changed(); }); });
    update_width();
}

Edit::Edit(Form& form, QString name, const Options& options) : Edit(form, std::move(name)) {
    apply(options);
}

Edit::Widget& Edit::line() const {
    return static_cast<Widget&>(widget());
}

QString Edit::text() const {
    return line().text();
}

void Edit::set_width(int characters) {
    width_ = characters;
    update_width();
}

void Edit::update_width() {
    constexpr int usual = 20;
    constexpr int widest = 40;
    line().set_characters(width_ > 0 ? width_ : max_length() > 0 ? std::min(max_length(), widest) : usual);
}

void Edit::set_grows(bool grows) {
    line().setSizePolicy(grows ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void Edit::set_max_length(int characters) {
    max_length_ = characters;
    update_width();
}

int Edit::max_length() const {
    return max_length_ > 0 ? max_length_ : column_size_;
}

void Edit::column_changed() {
    // A dataset that closes, as it does for every reading, leaves the width as it is.
    if (!column() && dataset())
        return;
    const int size = column() && column()->kind == sql::FieldKind::text ? column()->size : 0;
    if (std::exchange(column_size_, size) != size && !line().isVisible())
        update_width();
}

void Edit::set_password(bool password) {
    line().setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void Edit::set_placeholder(const QString& text) {
    line().setPlaceholderText(text);
}

void Edit::set_alignment(Qt::Alignment alignment) {
    line().setAlignment(alignment);
}

void Edit::select_all() {
    line().selectAll();
}

void Edit::move_caret_to_end() {
    line().end(false);
    placed_caret_ = caret_at_end;
}

void Edit::set_caret(int position) {
    line().setCursorPosition(position);
    placed_caret_ = position;
}

int Edit::caret() const {
    return line().cursorPosition();
}

void Edit::show_text(const QString& text) {
    line().show_text(text);
}

void Edit::type_text(const QString& text) {
    show_text(text);
    user_changed();
}

bool Edit::accepts(QString& text) const {
    if (upper_case_)
        text = text.toUpper();
    return true;
}

void Edit::show_value(const Variant& value) {
    show_text(value.text());
}

void Edit::entered() {
    const auto placed = std::exchange(placed_caret_, std::nullopt);
    if (!placed)
        select_all();
    else if (*placed == caret_at_end)
        line().end(false);
    else
        line().setCursorPosition(*placed);
}

void Edit::leaving() {
    placed_caret_.reset();
    Field::leaving();
    line().setCursorPosition(0);
}

void Edit::update_look() {
    Field::update_look();
    line().setReadOnly(read_only());
}

} // namespace zt::ui
