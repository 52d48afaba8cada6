#include "platform/base/scoped.h"
#include "platform/ui/fields.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/data_link.h"
#include "platform/ui/internal/look.h"

#include <QWidget>

namespace zt::ui {

Field::Field(Form& form, QString name, QWidget* widget) : Control(form, std::move(name), widget, Focus::takes) {}

Field::~Field() = default;

void Field::apply(const Options& options) {
    set_label(options.label);
    apply_common(options);
    set_read_only(options.read_only);
    set_tab_stop(options.tab_stop);
    if (options.data.dataset)
        bind(options.data);
    connect_given(on_enter, options.on_enter);
    connect_given(on_exit, options.on_exit);
    connect_given(on_change, options.on_change);
}

void Field::set_read_only(bool read_only) {
    read_only_ = read_only;
    update_look();
}

void Field::update_look() {
    Control::update_look();
    widget().setProperty(read_only_property, read_only_);
    widget().update();
}

void Field::bind(const DataField& data) {
    field_name_ = data.field;
    link_ = data.dataset ? std::make_unique<DataLink>(*data.dataset) : nullptr;
    if (link_) {
        link_->keep(data.dataset->changed.subscribe([this](sql::Change change) {
            if (form().dying())
                return;
            if (change == sql::Change::columns)
                column_changed();
            const bool still_typing = modified_ && change == sql::Change::values && dataset()->editing();
            if (!still_typing)
                load();
        }));
        link_->keep(data.dataset->field_changed.subscribe([this](int column) {
            if (modified_ && column == column_index())
                load();
        }));
        link_->keep(data.dataset->store_input.subscribe([this] { store(); }));
    }
    column_changed();
    load();
}

sql::Dataset* Field::dataset() const {
    return link_ ? link_->dataset() : nullptr;
}

int Field::column_index() const {
    return dataset() && dataset()->is_open() ? dataset()->find_column(field_name_) : -1;
}

const sql::Column* Field::column() const {
    const int index = column_index();
    return index < 0 ? nullptr : &dataset()->columns()[index];
}

void Field::load() {
    if (starting_edit_)
        return;
    modified_ = false;
    const int index = column_index();
    show_value(index < 0 ? Variant() : dataset()->field(index).value());
}

void Field::set_value(const Variant& value) {
    modified_ = false;
    if (!writes() || !column())
        return show_value(value);
    dataset()->edit();
    if (column() && dataset()->editing())
        dataset()->field(column_index()) = value;
    load();
}

bool Field::start_editing() {
    if (!column())
        return false;
    const ScopedValue keep_typed_text(starting_edit_, true);
    dataset()->edit();
    return column() && dataset()->editing();
}

bool Field::user_changed(Store when) {
    if (writes()) {
        auto undo = qScopeGuard([this] { dispatch([this] { load(); }); });
        if (!start_editing())
            return false;
        undo.dismiss();
    }
    modified_ = true;
    if (when == Store::at_once)
        store();
    on_change();
    return true;
}

void Field::store() {
    if (!modified_)
        return;
    Variant typed = typed_value();
    if (!writes()) {
        modified_ = false;
        return show_value(typed);
    }
    if (column() && dataset()->editing()) {
        try {
            typed = column()->convert(typed);
        } catch (const Error& error) {
            throw InvalidInput(error.message());
        }
        modified_ = false;
        dataset()->field(column_index()) = typed;
    }
    load();
}

} // namespace zt::ui
