#pragma once

#include "platform/base/error.h"
#include "platform/base/variant.h"
#include "platform/ui/control.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace zt::sql {
class Dataset;
struct Column;
} // namespace zt::sql

namespace zt::ui {

class DataLink;

/// What a field throws when its text is not a value of its kind. The text is meant for the user.
class InvalidInput : public Error {
public:
    using Error::Error;
};

/// The column that a control shows and edits: `.data = {tabella, "art_codice"}`.
struct DataField {
    DataField() = default;
    DataField(sql::Dataset& dataset, QString field) : dataset(&dataset), field(std::move(field)) {}

    sql::Dataset* dataset = nullptr;
    QString field;
};

/// A control that holds a value, its own or that of a dataset's column.
///
/// A bound field shows the current row. The user's first change puts the dataset in edit, and is undone when the
/// dataset refuses; the text is stored before the exit handler runs and before the dataset posts.
class Field : public Control {
public:
    struct Options {
        QString label;
        QString hint;
        DataField data;
        bool read_only = false;
        bool enabled = true;
        bool visible = true;
        bool tab_stop = true;
        Handler on_enter;
        Handler on_exit;
        Handler on_change;
    };
    ~Field() override;

    /// What the control shows.
    virtual QString text() const = 0;
    /// The same, typed: a number for a numeric edit, a date for a date edit.
    virtual Variant value() const { return text(); }
    /// Sets the value; that of a bound field goes into its column, putting the dataset in edit.
    /// Raises no on_change, and no maximum length applies.
    void set_value(const Variant& value);
    /// set_value() from a text as the user would type it.
    virtual void set_text(const QString& text) { set_value(text); }
    void clear() { set_text({}); }

    /// A read-only field is greyed and refuses typing, but takes the focus unless it is no tab stop.
    bool read_only() const { return read_only_; }
    void set_read_only(bool read_only);

    /// Binds it, or with `{}` unbinds it. The dataset may be closed, and may be destroyed first.
    void bind(const DataField& data);
    /// Null when unbound.
    sql::Dataset* dataset() const;
    const QString& field_name() const { return field_name_; }
    /// The bound column; null when unbound, or when the dataset is closed or lacks it.
    const sql::Column* column() const;
    /// True from the user's change until it is stored or replaced.
    bool modified() const { return modified_; }
    /// Stores what was typed now, not on exit. Throws when it is not a valid value.
    void store();

    /// The user changed the value.
    Signal<> on_change;

protected:
    Field(Form& form, QString name, QWidget* widget);
    /// The last step of a concrete class's constructor.
    void apply(const Options& options);

    /// Puts `value` in the widget.
    virtual void show_value(const Variant& value) = 0;
    /// What store() writes. Throws when the text is not a valid value.
    virtual Variant typed_value() const { return value(); }
    /// The column was found or lost: the time to take its size.
    virtual void column_changed() {}
    /// False for a field that only displays its column.
    virtual bool writes_to_dataset() const { return true; }
    enum class Store { on_exit, at_once };
    /// To call, under dispatch(), when the user has changed the widget. False when the change was undone.
    bool user_changed(Store when = Store::on_exit);
    void leaving() override { store(); }
    void update_look() override;

private:
    void load();
    bool start_editing();
    int column_index() const;
    bool writes() const { return dataset() && writes_to_dataset(); }

    std::unique_ptr<DataLink> link_;
    QString field_name_;
    bool read_only_ = false;
    bool modified_ = false;
    bool starting_edit_ = false;
};

/// One line of text.
class Edit : public Field {
public:
    Edit(Form& form, QString name, const Options& options);

    QString text() const override;

    /// The width in characters. 0: the maximum length, else the column's size, within reason.
    void set_width(int characters);
    /// Lets it take the spare width of its line.
    void set_grows(bool grows);
    /// Limits typing only. 0: the size of the bound column, else no limit.
    void set_max_length(int characters);
    int max_length() const;
    void set_upper_case(bool upper_case) { upper_case_ = upper_case; }
    void set_password(bool password);
    void set_placeholder(const QString& text);
    void set_alignment(Qt::Alignment alignment);

    void select_all();
    /// Drops the selection and puts the caret after the text. In an enter handler it holds against the usual
    /// select-all.
    void move_caret_to_end();
    /// The same, with the caret before the character at `position`.
    void set_caret(int position);
    int caret() const;

protected:
    /// For subclasses, which call apply() themselves.
    Edit(Form& form, QString name);

    /// Sets the widget's text and nothing else.
    void show_text(const QString& text);
    /// Replaces the text as if the user had typed it.
    void type_text(const QString& text);
    /// Whether the user's typing may lead to `text`, which it may amend.
    virtual bool accepts(QString& text) const;
    void show_value(const Variant& value) override;
    void column_changed() override;
    void entered() override;
    void leaving() override;
    void update_look() override;

private:
    class Widget;

    Widget& line() const;
    void update_width();

    int width_ = 0;
    int max_length_ = 0;
    int column_size_ = 0;
    bool upper_case_ = false;
    /// Where an enter handler put the caret; `caret_at_end` for after the text.
    std::optional<int> placed_caret_;
    static constexpr int caret_at_end = -1;
};

/// Several lines of text. Enter breaks the line; the text is read back with "\r\n" between lines.
class Memo : public Field {
public:
    Memo(Form& form, QString name, const Options& options);

    QString text() const override;
    QStringList lines() const;
    /// Adds a line at the end and scrolls to it.
    void append_line(const QString& line);

    /// The least size, in characters and lines. It takes spare room unless `set_grows(false)`.
    void set_size(int characters, int lines);
    void set_grows(bool grows);
    /// Fixed pitch and no wrapping, for SQL and logs.
    void set_monospace();

private:
    void show_value(const Variant& value) override;
    bool enter_moves_on() const override { return read_only(); }
    void update_look() override;

    bool showing_ = false;
};

/// A drop-down list, or with set_editable() an edit with suggestions.
class ComboBox : public Field {
public:
    ComboBox(Form& form, QString name, const Options& options);

    QString text() const override;
    /// The shown item's value where set_values() gave them, else its text.
    Variant value() const override;

    QStringList items() const;
    /// Replaces the list. The shown text stays when it is among the new items; else no item is shown.
    void set_items(const QStringList& items);
    /// What is stored for each item, where that is not its text.
    void set_values(const QStringList& values) { values_ = values; }
    void add_item(const QString& item);
    void remove_item(int index);
    int count() const;
    /// -1 when no item is shown.
    int index() const;
    void set_index(int index);

    void set_editable(bool editable);
    void set_sorted(bool sorted);
    /// The width in characters; 0 fits the items.
    void set_width(int characters);

private:
    void show_value(const Variant& value) override;
    void update_look() override;

    QStringList values_;
    bool sorted_ = false;
};

/// A check box. Its value and text are "si" and "no".
class CheckBox : public Field {
public:
    struct Options {
        QString caption;
        QString hint;
        DataField data;
        bool checked = false;
        bool read_only = false;
        bool enabled = true;
        bool visible = true;
        bool tab_stop = true;
        Handler on_click;
        Handler on_enter;
        Handler on_exit;
    };
    CheckBox(Form& form, QString name, const Options& options);

    QString text() const override;
    QString caption() const;
    void set_caption(const QString& caption);
    bool checked() const;
    void set_checked(bool checked);

    /// The state changed: by the user, from code, or with the bound row.
    Signal<> on_click;

private:
    void show_value(const Variant& value) override;

    /// The state that on_click was last raised for.
    bool announced_ = false;
};

} // namespace zt::ui
