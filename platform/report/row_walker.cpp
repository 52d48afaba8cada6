#include "platform/report/row_walker.h"

#include "platform/base/number.h"
#include "platform/sql/dataset.h"

#include <algorithm>

namespace zt::report {

namespace {

/// Sums are rounded here after each addition, so that binary fractions never add up to a wrong cent.
constexpr int sum_decimals = 6;

bool same_name(const QString& one, const QString& other) {
    return one.compare(other, Qt::CaseInsensitive) == 0;
}

} // namespace

void RowWalker::Total::add(double value) {
    minimum = count == 0 ? value : std::min(minimum, value);
    maximum = count == 0 ? value : std::max(maximum, value);
    sum = round_half_away(sum + value, sum_decimals);
    ++count;
}

void RowWalker::Total::show() const {
    switch (component->function) {
    case Function::sum: component->value = sum; break;
    case Function::count: component->value = count; break;
    case Function::minimum: component->value = minimum; break;
    case Function::maximum: component->value = maximum; break;
    case Function::average: component->value = count == 0 ? 0 : sum / count; break;
    }
}

RowWalker::RowWalker(Report& report, std::vector<Component>& bands, sql::Dataset& rows, double width)
    : bands_(bands), rows_(rows), renderer_(report, rows, width) {
    for (Component& band : bands) {
        collect_totals(band, band.children);
        if (band.kind != Kind::group_header)
            continue;
        const auto footer = std::ranges::find_if(bands, [&](const Component& other) {
            return other.kind == Kind::group_footer && same_name(other.field, band.field);
        });
        groups_.push_back({&band, footer == bands.end() ? nullptr : &*footer});
    }
}

void RowWalker::collect_totals(Component& band, std::vector<Component>& components) {
    for (Component& component : components) {
        if (component.kind == Kind::region)
            collect_totals(band, component.children);
        if (component.kind != Kind::total)
            continue;
        const bool closes_group = component.reset.isEmpty() && band.kind == Kind::group_footer;
        totals_.push_back({&component, closes_group ? band.field : component.reset, band.kind == Kind::detail});
        totals_.back().show();
    }
}

void RowWalker::reset_totals(const QString& scope) {
    for (Total& total : totals_)
        if (!scope.isEmpty() && same_name(total.scope, scope)) {
            total = {total.component, total.scope, total.in_detail};
            total.show();
        }
}

Component* RowWalker::band(Kind kind) const {
    const auto found = std::ranges::find(bands_, kind, &Component::kind);
    return found == bands_.end() ? nullptr : &*found;
}

void RowWalker::print(Component* band) {
    if (!band)
        return;
    if (auto block = renderer_.render(*band, alternate_)) {
        place(*band, std::move(*block));
        renderer_.finish(*band);
    }
}

void RowWalker::walk(const std::vector<int>& row_indexes) {
    for (std::size_t i = 0; i < row_indexes.size(); ++i) {
        rows_.move_to(row_indexes[i]);
        if (open_groups_ < groups_.size())
            before_groups(open_groups_);
        for (; open_groups_ < groups_.size(); ++open_groups_) {
            Component* header = groups_[open_groups_].header;
            if (!header->field.isEmpty())
                renderer_.field_value(*header, header->field); // refuses a field that the rows lack
            reset_totals(header->field);
            print(header);
        }
        print_row();
        const bool last = i + 1 == row_indexes.size();
        const std::size_t staying = last ? 0 : first_changed_group(row_indexes[i], row_indexes[i + 1]);
        for (; open_groups_ > staying; --open_groups_)
            print(groups_[open_groups_ - 1].footer);
    }
}

/// A running total includes its own row, but the row counts for the others only once it is on a page: if it has to go
/// to the next one, the footer of this page must not include it.
void RowWalker::print_row() {
    const auto amount = [&](const Total& total) {
        const Component& component = *total.component;
        return component.field.isEmpty() ? 0 : renderer_.field_value(component, component.field).number();
    };
    for (const Total& total : totals_)
        if (total.in_detail) {
            Total running = total;
            running.add(amount(total));
            running.show();
        }
    for (Component& band : bands_)
        if (band.kind == Kind::detail)
            print(&band);
    for (Total& total : totals_) {
        total.add(amount(total));
        total.show();
    }
    alternate_ = !alternate_;
    after_row();
}

std::size_t RowWalker::first_changed_group(int row, int next_row) const {
    const auto changed = std::ranges::find_if(groups_, [&](const Group& group) {
        const QString& field = group.header->field;
        return !field.isEmpty() && rows_.row(row)[field] != rows_.row(next_row)[field];
    });
    return changed - groups_.begin();
}

} // namespace zt::report
