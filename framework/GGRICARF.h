#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// The choice among the articles that one supplier's code stands for.
class TRICARF : public TSCELTA {
public:
    /// The matches: `frn_codice`, `frn_descrizione1`, `codice_articolo_fornitore`, `art_codice`, `art_descrizione1`.
    explicit TRICARF(sql::Dataset& query) : query(query) {}

    /// The choice; empty when there is none.
    QString frn_codice, codice_articolo_fornitore, art_codice;

private:
    void FormShow() override;
    void v_confermaClick() override;

    sql::Dataset& query;
};

} // namespace zt
