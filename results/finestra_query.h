#pragma once

#include "core/database.h"

namespace zt {

/// What the pivot view and the query print are handed by the result grid: the rows to read. The program code arrives
/// in `codice`.
class finestra_query {
public:
    TMyQuery_zt* query_staquery = nullptr;

protected:
    ~finestra_query() = default;
};

/// The statement with its outermost order clause, found in any case, replaced by one over these fields, each a quoted
/// name followed by " desc" where descending; unchanged for no fields.
QString ordina_stampa(const QString& testo_sql, const std::vector<std::pair<QString, bool>>& campi_discendenti);

} // namespace zt
