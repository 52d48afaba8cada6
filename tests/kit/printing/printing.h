#pragma once

#include <QString>

#include <iosfwd>

// Make failed expectations readable. Every test program has these through its precompiled header.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
std::ostream& operator<<(std::ostream& out, const QString& text);

namespace zt {
class Date;
class DateTime;
class Variant;
void PrintTo(const Variant& value, std::ostream* out);
void PrintTo(Date date, std::ostream* out);
void PrintTo(DateTime moment, std::ostream* out);
} // namespace zt
