#pragma once

#include "platform/base/date.h"
#include "pricing/prezzo_scelto.h"

namespace zt {

/// The purchase price lists of an article (`TVISLSA`), as the forms that open it by its code "VISLSA" see it: a price
/// chosen there comes back with the list's discount code.
class finestra_listini_acquisto : public virtual prezzo_scelto {
public:
    QString art_codice;
    /// The rows valid on that day are listed.
    Date data_validita;
    /// Only the suppliers' own lists.
    bool solo_fls = false;
    /// The supplier whose rows stand out; when empty, the article's usual supplier.
    QString frn_codice_passato;

protected:
    ~finestra_listini_acquisto() = default;
};

} // namespace zt
