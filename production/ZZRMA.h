#pragma once

#include "platform/base/date.h"

#include <QString>

namespace zt {

/// Returned goods: a header in `rmt` for one article that a customer returned, and in `rmr` the steps of its way back,
/// each linked to the document row that carried it. The database derives the header's `situazione` from the steps.
/// A document form keeps one, sets the values an operation needs and calls it. Database errors reach the caller.
class trma {
public:
    Date data_registrazione, data_documento;
    QString cli_codice, art_codice, lot_codice, serie_documento;
    /// "cliente", "fornitore" or "interno".
    QString intestatario;
    /// The step's kind, "ddt da cliente" ... "produzione"; `documento_origine` carries the same text.
    QString tipo_documento;
    /// The customer or supplier of the step; empty for an internal one.
    QString cfg_codice;
    QString documento_origine;
    /// "acquisti" or "vendite", for cancella_rmr().
    QString modulo;
    double numero_documento = 0;
    int doc_progressivo_origine = 0, doc_riga_origine = 0;
    /// The return.
    int progressivo = 0;

    /// Opens a return from a customer's return delivery note row, with that row as its first step; warns of a
    /// delivery note of the article to the customer still to be invoiced, and shows it; then shows the return.
    void crea_rmt();
    /// Adds a step to `progressivo`, when it exists; a "ddt a cliente" with a lot records it as the replacement lot.
    /// Then shows the return on that step.
    void crea_rmr();
    /// Removes the return opened by the origin row, unless it has further steps: then it is shown instead.
    void cancella_rmt();
    /// Removes the step written for the origin row, found by `modulo` and `tipo_documento`.
    void cancella_rmr();
};

/// The step kind that a document of `modulo` and `tipo_documento` records, or empty when it records none.
QString tipo_passo_rma(const QString& modulo, const QString& tipo_documento);

} // namespace zt
