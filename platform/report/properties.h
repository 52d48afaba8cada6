#pragma once

#include "platform/report/component.h"

#include <QJsonValue>
#include <QStringList>

#include <span>

/// The properties of components as one table, from which template files are read and written and the designer's
/// property sheet is made.
namespace zt::report {

enum class PropertyType { flag, number, text, color, choice };

struct Property {
    const char* key;     ///< in template files
    const char* caption; ///< in the designer
    unsigned kinds;      ///< a bit for each Kind that has it
    PropertyType type;
    QStringList choices;
    std::function<QJsonValue(const Component&)> get;
    /// False, and nothing changes, when the value does not suit the property.
    std::function<bool(Component&, const QJsonValue&)> set;

    bool applies_to(Kind kind) const;
};

std::span<const Property> properties();

/// Null when no property has that key.
const Property* find_property(const QString& key);

/// The kinds' names in template files, in the order of the enumeration.
const QStringList& kind_keys();

/// A kind's name in the designer.
QString kind_caption(Kind kind);

} // namespace zt::report
