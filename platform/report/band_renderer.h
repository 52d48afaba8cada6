#pragma once

#include "platform/report/block.h"
#include "platform/report/report.h"

namespace zt::report {

/// Draws the bands of a report or sub-report for the current row of its dataset.
class BandRenderer {
public:
    BandRenderer(Report& report, sql::Dataset& rows, double width) : report_(report), rows_(rows), width_(width) {}

    /// Runs the before-print handlers of the band and of all on it. Nothing when the band does not print.
    std::optional<Block> render(Component& band, bool alternate = false);
    /// Runs the band's after-print handlers.
    void finish(const Component& band) const;

    /// The value of a field in the component's pipeline. Raises, naming the component, when there is no such field.
    Variant field_value(const Component& component, const QString& field) const;
    /// A text with `{fields}` filled in from the current row, by the component's format, and trimmed.
    QString fill_fields(const Component& component, const QString& text) const;

private:
    bool prepare(Component& component) const;
    Block render_contents(Component& container);
    Block render_component(Component& component);
    Block render_region(Component& region);
    Block render_sub_report(Component& component);
    Block render_value(const Component& component, const Variant& value) const;
    Block render_image(const Component& component) const;
    Variant content(const Component& component) const;
    Variant system_value(SystemValue shows) const;
    const sql::Dataset& dataset_of(const Component& component) const;

    Report& report_;
    sql::Dataset& rows_;
    double width_;
};

} // namespace zt::report
