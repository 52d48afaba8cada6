#include "platform/ui/registry.h"

#include <map>

namespace zt::ui {
namespace {

struct Registration {
    QString class_name;
    FormFactory factory;
};

/// By upper-case name.
std::map<QString, Registration>& registrations() {
    static std::map<QString, Registration> all;
    return all;
}

} // namespace

bool register_form(const char* class_name, FormFactory factory) {
    const QString name = QString::fromUtf8(class_name);
    // Two classes of one name, such as a test's stand-in linked beside the real form, would leave the choice to the
    // order of static initialisation.
    if (const auto found = registrations().find(name.toUpper());
        found != registrations().end() && found->second.factory != factory)
        qFatal("two forms are registered as %s", class_name);
    registrations()[name.toUpper()] = {name, factory};
    return true;
}

bool is_form_registered(const QString& class_name) {
    return registrations().contains(class_name.toUpper());
}

QStringList registered_forms() {
    QStringList names;
    for (const auto& [key, registration] : registrations())
        names << registration.class_name;
    return names;
}

FormPtr<> create_form(const QString& class_name) {
    const auto found = registrations().find(class_name.toUpper());
    if (found == registrations().end())
        return nullptr;
    std::unique_ptr<Form> form = found->second.factory();
    finish_creation(form, found->second.class_name);
    return FormPtr<>(form.release());
}

} // namespace zt::ui
