#pragma once

#include "platform/base/date.h"

namespace zt {

/// A quantity of one work phase.
struct lavorazione_fase {
    /// The subcontractor; empty for work done in house.
    QString frn_codice;
    QString art_codice;
    /// Prices are listed under it when the company's `utilizza_listino_finito` is "si".
    QString art_codice_finito;
    QString fas_codice;
    /// For the in-house cost; empty for the phase's own machine.
    QString mac_codice;
    Date data;
    double quantita = 0;
};

/// What a subcontractor of the current company charges for a phase.
class TFLSFAS {
public:
    /// Per unit: the price of the quantity's band, else of the phase, else of the article; 0 when there is none.
    /// The supplier's prices for any article apply when there is none for this one.
    double assegna_prezzo(const lavorazione_fase& lavorazione) const;
};

} // namespace zt
