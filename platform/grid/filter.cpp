#include "platform/grid/filter.h"

#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/io/files.h"
#include "platform/sql/dataset.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <array>

namespace zt::grid {
namespace {

constexpr std::array operator_table{
    OperatorInfo{Operator::equal, "=", "uguale a"},
    OperatorInfo{Operator::not_equal, "<>", "diverso da"},
    OperatorInfo{Operator::less, "<", "minore di"},
    OperatorInfo{Operator::at_most, "<=", "minore o uguale a"},
    OperatorInfo{Operator::greater, ">", "maggiore di"},
    OperatorInfo{Operator::at_least, ">=", "maggiore o uguale a"},
    OperatorInfo{Operator::like, "like", "come"},
    OperatorInfo{Operator::not_like, "not like", "non come"},
    OperatorInfo{Operator::blank, "blank", "è vuoto", false},
    OperatorInfo{Operator::not_blank, "not blank", "non è vuoto", false},
};

const OperatorInfo& info(Operator op) {
    return operator_table[static_cast<std::size_t>(op)];
}

/// Gives the plain text of cells in UTF-8, in lower case unless case matters. It runs for every cell of a large
/// result, so the common cases work on the stored bytes and reuse one buffer.
class TextReader {
public:
    explicit TextReader(bool case_sensitive) : case_sensitive_(case_sensitive) {}

    std::string fold(const QString& text) const { return (case_sensitive_ ? text : text.toLower()).toStdString(); }

    std::string_view operator()(const sql::Cell& cell, sql::FieldKind kind) {
        const std::string_view bytes = cell.bytes();
        switch (kind) {
        case sql::FieldKind::integer: return bytes;
        case sql::FieldKind::text:
        case sql::FieldKind::memo: return case_sensitive_ ? bytes : lower_case(bytes);
        default: return buffer_ = fold(cell.text());
        }
    }

private:
    std::string_view lower_case(std::string_view bytes) {
        buffer_.resize(bytes.size());
        char all_bits = 0;
        std::ranges::transform(bytes, buffer_.begin(), [&](char byte) {
            all_bits = static_cast<char>(all_bits | byte);
            return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
        });
        if ((all_bits & 0x80) != 0)
            buffer_ = fold(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
        return buffer_;
    }

    bool case_sensitive_;
    std::string buffer_;
};

/// `pieces` are the texts around the pattern's "%" signs.
bool matches(std::string_view text, const std::vector<std::string>& pieces) {
    if (pieces.size() == 1)
        return text == pieces.front();
    if (!text.starts_with(pieces.front()))
        return false;
    text.remove_prefix(pieces.front().size());
    for (const std::string& piece : std::span(pieces).subspan(1, pieces.size() - 2)) {
        const std::size_t position = text.find(piece);
        if (position == std::string_view::npos)
            return false;
        text.remove_prefix(position + piece.size());
    }
    return text.ends_with(pieces.back());
}

RowTest constant(bool result) {
    return [result](const sql::Record&) { return result; };
}

RowTest like_test(const Condition& condition, int index, const sql::Column& column, bool case_sensitive) {
    const bool wanted = condition.op == Operator::like;
    if ((column.is_numeric() || column.is_date()) &&
        std::ranges::any_of(condition.value, [](QChar c) { return c.isLetter(); }))
        return constant(!wanted);
    TextReader read(case_sensitive);
    std::vector<std::string> pieces;
    for (const QString& piece : condition.value.split('%'))
        pieces.push_back(read.fold(piece));
    return [=, kind = column.kind](const sql::Record& row) mutable {
        return matches(read(row.field(index), kind), pieces) == wanted;
    };
}

bool satisfies(Operator op, int order) {
    switch (op) {
    case Operator::not_equal: return order != 0;
    case Operator::less: return order < 0;
    case Operator::at_most: return order <= 0;
    case Operator::greater: return order > 0;
    case Operator::at_least: return order >= 0;
    default: return order == 0;
    }
}

RowTest comparison_test(const Condition& condition, int index, const sql::Column& column, bool case_sensitive) {
    const Operator op = condition.op;
    if (column.is_numeric()) {
        const std::optional<double> number = parse_number(condition.value);
        if (!number)
            return constant(false);
        return [=](const sql::Record& row) {
            const double value = row.field(index).number();
            return satisfies(op, value < *number ? -1 : value > *number ? 1 : 0);
        };
    }
    if (column.is_date()) {
        const std::optional<Date> date = Date::parse(condition.value);
        if (!date)
            return constant(false);
        return [=](const sql::Record& row) { return satisfies(op, row.field(index).date() - *date); };
    }
    TextReader read(case_sensitive);
    return [=, kind = column.kind, text = read.fold(condition.value)](const sql::Record& row) mutable {
        return satisfies(op, read(row.field(index), kind).compare(text));
    };
}

RowTest condition_test(const Condition& condition, int index, const sql::Column& column, bool case_sensitive) {
    if (condition.op == Operator::like || condition.op == Operator::not_like)
        return like_test(condition, index, column, case_sensitive);
    if (info(condition.op).takes_value)
        return comparison_test(condition, index, column, case_sensitive);
    return [index, wanted = condition.op == Operator::blank](const sql::Record& row) {
        return row.field(index).bytes().empty() == wanted;
    };
}

} // namespace

std::span<const OperatorInfo> operators() {
    return operator_table;
}

QString Filter::text() const {
    QStringList terms;
    for (const auto& [field, op, value] : conditions)
        terms << QString("(%1 %2%3)").arg(field, info(op).caption, info(op).takes_value ? ' ' + value : QString());
    return terms.join(junction == Junction::all ? " e " : " oppure ");
}

QString Filter::cell_text(const QString& field) const {
    for (const Condition& condition : conditions)
        if (condition.field == field && (condition.op == Operator::equal || condition.op == Operator::like))
            return condition.value;
    return {};
}

void Filter::set_cell_text(const QString& field, const QString& text) {
    std::erase_if(conditions, [&](const Condition& condition) { return condition.field == field; });
    if (!text.isEmpty())
        conditions.push_back({field, text.contains('%') ? Operator::like : Operator::equal, text});
}

RowTest compile(const Filter& filter, const sql::Dataset& dataset, bool case_sensitive) {
    std::vector<RowTest> tests;
    for (const Condition& condition : filter.conditions)
        if (const int index = dataset.find_column(condition.field); index >= 0)
            tests.push_back(condition_test(condition, index, dataset.columns()[index], case_sensitive));
    if (tests.empty())
        return {};
    return [tests = std::move(tests), any = filter.junction == Junction::any](const sql::Record& row) {
        const auto passes = [&](const RowTest& test) { return test(row); };
        return any ? std::ranges::any_of(tests, passes) : std::ranges::all_of(tests, passes);
    };
}

QJsonObject to_json(const Filter& filter) {
    QJsonArray conditions;
    for (const auto& [field, op, value] : filter.conditions)
        conditions << QJsonObject{{"field", field}, {"operator", info(op).symbol}, {"value", value}};
    return {{"match", filter.junction == Junction::all ? "all" : "any"}, {"conditions", conditions}};
}

Filter filter_from_json(const QJsonObject& json) {
    const auto invalid = [] { return Error("il filtro salvato non è leggibile"); };
    if (!json["conditions"].isArray())
        throw invalid();
    Filter filter{.junction = json["match"] == "any" ? Junction::any : Junction::all};
    for (const QJsonValue item : json["conditions"].toArray()) {
        const auto* known =
            std::ranges::find_if(operator_table, [&](const auto& op) { return item["operator"] == op.symbol; });
        if (known == operator_table.end())
            throw invalid();
        filter.conditions.push_back({item["field"].toString(), known->value, item["value"].toString()});
    }
    return filter;
}

void save_filter(const QString& path, const Filter& filter) {
    io::write_file(path, QJsonDocument(to_json(filter)).toJson());
}

Filter load_filter(const QString& path) {
    return filter_from_json(QJsonDocument::fromJson(io::read_file(path)).object());
}

} // namespace zt::grid
