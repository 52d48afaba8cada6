#pragma once

#include "platform/base/date.h"

#include <QString>

namespace zt {

/// The purchase price lists of an article (`TVISLSA`), as the forms that open it by its code "VISLSA" see it.
class finestra_listini_acquisto {
public:
    QString art_codice;
    Date data_validita;
    /// The user may choose a price, or change one.
    bool modificabile = false;

    /// Whether the user chose a price, with the list's discount code.
    bool modificato = false;
    double prezzo = 0;
    QString tsm_codice_art;

protected:
    ~finestra_listini_acquisto() = default;
};

} // namespace zt
