#pragma once

#include "core/database.h"

namespace zt {

/// Declarations of intent (`lti`), which let a customer or supplier trade without VAT up to a yearly amount.
/// Both operations work in the company that the header was read from.
class TDICINT {
public:
    /// "C" for customers, "F" for suppliers.
    explicit TDICINT(const QString& cliente_fornitore) : cfg_tipo(cliente_fornitore) {}

    /// Sets `tiv_codice` and `lti_progressivo` of a header whose party, kind, date, deferred type and (for customers)
    /// address are set: from the delivery address, else from the party's dated exemption, else from a declaration of
    /// the document's year, which is `lti_progressivo` or, for 0, the first one not used up. Without any of them, and
    /// for a delivery note that will not be invoiced, both are cleared. It puts the header in edit and never posts.
    /// A named declaration that cannot be used is announced, and left on the header only if the user wants it.
    void assegna_tiv_codice(int lti_progressivo, TMyQuery_zt& tabella) const;

    /// Warns when the declaration named by a stored header is missing, or exceeded with or without the pending
    /// orders. Quotes are not checked.
    void capienza_tiv_codice(const TMyQuery_zt& tabella) const;

private:
    QString cfg_tipo;
};

} // namespace zt
