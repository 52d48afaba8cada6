#include "platform/report/field_columns.h"

#include "platform/report/typeface.h"
#include "platform/sql/dataset.h"

#include <algorithm>

namespace zt::report {

namespace {

constexpr double gutter = 2;
constexpr double widest_column = 70;
/// Text columns give way down to this width before columns are left out.
constexpr double narrowest_text_column = 22;

Component column_for(const sql::Dataset& rows, int index, const Font& font, const Font& caption_font,
                     const QString& caption) {
    Component column{.kind = Kind::data_text, .field = rows.columns()[index].name, .font = font};
    column.width = Typeface::of(caption_font).width(caption);
    for (const sql::Record row : rows) {
        const Variant value = row.field(index).value();
        const bool fractional = value.kind() == Variant::Kind::number;
        if (value.is_numeric())
            column.align = Align::right;
        if (fractional)
            column.format = ",0.00####";
        if (value.kind() != Variant::Kind::blob)
            column.width = std::max(column.width, Typeface::of(font).width(value.text() + (fractional ? ".,00" : "")));
    }
    column.width = std::min(column.width + 0.1, widest_column);
    return column;
}

double total_width(const std::vector<Component>& columns) {
    double sum = -gutter;
    for (const Component& column : columns)
        sum += column.width + gutter;
    return sum;
}

void fit(std::vector<Component>& columns, double room) {
    for (double limit = widest_column; limit >= narrowest_text_column && total_width(columns) > room; --limit)
        for (Component& column : columns)
            if (column.align == Align::left)
                column.width = std::min(column.width, limit);
    while (total_width(columns) > room)
        columns.pop_back();
}

} // namespace

void add_field_columns(Design& design, const sql::Dataset& rows,
                       const std::function<QString(const QString&)>& caption) {
    const auto caption_of = [&](const QString& field) {
        return caption ? caption(field) : QString(field).replace('_', ' ');
    };
    const auto detail = std::ranges::find_if(design.bands, &Component::all_fields);
    if (detail == design.bands.end() || !detail->children.empty())
        return;
    Font caption_font = design.font;
    caption_font.style.bold = true;
    for (int index = 0; index < rows.column_count(); ++index)
        detail->children.push_back(
            column_for(rows, index, design.font, caption_font, caption_of(rows.columns()[index].name)));
    fit(detail->children, design.printable_area().width());

    const auto header = std::ranges::find(design.bands, Kind::header, &Component::kind);
    const double line = Typeface::of(design.font).line_height();
    double left = 0;
    for (Component& column : detail->children) {
        column.set_box({left, std::max(0.0, detail->height - line) / 2, column.width, line});
        left += column.width + gutter;
        if (header == design.bands.end())
            continue;
        Component title{.font = caption_font, .align = column.align};
        title.text = Typeface::of(caption_font).elided(caption_of(column.field), column.width);
        title.set_box({column.left, std::max(0.0, header->height - line - gutter), column.width, line});
        header->children.push_back(title);
    }
}

} // namespace zt::report
