#pragma once

#include "core/numeri.h"

#include <QString>

namespace zt {

/// The discounts of a printed row or component: the header's and the article's, each by its code, its description
/// and the percentage that it leaves.
struct sconti_riga {
    QString codice, descrizione;
    double percentuale_totale = 100;
    QString codice_articolo, descrizione_articolo;
    double percentuale_totale_articolo = 100;

    /// The percentage left by a discount, 100 without one.
    double fattore() const { return codice.isEmpty() ? 100 : percentuale_totale; }
    double fattore_articolo() const { return codice_articolo.isEmpty() ? 100 : percentuale_totale_articolo; }
    /// Of both together, as a negative percentage: -14.5 for 10 % and then 5 %.
    double percentuale() const { return -arrotonda_importo(100 - (fattore() * fattore_articolo() / 100)); }
    /// "10+5", or the one that there is.
    QString testo() const {
        if (codice.isEmpty())
            return descrizione_articolo;
        return codice_articolo.isEmpty() ? descrizione : descrizione.trimmed() + '+' + descrizione_articolo;
    }
};

} // namespace zt
