#pragma once

#include "pricing/servizi_totali.h"

namespace zt {

/// The totals of sales documents. One object serves any number of documents of any kind. See docs/totals.md.
class TTOTVEN {
public:
    TTOTVEN(scrittore_riga crea_riga, scrittore_analitica scrivi_analitica);

    /// Recomputes and stores the VAT lines and the header totals of a document whose rows are stored: discounts,
    /// professional fund and withholding, charges, VAT and split payment. It also splits significant goods for the
    /// reduced rate and keeps the analytic entries of the footer. `tipo_documento` is that of the document's type.
    ///
    /// Lines and header are stored together or not at all, within the caller's transaction if there is one; read the
    /// header again afterwards. Whatever `interattivo` says, it may ask about the customer's own payment terms and
    /// warn of an exceeded declaration of intent or a total below the type's minimum. Errors raise.
    void movven_testata(TMyConnection_zt& connessione, const QString& tipo_documento, int progressivo,
                        bool interattivo = true);

private:
    scrittore_riga crea_riga;
    scrittore_analitica scrivi_analitica;
};

} // namespace zt
