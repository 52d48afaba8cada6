#include "core/data_digitata.h"

#include <QRegularExpression>

namespace zt {

std::optional<Date> leggi_data_digitata(const QString& testo) {
    static const QRegularExpression abbreviata(R"(^(\d\d)/?(\d\d)/?(\d\d|\d{4})$)");
    const auto parti = abbreviata.match(testo.trimmed());
    if (!parti.hasMatch())
        return Date::parse(testo);
    const QString anno = parti.capturedLength(3) == 2 ? "20" + parti.captured(3) : parti.captured(3);
    return Date::parse(QString(parti.captured(1) + '/' + parti.captured(2) + '/' + anno));
}

} // namespace zt
