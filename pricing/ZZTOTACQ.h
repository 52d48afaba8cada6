#pragma once

#include "pricing/servizi_totali.h"

namespace zt {

/// The totals of purchase documents. One object serves any number of documents of any kind. See docs/totals.md.
class TTOTACQ {
public:
    explicit TTOTACQ(scrittore_analitica scrivi_analitica);

    /// Recomputes and stores the VAT lines and the header totals of a document whose rows are stored: discounts, the
    /// first four charges, VAT and split payment. It also keeps the analytic entries of the footer. `connessione` may
    /// be another company's, whose settings then apply. `tipo_documento` is that of the document's type.
    ///
    /// Lines and header are stored together or not at all, within the caller's transaction if there is one; read the
    /// header again afterwards. Whatever `interattivo` says, it may warn of an exceeded declaration of intent.
    /// Errors raise.
    void movacq_testata(TMyConnection_zt& connessione, const QString& tipo_documento, int progressivo,
                        bool interattivo = true);

private:
    scrittore_analitica scrivi_analitica;
};

} // namespace zt
