#pragma once

#include "platform/sql/dataset.h"
#include "platform/ui/fields.h"

namespace zt {

/// The values of a caller's record that a dialog edits, taken as it opens, so that Esc can give back those alone and
/// leave whatever the caller had typed before as it was.
class ripristino_campi {
public:
    /// Remembers the columns of the current record that the fields are bound to, and whether it was already being
    /// edited.
    void memorizza(sql::Dataset& tabella, const std::vector<ui::Field*>& campi);
    /// Puts back the remembered values. A record that was not being edited has no other change: it is cancelled.
    void ripristina();

private:
    sql::Dataset* dataset = nullptr;
    bool in_modifica = false;
    std::vector<std::pair<QString, Variant>> valori;
};

} // namespace zt
