#include "platform/grid/filter_builder.h"

#include "platform/base/number.h"
#include "platform/sql/dataset.h"

namespace zt::grid {
namespace {

const ui::FileRequest filter_files{.filter = "filtri (*.flt)", .default_suffix = "flt"};

bool takes_value(const Condition& condition) {
    return operators()[static_cast<std::size_t>(condition.op)].takes_value;
}

/// What is wrong with the condition's value; empty when nothing is.
QString objection(const Condition& condition, const sql::Column& column) {
    if (!takes_value(condition) || condition.op == Operator::like || condition.op == Operator::not_like)
        return {};
    if (column.is_numeric() && !parse_number(condition.value))
        return QString("\"%1\" non è un numero").arg(condition.value);
    if (column.is_date() && !Date::parse(condition.value))
        return QString("\"%1\" non è una data").arg(condition.value);
    return {};
}

} // namespace

void FilterBuilder::FormCreate() {
    set_caption("Definizione filtro");
    junction_.set_items({"tutte le condizioni", "almeno una condizione"});
    auto& more = add<ui::Button>(
        "add", {.caption = "Aggiungi condizione", .icon = "plus-lg", .on_click = [this] { add_condition(); }});
    auto& open = add<ui::Button>(
        "open", {.caption = "Apri...", .icon = "folder2-open", .tab_stop = false, .on_click = [this] { open_file(); }});
    auto& save = add<ui::Button>(
        "save", {.caption = "Salva...", .icon = "save", .tab_stop = false, .on_click = [this] { save_file(); }});
    const auto confirm = [this] {
        result_ = checked_filter();
        Close();
    };
    auto& ok = add<ui::Button>("ok", {.caption = "Conferma", .primary = true, .on_click = confirm});
    auto& cancel = add<ui::Button>("cancel", {.caption = "Annulla", .on_click = [this] { Close(); }});
    set_layout(Column{Row{junction_, Stretch{}}, conditions_, Row{more, Stretch{}}, Stretch{},
                      Row{open, save, Stretch{}, ok, cancel}});
    show_filter(initial_);
}

void FilterBuilder::FormKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_Escape))
        Close();
}

void FilterBuilder::add_row() {
    const std::size_t index = rows_.size();
    const QString number = QString::number(index + 1);
    const ConditionRow row{
        &add<ui::ComboBox>("field_" + number), &add<ui::ComboBox>("operator_" + number),
        &add<ui::Edit>("value_" + number, {.hint = "con \"come\", % vale per qualsiasi testo"}),
        &add<ui::ToolButton>(
            "remove_" + number,
            {.hint = "togli la condizione", .icon = "trash", .on_click = [this, index] { remove_condition(index); }})};
    for (const sql::Column& column : dataset_.columns())
        row.field->add_item(column.name);
    for (const OperatorInfo& op : operators())
        row.op->add_item(op.caption);
    row.op->on_change.connect([row] { row.value->set_enabled(operators()[row.op->index()].takes_value); });
    row.value->set_width(24);
    row.value->set_grows(true);
    conditions_.append(Row{*row.field, *row.op, *row.value, *row.remove});
    rows_.push_back(row);
}

void FilterBuilder::show_filter(const Filter& filter) {
    std::vector<Condition> conditions = filter.conditions;
    std::erase_if(conditions, [this](const Condition& condition) { return !dataset_.has_field(condition.field); });
    if (conditions.empty())
        conditions.emplace_back();
    junction_.set_index(static_cast<int>(filter.junction));
    shown_rows_ = conditions.size();
    while (rows_.size() < shown_rows_)
        add_row();
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const auto& [field, op, value, remove] = rows_[index];
        for (ui::Control* control : std::initializer_list<ui::Control*>{field, op, value, remove})
            control->set_visible(index < shown_rows_);
        if (index >= shown_rows_)
            continue;
        field->set_index(std::max(dataset_.find_column(conditions[index].field), 0));
        op->set_index(static_cast<int>(conditions[index].op));
        value->set_text(conditions[index].value);
        value->set_enabled(takes_value(conditions[index]));
    }
}

Filter FilterBuilder::typed_filter() const {
    Filter filter{.junction = static_cast<Junction>(junction_.index())};
    for (const ConditionRow& row : std::span(rows_).first(shown_rows_))
        filter.conditions.push_back({row.field->text(), operators()[row.op->index()].value, row.value->text()});
    return filter;
}

Filter FilterBuilder::checked_filter() {
    const Filter typed = typed_filter();
    Filter filter{.junction = typed.junction};
    for (std::size_t index = 0; index < shown_rows_; ++index) {
        const Condition& condition = typed.conditions[index];
        if (!dataset_.has_field(condition.field) || (takes_value(condition) && condition.value.isEmpty()))
            continue;
        if (const QString text = objection(condition, dataset_[condition.field].column()); !text.isEmpty()) {
            ui::show_message({.severity = ui::Severity::error, .text = text});
            rows_[index].value->set_focus();
            throw Abort{};
        }
        filter.conditions.push_back(condition);
    }
    return filter;
}

void FilterBuilder::add_condition() {
    Filter filter = typed_filter();
    filter.conditions.push_back({.field = filter.conditions.back().field});
    show_filter(filter);
    rows_[shown_rows_ - 1].field->set_focus();
}

void FilterBuilder::remove_condition(std::size_t index) {
    Filter filter = typed_filter();
    filter.conditions.erase(filter.conditions.begin() + static_cast<std::ptrdiff_t>(index));
    show_filter(filter);
}

void FilterBuilder::open_file() {
    if (const QString path = ui::choose_file_to_open(filter_files); !path.isEmpty())
        show_filter(load_filter(path));
}

void FilterBuilder::save_file() {
    const Filter filter = checked_filter();
    if (const QString path = ui::choose_file_to_save(filter_files); !path.isEmpty())
        save_filter(path, filter);
}

} // namespace zt::grid
