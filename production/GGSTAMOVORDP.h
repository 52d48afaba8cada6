#pragma once

#include "production/stampe_ordine.h"

namespace zt {

/// Prints the components of a production order: what each needs, what was moved to production, what is missing and
/// the stock of the company's main warehouse, with the open supplier orders of each component.
class TSTAMOVORDP : public TSTAMPA_ORDINE {
public:
    QString si_apre_da() const override { return "da MOVORDP, con \"stampa\""; }

private:
    /// The open supplier-order rows of the order's components, for the sub-report.
    TMyQuery_zt ordini_fornitori{ARC.arcdit};

    QString oggetto_stampa() const override { return "materia prima disposta per"; }
    void FormCreate() override;
    void stampa() override;
    void ppReportBeforePrint() override;
};

} // namespace zt
