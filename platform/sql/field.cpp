// The fields of a dataset: finding them by name, reading and assigning them.

#include "platform/base/error.h"
#include "platform/sql/dataset.h"

#include <bit>
#include <charconv>

namespace zt::sql {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

size_t hash_ignoring_case(std::string_view name) {
    size_t hash = 0;
    for (const char c : name)
        hash = hash * 33 + (c | 0x20);
    return hash;
}

bool same_name(std::string_view lower_case, std::string_view name) {
    return lower_case == name || std::ranges::equal(lower_case, name, {}, {}, lower);
}

template <class T>
T parse(std::string_view bytes) {
    T value{};
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    return value;
}

} // namespace

const Column& Cell::column() const {
    return dataset_->columns_.at(column_);
}

bool Cell::is_null() const {
    return dataset_->is_buffered(row_) ? value().is_null() : !dataset_->stored_bytes(row_, column_).data();
}

Variant Cell::value() const {
    if (dataset_->is_buffered(row_))
        return dataset_->buffer_.at(column_);
    return column().decode(dataset_->stored_bytes(row_, column_));
}

// Reading a stored value as its own kind is what long loops do, so it goes without a Variant.

QString Cell::text() const {
    if (!column().is_text() || dataset_->is_buffered(row_))
        return value().text();
    const auto bytes = dataset_->stored_bytes(row_, column_);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

double Cell::number() const {
    if (!column().is_numeric() || dataset_->is_buffered(row_))
        return value().number();
    return parse<double>(dataset_->stored_bytes(row_, column_));
}

int Cell::integer() const {
    if (column().kind != FieldKind::integer || dataset_->is_buffered(row_))
        return value().integer();
    return parse<int>(dataset_->stored_bytes(row_, column_));
}

std::string_view Cell::bytes() const {
    return dataset_->stored_bytes(row_, column_);
}

Field& Field::operator=(const Variant& value) {
    // Only a dataset that is not const hands out a Field.
    const_cast<Dataset*>(dataset_)->assign(column_, value);
    return *this;
}

Variant Field::old_value() const {
    return column().decode(dataset_->stored_bytes(row_, column_));
}

Cell Record::operator[](const FieldName& name) const {
    return field(dataset_->column_index(name));
}

void Dataset::index_columns() {
    names_.assign(std::bit_ceil(columns_.size() * 4 + 1), {{}, -1});
    for (int column = 0; column < column_count(); ++column) {
        std::string name = columns_[column].name.toStdString();
        std::ranges::transform(name, name.begin(), lower);
        size_t slot = hash_ignoring_case(name) & (names_.size() - 1);
        while (names_[slot].second >= 0 && names_[slot].first != name)
            slot = (slot + 1) & (names_.size() - 1);
        if (names_[slot].second < 0)
            names_[slot] = {std::move(name), column};
    }
}

int Dataset::find_column(const FieldName& name) const {
    if (names_.empty())
        return -1;
    for (size_t slot = hash_ignoring_case(name.view());; ++slot) {
        const auto& [lower_case, column] = names_[slot & (names_.size() - 1)];
        if (column < 0 || same_name(lower_case, name.view()))
            return column;
    }
}

int Dataset::column_index(const FieldName& name) const {
    const int column = find_column(name);
    if (column < 0)
        throw Error("il campo " + QString::fromUtf8(name.view().data(), std::ssize(name.view())) +
                    (is_open() ? " non esiste" : " non è disponibile: l'archivio non è aperto"));
    return column;
}

std::string_view Dataset::stored_bytes(int row, int column) const {
    const int index = row == Record::current ? position_ : row;
    return index >= 0 && index < record_count() ? rows_[visible_[index]][column] : std::string_view();
}

Variant::List Dataset::stored_values() const {
    Variant::List values;
    values.reserve(columns_.size());
    for (int column = 0; column < column_count(); ++column)
        values.push_back(columns_[column].decode(stored_bytes(Record::current, column)));
    return values;
}

Variant::List Dataset::current_values() const {
    return editing() ? buffer_ : stored_values();
}

void Dataset::assign(int column, const Variant& value) {
    const Column& described = columns_.at(column);
    if (!editing())
        throw Error("il campo " + described.name + " non può essere assegnato: il record non è in modifica");
    buffer_[column] = described.convert(value);
    modified_ = true;
    field_changed(column);
    notify(Change::values);
}

} // namespace zt::sql
