#pragma once

#include "forms/GGSTAMPA.h"

namespace zt {

/// Prints the work cycle of a production order: its phases in the text order of their sequence, each with its
/// machine, its planned and actual time, its produced pieces, its state and cost, its days, its subcontractor and its
/// notes. The caller passes the order in `progressivo` or, when that is 0, as the passed value. A user whose amounts
/// are hidden gets the print without costs.
class TSTAORDPC : public TSTAMPA {
public:
    int progressivo = 0;

private:
    ui::Label& v_titolo = add<ui::Label>("v_titolo", {.bold = true});

    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
    void stampa() override;
    void ppReportBeforePrint() override;
};

} // namespace zt
