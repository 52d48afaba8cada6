#include "platform/report/template_file.h"

#include "platform/io/files.h"
#include "platform/report/properties.h"

#include <QJsonArray>
#include <QJsonDocument>

// Qt's own writer sorts the keys and spreads every list over many lines, which nobody could read.
namespace zt::report {

namespace {

QString member(const QString& key, const QJsonValue& value) {
    const QString list = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    const QString text = list.mid(1, list.size() - 2);
    return QString("\"%1\": %2").arg(key, value.isArray() ? QString(text).replace(",", ", ") : text);
}

/// The properties in which a component differs from `defaults`.
QStringList members(const Component& component, const Component& defaults) {
    static const QStringList in_box = {"left", "top", "width", "height"};
    QStringList list;
    for (const Property& property : properties()) {
        const bool boxed = !is_band(component.kind) && in_box.contains(property.key);
        if (property.applies_to(component.kind) && !boxed && property.get(component) != property.get(defaults))
            list << member(property.key, property.get(component));
    }
    return list;
}

QString component_list(const std::vector<Component>& components, const Font& font, const QString& indent) {
    QStringList lines;
    for (const Component& component : components) {
        QStringList list = {member("kind", kind_keys()[static_cast<int>(component.kind)])};
        list << members(component, {.font = font});
        if (!is_band(component.kind))
            list << member("box", QJsonArray{component.left, component.top, component.width, component.height});
        if (!component.children.empty())
            list << "\"components\": " + component_list(component.children, font, indent + "  ");
        lines << indent + "  {" + list.join(", ") + "}";
    }
    return "[\n" + lines.join(",\n") + "\n" + indent + "]";
}

} // namespace

void write_template(const QString& path, const Design& design) {
    const Margins& margins = design.margins;
    const QStringList list = {
        member("paper", QJsonArray{design.paper.width(), design.paper.height()}),
        member("margins", QJsonArray{margins.left, margins.top, margins.right, margins.bottom}),
        "\"font\": {" + members({.font = design.font}, {}).join(", ") + "}",
        "\"bands\": " + component_list(design.bands, design.font, "  "),
    };
    io::write_text(path, "{\n  " + list.join(",\n  ") + "\n}\n", io::Encoding::utf8);
}

} // namespace zt::report
