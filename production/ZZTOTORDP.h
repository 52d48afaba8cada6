#pragma once

#include "core/database.h"

namespace zt {

/// What a production order costs, as its form shows it.
struct totale_ordine {
    /// Materials and processing.
    double costo_totale = 0;
    double costo_lavorazione = 0;
};

/// A fulfilled order at the amounts with which its finished article was loaded; any other, or one loaded at no
/// amount, as its rows and phases cost today. Each to the company's amount decimals.
totale_ordine totale_ordine_produzione(sql::Connection& arcdit, int progressivo);

} // namespace zt
