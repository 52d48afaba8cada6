#pragma once

#include "platform/ui/form.h"

#include <QStringList>

namespace zt::ui {

using FormFactory = std::unique_ptr<Form> (*)();

/// Makes a form class reachable by name, in any case. Always true, so that it can initialise a static. A second class
/// of the same name ends the program at once, before main().
bool register_form(const char* class_name, FormFactory factory);
bool is_form_registered(const QString& class_name);
/// In alphabetical order.
QStringList registered_forms();

/// create() by name; null when no such class is registered.
FormPtr<> create_form(const QString& class_name);

/// The same, as a base class that the caller knows; null too when the form is not one.
template <class T>
FormPtr<T> create_form_as(const QString& class_name) {
    FormPtr<> form = create_form(class_name);
    return FormPtr<T>(dynamic_cast<T*>(form.get()) ? static_cast<T*>(form.release()) : nullptr);
}

} // namespace zt::ui

/// In the form's .cpp, inside its namespace: `ZT_REGISTER_FORM(TGESMOV);`
#define ZT_REGISTER_FORM(Class)                                                                                        \
    [[maybe_unused]] static const bool registered_##Class =                                                            \
        ::zt::ui::register_form(#Class, []() -> std::unique_ptr<::zt::ui::Form> { return std::make_unique<Class>(); })
