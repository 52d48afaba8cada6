#include "platform/sql/dataset.h"
#include "platform/ui/fields.h"
#include "platform/ui/internal/look.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace zt::ui {
namespace {

class ComboWidget : public QComboBox {
public:
    ComboWidget() {
        setFocusPolicy(Qt::StrongFocus);
        setInsertPolicy(NoInsert);
        setSizeAdjustPolicy(AdjustToContents);
        setMaxVisibleItems(15);
    }

    int characters = 0;

private:
    bool read_only() const { return property(read_only_property).toBool(); }

    QSize sizeHint() const override {
        constexpr int arrow_and_padding = 40;
        const QSize fitting = QComboBox::sizeHint();
        const int wanted = characters > 0 ? characters_width(*this, characters) + arrow_and_padding : fitting.width();
        return {std::clamp(wanted, arrow_and_padding + 20,
                           characters_width(*this, std::max(characters, 60)) + arrow_and_padding),
                fitting.height()};
    }
    QSize minimumSizeHint() const override { return sizeHint().boundedTo({characters_width(*this, 24), 1000}); }
    void showPopup() override {
        if (!read_only())
            QComboBox::showPopup();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (!read_only())
            QComboBox::keyPressEvent(event);
    }
    // Scrolling past it must not change a value.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

ComboWidget& combo_of(const Control& control) {
    return static_cast<ComboWidget&>(control.widget());
}

} // namespace

ComboBox::ComboBox(Form& form, QString name, const Options& options) : Field(form, std::move(name), new ComboWidget) {
    QObject::connect(&combo_of(*this), &QComboBox::activated,
                     [this] { dispatch([this] { user_changed(Store::at_once); }); });
    apply(options);
}

QString ComboBox::text() const {
    return combo_of(*this).currentText();
}

Variant ComboBox::value() const {
    const int shown = index();
    return shown >= 0 && shown < values_.size() ? values_[shown] : text();
}

QStringList ComboBox::items() const {
    QStringList all;
    for (int i = 0; i < count(); ++i)
        all << combo_of(*this).itemText(i);
    return all;
}

void ComboBox::set_items(const QStringList& items) {
    const Variant shown = column() && !modified() ? (*dataset())[field_name()].value() : value();
    QStringList ordered = items;
    if (sorted_)
        ordered.sort(Qt::CaseInsensitive);
    combo_of(*this).clear();
    combo_of(*this).addItems(ordered);
    show_value(shown);
}

void ComboBox::add_item(const QString& item) {
    set_items(items() << item);
}

void ComboBox::remove_item(int index) {
    if (index < 0 || index >= count())
        return;
    QStringList remaining = items();
    remaining.removeAt(index);
    set_items(remaining);
}

int ComboBox::count() const {
    return combo_of(*this).count();
}

int ComboBox::index() const {
    const QComboBox& combo = combo_of(*this);
    return combo.isEditable() ? combo.findText(text()) : combo.currentIndex();
}

void ComboBox::set_index(int index) {
    if (column())
        set_value(values_.value(index, combo_of(*this).itemText(index)));
    else
        combo_of(*this).setCurrentIndex(index);
}

void ComboBox::set_editable(bool editable) {
    QComboBox& combo = combo_of(*this);
    if (editable == combo.isEditable())
        return;
    combo.setEditable(editable);
    if (editable) {
        combo.setCompleter(nullptr);
        QObject::connect(combo.lineEdit(), &QLineEdit::textEdited, [this] { dispatch([this] { user_changed(); }); });
    }
    update_look();
}

void ComboBox::set_sorted(bool sorted) {
    sorted_ = sorted;
    set_items(items());
}

void ComboBox::set_width(int characters) {
    combo_of(*this).characters = characters;
    widget().updateGeometry();
}

void ComboBox::show_value(const Variant& value) {
    QComboBox& combo = combo_of(*this);
    const QString wanted = value.text();
    const auto by_value = static_cast<int>(values_.indexOf(wanted));
    int found = by_value >= 0 ? by_value : combo.findText(wanted);
    // The server drops trailing blanks that an item may have.
    for (int i = 0; found < 0 && !combo.isEditable() && i < combo.count(); ++i)
        if (combo.itemText(i).trimmed() == wanted.trimmed())
            found = i;
    combo.setCurrentIndex(found);
    if (const QString shown = found < 0 ? wanted : combo.itemText(found); combo.isEditable() && shown != text())
        combo.setEditText(shown);
}

void ComboBox::update_look() {
    Field::update_look();
    if (QLineEdit* line = combo_of(*this).lineEdit())
        line->setReadOnly(read_only());
}

} // namespace zt::ui
