#pragma once

#include "core/database.h"

#include <array>

namespace zt {

/// Fills in, on a sales header being written, the ledger accounts and VAT codes of its footer charges and discounts,
/// the withholding account and the gift VAT code. Each charge stands for an article of the company settings, whose
/// accounting category meets the customer's in `cpv` (with the override of `cpvtdo` for the document type).
/// The charge articles are read once, at creation: later changes of the settings are not seen.
class tspesco {
public:
    /// `arc_dit` is the company's settings row; the professional fund and the withholding come from `ARC.dit`.
    tspesco(TMyConnection_zt& arcdit, const sql::Dataset& arc_dit);

    /// The header, in edit or insert, that `assegna` fills.
    sql::Dataset* p_tabella = nullptr;

    /// Writes the header's fields; does not post.
    void assegna();

    /// The customer accounting category that the last `assegna` used.
    const QString& tcc_codice() const { return tcc_codice_; }

private:
    struct spesa {
        /// The header's account field, and its VAT field when the charge has one.
        const char* gen_codice;
        const char* tiv_codice;
        QString tca_codice, tiv_codice_vendite;
    };

    TMyConnection_zt& arcdit;
    std::array<spesa, 7> spese;
    QString tiv_codice_omaggi, gen_codice_ritenuta_acconto, tco_codice_ritenuta_acconto;
    QString tcc_codice_;
    TMyQuery_zt conto{arcdit}, categoria_cliente{arcdit}, nazione{arcdit};
};

} // namespace zt
