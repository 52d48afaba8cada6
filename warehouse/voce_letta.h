#pragma once

#include "platform/base/variant.h"

namespace zt {

/// One entry that the code reader hands back.
struct voce_letta {
    /// The article's code when one was found, else the code as read: check that it names an article.
    QString art_codice;
    /// The code as read, when the company's placeholder article stands for it.
    QString codice_originale;
    /// As read, with a decimal comma; they need not be numbers.
    QString quantita, prezzo;
    QString codice_lotto;
    Date data_scadenza;
    /// The key, row and kind of the document row to fulfil, as read.
    QString progressivo_evasione, riga_evasione, tipo_evasione;
    QString descrizione1, descrizione2;
    QString ubicazione;

    /// 0 when the text is no number.
    double quantita_numerica() const;
    double prezzo_numerico() const;
};

} // namespace zt
