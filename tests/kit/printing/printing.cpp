#include "platform/base/variant.h"

#include <iomanip>

void PrintTo(const QString& text, std::ostream* out) {
    *out << std::quoted(text.toStdString());
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}

std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

namespace zt {

void PrintTo(const Variant& value, std::ostream* out) {
    if (value.is_null())
        *out << "null";
    else
        PrintTo(value.text(), out);
}

void PrintTo(Date date, std::ostream* out) {
    *out << date.iso();
}

void PrintTo(DateTime moment, std::ostream* out) {
    *out << moment.iso();
}

} // namespace zt
