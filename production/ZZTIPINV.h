#pragma once

#include "core/database.h"

namespace zt {

/// Which valuation type applies to an article for a purpose, from the company's settings, the article's inventory
/// type and the article itself.
class TTIPINV {
public:
    explicit TTIPINV(sql::Connection& arcdit) : arcdit(arcdit) {}

    /// For `tipo` "fiscale" and "gestionale" the most specific of the company's, the inventory type's and the
    /// article's own that is not blank; for "produzione" the company's production cost, whatever the article. Any
    /// other `tipo` warns and gives "".
    QString tipo_inventario(const QString& tipo, const QString& art_codice);

private:
    sql::Connection& arcdit;
};

} // namespace zt
