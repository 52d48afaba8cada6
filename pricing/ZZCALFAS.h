#pragma once

#include "pricing/ZZFLSFAS.h"

namespace zt {

/// The cost of a work phase in the current company.
class TCALFAS {
public:
    /// For the whole quantity, to 6 decimals: at the subcontractor's price when there is one, else at the hourly cost
    /// of the machine or the unit cost of the phase.
    double calcola_costo(const lavorazione_fase& lavorazione) const;

private:
    TFLSFAS flsfas;
};

} // namespace zt
