#pragma once

#include "production/stampe_ordine.h"

namespace zt {

/// Prints the work cycle of a production order: its phases in the text order of their sequence, each with its
/// machine, its planned and actual time, its produced pieces, its state and cost, its days, its subcontractor and its
/// notes. A user whose amounts are hidden gets the print without costs.
class TSTAORDPC : public TSTAMPA_ORDINE {
public:
    QString si_apre_da() const override {
        return "dal ciclo di lavorazione di un ordine (GESORDP, \"ciclo lavorazione\"), con la stampa [Ctrl+F1]";
    }

private:
    QString oggetto_stampa() const override { return "ciclo di lavorazione"; }
    void stampa() override;
    void ppReportBeforePrint() override;
};

} // namespace zt
