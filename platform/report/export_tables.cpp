#include "platform/report/exports.h"

#include "platform/io/files.h"
#include "platform/report/painting.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace zt::report {

namespace {

/// The pitch of a character printer in condensed mode: 17 characters to the inch.
constexpr double character_width = mm_per_inch / 17;

using Line = std::vector<const Text*>;

/// The texts of a page in reading order. A text is on a line when it starts above the middle of the line's first.
std::vector<Line> lines_of(const Page& page) {
    Line texts;
    for (const Item& item : page.items)
        if (const auto* text = std::get_if<Text>(&item))
            texts.push_back(text);
    std::ranges::stable_sort(texts, {}, [](const Text* text) { return text->box.top(); });

    std::vector<Line> lines;
    for (const Text* text : texts) {
        if (lines.empty() || text->box.top() >= ink_box(*lines.back().front()).center().y())
            lines.emplace_back();
        lines.back().push_back(text);
    }
    for (Line& line : lines)
        std::ranges::stable_sort(line, {}, [](const Text* text) { return text->box.left(); });
    return lines;
}

QString in_characters(const Line& line) {
    QString result;
    for (const Text* text : line) {
        const double spare = text->box.width() / character_width - static_cast<double>(text->text.size());
        const double indent = text->align == Align::left ? 0 : text->align == Align::right ? spare : spare / 2;
        const qsizetype column = qRound(text->box.left() / character_width + indent);
        result =
            result.leftJustified(std::max(column, result.isEmpty() ? 0 : result.size() + 1)) + io::one_line(text->text);
    }
    return result;
}

QString delimited(const Variant& value) {
    return value.is_text() ? io::double_quoted(value.text()) : value.text();
}

int column_key(const Text& text) {
    return qRound(text.box.left());
}

} // namespace

QStringList to_delimited_lines(const Document& document) {
    QStringList lines = {io::one_line(document.columns.join(';'))};
    for (const std::vector<Variant>& record : document.records) {
        QStringList values;
        for (const Variant& value : record)
            values << delimited(value);
        lines << values.join(';');
    }
    return lines;
}

QStringList to_character_lines(const Document& document) {
    QStringList result;
    for (const Page& page : document.pages) {
        if (&page != document.pages.data())
            result << "\f";
        std::optional<QRectF> previous;
        for (const Line& line : lines_of(page)) {
            const QRectF box = ink_box(*line.front());
            if (previous && box.top() - previous->bottom() >= previous->height())
                result << QString();
            result << in_characters(line);
            previous = box;
        }
    }
    return result;
}

io::Sheet to_data_sheet(const Document& document) {
    io::Sheet sheet{.rows = document.records, .title = document.info.title, .author = document.info.author};
    for (const QString& column : document.columns)
        sheet.columns.push_back({.title = column});
    return sheet;
}

io::Sheet to_report_sheet(const Document& document) {
    std::vector<Line> lines;
    std::set<int> edges;
    for (const Page& page : document.pages)
        std::ranges::move(lines_of(page), std::back_inserter(lines));
    for (const Line& line : lines)
        for (const Text* text : line)
            edges.insert(column_key(*text));

    io::Sheet sheet{.title = document.info.title, .author = document.info.author};
    for (const Line& line : lines) {
        if (std::ranges::all_of(line, [](const Text* text) { return text->font.style.bold; }))
            sheet.bold_rows.insert(sheet.rows.size());
        io::SheetRow& row = sheet.rows.emplace_back();
        for (const Text* text : line) {
            const auto column = static_cast<std::size_t>(std::distance(edges.begin(), edges.find(column_key(*text))));
            row.resize(std::max(row.size(), column));
            row.push_back(text->number ? Variant(*text->number) : Variant(text->text));
        }
    }
    return sheet;
}

} // namespace zt::report
