#pragma once

#include <QString>

namespace zt {

/// What a view from which a document row takes a price hands back to it.
struct prezzo_scelto {
    /// The user may hand a row's price back.
    bool modificabile = false;
    /// A row was handed back; `prezzo` and the codes are then the row's.
    bool modificato = false;
    double prezzo = 0;
    QString tsm_codice_art;

protected:
    ~prezzo_scelto() = default;
};

} // namespace zt
