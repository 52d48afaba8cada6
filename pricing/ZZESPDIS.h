#pragma once

#include "core/database.h"

namespace zt {

/// Explodes a bill of materials, as valid today, into the quantities and unit costs of its components.
class TESPLOSIONE_DISTINTA {
public:
    explicit TESPLOSIONE_DISTINTA(sql::Connection& arcdit);

    /// Replaces the result with the components of `quantita` units of the article: its own with `monolivello`, else
    /// those, at any depth, that have no bill themselves. Each quantity is rounded to its unit's decimals.
    /// Going through all levels raises, naming the article and leaving the result empty, when a bill contains itself.
    void esplosione(const QString& art_codice, double quantita, bool monolivello);

    /// `art_codice`, `quantita` and `costo_unitario`: one row per component, by code, standing on the first.
    sql::Dataset& tabella_esplosione() { return tabella; }

private:
    sql::Connection& arcdit;
    sql::MemoryTable tabella;
};

} // namespace zt
