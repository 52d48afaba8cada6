#pragma once

#include "platform/ui/form.h"

/// Reaching, by its code, a form that a higher layer builds.
namespace zt {

/// The form registered as "T" + `codice_programma`, created and ready to show. Null when it refused the user, and
/// when it is not part of this installation, which the user is told.
ui::FormPtr<> crea_form_programma(const QString& codice_programma);

/// Such a form together with the interface through which the caller talks to it.
template <class Interfaccia>
struct finestra {
    ui::FormPtr<> form;

    explicit operator bool() const { return form != nullptr; }
    Interfaccia& operator*() const { return dynamic_cast<Interfaccia&>(*form); }
    Interfaccia* operator->() const { return &**this; }
};

template <class Interfaccia>
finestra<Interfaccia> crea_finestra(const QString& codice_programma) {
    return {crea_form_programma(codice_programma)};
}

} // namespace zt
