#pragma once

#include "core/database.h"

#include <optional>

namespace zt {

/// What decides the VAT code of a sales row.
struct dati_iva_vendite {
    /// The article's sales code and its code for retail sales.
    QString tiv_codice_vendite, tiv_codice_vendite_dettaglio;
    /// "si" for a retail customer.
    QString vendite_dettaglio = "no";
    /// The header's exemption code, and its kind.
    QString tiv_codice_testata, tipo_documento;

    /// The code that `arttiv` gives the article for the customer's VAT category, if it has a row.
    struct codice_categoria {
        QString tiv_codice;
        bool prioritario = false;
    };
    std::optional<codice_categoria> arttiv;
};

/// A priority code of the article's category wins; else the header's exemption code; else, but not on a delivery
/// note to a supplier, the category's code (after the article's retail code, for a retail customer); else the
/// article's sales code.
QString scegli_iva_vendite(const dati_iva_vendite& dati);

/// The VAT code of a row of that article for that customer in that document, each dataset on its row. Reads `arttiv`
/// of the current company.
QString assegna_iva_vendite(const TMyQuery_zt& art, const TMyQuery_zt& cli, const TMyQuery_zt& testata);

} // namespace zt
