#pragma once

#include <QString>

namespace zt {

/// What the fulfilment detail is told by the result grid before it shows: where the row comes from and what to show.
class finestra_evasione {
public:
    QString modulo, origine;
    QString cfg_codice, cfg_descrizione, art_codice, art_descrizione;
    int progressivo = 0, riga = 0;
    QString differite;

protected:
    ~finestra_evasione() = default;
};

} // namespace zt
