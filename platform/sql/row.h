#pragma once

#include "platform/base/variant.h"

#include <memory>
#include <span>
#include <string_view>

namespace zt::sql {

enum class FieldKind { text, memo, integer, number, date, date_time, time, blob };

struct Column {
    QString name;
    FieldKind kind = FieldKind::text;
    /// For `text`, the width in characters; 0 sets no limit.
    int size = 0;
    /// The scale of a decimal column, else 0.
    int decimals = 0;
    /// Where a selected column comes from; empty for an expression.
    QString table;
    QString table_alias;
    QString origin_name;

    bool is_text() const { return kind == FieldKind::text || kind == FieldKind::memo; }
    bool is_numeric() const { return kind == FieldKind::integer || kind == FieldKind::number; }
    bool is_date() const { return kind == FieldKind::date || kind == FieldKind::date_time; }

    /// The value as this column holds it: converted, and cut to size. The empty date, and "" in a column that is
    /// not text, become null. Raises when a text is not the number or date that the column needs.
    Variant convert(const Variant& value) const;
    /// From and to the server's notation.
    Variant decode(std::string_view bytes) const;
    QByteArray encode(const Variant& value) const;
};

/// The values of one row in the server's notation, in a single allocation. A null view stands for NULL.
class PackedRow {
public:
    PackedRow() = default;
    explicit PackedRow(std::span<const std::string_view> values);
    PackedRow(const std::vector<Column>& columns, const Variant::List& values);

    std::string_view operator[](int column) const;

private:
    std::unique_ptr<quint32[]> words_;
};

/// What a statement returned.
struct Result {
    std::vector<Column> columns;
    std::vector<PackedRow> rows;
};

} // namespace zt::sql
