#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// The choice among the lots of a delivery note that are coming back.
class TVISLTMDDT : public TSCELTA {
public:
    /// `query` is open, with the fields `lotto`, `descrizione`, `data_scadenza` and `esistenza_lotto`.
    explicit TVISLTMDDT(sql::Dataset& query) : query(query) {}

    /// Empty when none was chosen.
    QString lot_codice() const;

private:
    sql::Dataset& query;

    void FormCreate() override;
};

} // namespace zt
