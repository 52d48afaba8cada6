#include "platform/report/component.h"

#include "platform/report/pictures.h"

namespace zt::report {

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
