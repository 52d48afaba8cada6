#pragma once

#include <QByteArray>
#include <QString>

#include <QtEndian>

namespace zt::io::workbook {

/// The bytes of some numbers in a row, each little-endian and as wide as `Number`.
template <typename Number>
QByteArray pack(std::initializer_list<Number> numbers) {
    QByteArray bytes(static_cast<qsizetype>(numbers.size() * sizeof(Number)), Qt::Uninitialized);
    qToLittleEndian<Number>(numbers.begin(), static_cast<qsizetype>(numbers.size()), bytes.data());
    return bytes;
}

QByteArray pack_utf16(QStringView text);

/// A compound file, the container of an xls workbook, that holds one stream.
QByteArray compound_file(const QString& stream_name, QByteArray stream);

} // namespace zt::io::workbook
