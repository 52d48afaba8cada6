#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// The choice among the articles that share a barcode. Once `confermato`, the query stands on the chosen one.
class TRICBAR : public TSCELTA {
public:
    /// The matches, with `art_codice` and `descrizione`.
    explicit TRICBAR(sql::Dataset& query) : query(query) {}

private:
    void FormShow() override {
        TSCELTA::FormShow();
        imposta_scelta("Assegnazione codice articolo ", query,
                       {{.field = "art_codice", .title = "codice"}, {.field = "descrizione"}});
        imposta_larghezze({185, 600});
    }

    sql::Dataset& query;
};

} // namespace zt
