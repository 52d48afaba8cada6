#pragma once

#include "platform/grid/filter.h"
#include "platform/ui/ui.h"

#include <optional>

namespace zt::grid {

/// The dialog in which the user composes a filter, and saves it to or opens it from a file.
/// The controls of condition N, from 1, are named "field_N", "operator_N", "value_N" and "remove_N".
class FilterBuilder : public ui::Form {
public:
    FilterBuilder(const sql::Dataset& dataset, Filter filter) : dataset_(dataset), initial_(std::move(filter)) {}

    /// Nothing unless it was confirmed.
    const std::optional<Filter>& result() const { return result_; }

private:
    struct ConditionRow {
        ui::ComboBox* field;
        ui::ComboBox* op;
        ui::Edit* value;
        ui::ToolButton* remove;
    };

    void FormCreate() override;
    void FormKeyDown(ui::Key& key) override;
    void add_row();
    void show_filter(const Filter& filter);
    /// What the controls hold. Conditions that still lack their value are among them.
    Filter typed_filter() const;
    /// Without those. A value that does not suit its column is pointed out, and aborts.
    Filter checked_filter();
    void add_condition();
    void remove_condition(std::size_t index);
    void open_file();
    void save_file();

    const sql::Dataset& dataset_;
    Filter initial_;
    std::optional<Filter> result_;
    /// The first `shown_rows_` are in use; the others wait, hidden.
    std::vector<ConditionRow> rows_;
    std::size_t shown_rows_ = 0;

    ui::ComboBox& junction_ = add<ui::ComboBox>("junction", {.label = "mostra le righe che rispettano"});
    ui::Panel& conditions_ = add<ui::Panel>("conditions", {.framed = true});
};

} // namespace zt::grid
