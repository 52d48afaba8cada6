#pragma once

#include "pricing/listini_acquisto.h"
#include "pricing/vista_prezzi.h"

namespace zt {

/// The purchase lists and the suppliers' own lists of an article that are valid on a day, with their gross and net
/// prices; the supplier to highlight stands out in lime. Enter or a double click hands a gross price back with its
/// discount code. It closes at once for a user whose purchase amounts are hidden.
class TVISLSA : public vista_prezzi, public finestra_listini_acquisto {
public:
    TVISLSA();

    void carica_listini();

protected:
    /// The supplier whose rows stand out, and its own purchase list (empty without supplier).
    QString frn_codice, tla_codice;

    void FormCreate() override;
    void FormShow() override;
    void prendi_prezzo() override;

private:
    void colora_fornitore(ui::GridCell& cella) const;
};

} // namespace zt
