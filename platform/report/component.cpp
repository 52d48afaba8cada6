#include "platform/report/component.h"

#include "platform/report/pictures.h"

namespace zt::report {

namespace {

QString broken_reference(const std::vector<Component>& siblings) {
    QStringList earlier_names;
    QStringList group_fields;
    for (const Component& component : siblings) {
        if (!component.below.isEmpty() && !earlier_names.contains(component.below, Qt::CaseInsensitive))
            return "below: nessun componente precedente si chiama " + component.below;
        if (QString inner = broken_reference(component.children); !inner.isEmpty())
            return inner;
        if (component.kind == Kind::group_header)
            group_fields << component.field;
        earlier_names << component.name;
    }
    for (const Component& band : siblings)
        if (band.kind == Kind::group_footer && !group_fields.contains(band.field, Qt::CaseInsensitive))
            return QString("group_footer: nessun group_header ha il campo \"%1\"").arg(band.field);
    return {};
}

} // namespace

void Component::set_box(const QRectF& box) {
    left = box.left();
    top = box.top();
    width = box.width();
    height = box.height();
}

bool Component::load_picture(const QString& path) {
    const QImage loaded = read_picture(path);
    if (loaded.isNull())
        return false;
    picture = loaded;
    return true;
}

QRectF Design::printable_area() const {
    return QRectF({}, paper).adjusted(margins.left, margins.top, -margins.right, -margins.bottom);
}

QString Design::problem() const {
    return printable_area().isEmpty() ? "i margini non lasciano spazio sulla pagina" : broken_reference(bands);
}

Component* find_component(std::vector<Component>& components, const QString& name) {
    if (name.isEmpty())
        return nullptr;
    for (Component& component : components) {
        if (component.name.size() == name.size() && component.name.compare(name, Qt::CaseInsensitive) == 0)
            return &component;
        if (Component* inner = find_component(component.children, name))
            return inner;
    }
    return nullptr;
}

void for_each_component(std::vector<Component>& components, const std::function<void(Component&)>& visit) {
    for (Component& component : components) {
        visit(component);
        for_each_component(component.children, visit);
    }
}

} // namespace zt::report
