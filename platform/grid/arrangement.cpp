#include "platform/grid/arrangement.h"

#include "platform/base/error.h"

#include <QJsonArray>

#include <algorithm>

namespace zt::grid {
namespace {

constexpr int narrowest_column = 8;
constexpr int widest_column = 10'000;

QJsonObject column_to_json(const Column& column, bool with_summaries) {
    QJsonObject json{{"field", column.field}, {"width", column.width}, {"visible", column.visible}};
    if (with_summaries) {
        QJsonArray names;
        for (const Summary summary : column.summaries)
            names << summary_name(summary);
        json["summaries"] = names;
    }
    return json;
}

void restore_column(Column& column, const QJsonValue& json) {
    column.width = std::clamp(json["width"].toInt(column.width), narrowest_column, widest_column);
    column.visible = json["visible"].toBool(true);
    if (!json["summaries"].isArray())
        return;
    column.summaries.clear();
    for (const Summary summary : all_summaries)
        if (json["summaries"].toArray().contains(summary_name(summary)))
            column.summaries.insert(summary);
}

} // namespace

QString summary_name(Summary summary) {
    constexpr std::array names{"somma", "minimo", "massimo", "conteggio", "media"};
    return names[static_cast<std::size_t>(summary)];
}

Column* Arrangement::find(const QString& field) {
    const auto found = std::ranges::find(columns, field, &Column::field);
    return found == columns.end() ? nullptr : &*found;
}

std::vector<const Column*> Arrangement::visible_columns() const {
    std::vector<const Column*> visible;
    for (const Column& column : columns)
        if (column.visible)
            visible.push_back(&column);
    return visible;
}

std::vector<SortKey> Arrangement::row_order() const {
    std::vector<SortKey> order;
    for (const QString& field : grouping) {
        const auto sorted = std::ranges::find(sorting, field, &SortKey::field);
        order.push_back({field, sorted != sorting.end() && sorted->descending});
    }
    for (const SortKey& key : sorting)
        if (!grouping.contains(key.field))
            order.push_back(key);
    return order;
}

void Arrangement::sort_by(const QString& field, SortAction action) {
    const auto sorted = std::ranges::find(sorting, field, &SortKey::field);
    const bool was_sorted = sorted != sorting.end();
    const SortKey key{field, was_sorted ? !sorted->descending : grouping.contains(field)};
    if (action == SortAction::replace)
        sorting = {key};
    else if (action == SortAction::remove)
        std::erase_if(sorting, [&](const SortKey& other) { return other.field == field; });
    else if (was_sorted)
        *sorted = key;
    else
        sorting.push_back(key);
}

void Arrangement::move_column(const QString& field, const QString& target) {
    const auto from = std::ranges::find(columns, field, &Column::field);
    const auto to = std::ranges::find(columns, target, &Column::field);
    if (from == columns.end() || to == columns.end())
        return;
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

QJsonObject to_json(const Arrangement& arrangement, bool with_summaries) {
    QJsonArray columns;
    for (const Column& column : arrangement.columns)
        columns << column_to_json(column, with_summaries);
    QJsonArray sorting;
    for (const auto& [field, descending] : arrangement.sorting)
        sorting << QJsonObject{{"field", field}, {"descending", descending}};
    return {{"columns", columns}, {"sorting", sorting}, {"grouping", QJsonArray::fromStringList(arrangement.grouping)}};
}

Arrangement rearranged(Arrangement current, const QJsonObject& json) {
    if (!json["columns"].isArray())
        throw Error("l'impostazione salvata della griglia non è leggibile");
    Arrangement result;
    for (const QJsonValue item : json["columns"].toArray()) {
        const auto column = std::ranges::find(current.columns, item["field"].toString(), &Column::field);
        if (column == current.columns.end())
            continue;
        restore_column(result.columns.emplace_back(*column), item);
        current.columns.erase(column);
    }
    result.columns.insert(result.columns.end(), current.columns.begin(), current.columns.end());
    if (result.visible_columns().empty() && !result.columns.empty())
        result.columns.front().visible = true;

    for (const QJsonValue item : json["sorting"].toArray())
        if (result.find(item["field"].toString()))
            result.sorting.push_back({item["field"].toString(), item["descending"].toBool()});
    for (const QJsonValue item : json["grouping"].toArray())
        if (result.find(item.toString()) && !result.grouping.contains(item.toString()))
            result.grouping << item.toString();
    return result;
}

} // namespace zt::grid
