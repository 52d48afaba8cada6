#pragma once

#include "forms/GGSTAMPA.h"

namespace zt {

/// Prints the components of a production order: what each needs, what was moved to production, what is missing and
/// the stock of the company's main warehouse, with the open supplier orders of each component. The caller passes
/// the order in `progressivo` or, when that is 0, as the passed value.
class TSTAMOVORDP : public TSTAMPA {
public:
    int progressivo = 0;

private:
    /// The open supplier-order rows of the order's components, for the sub-report.
    TMyQuery_zt ordini_fornitori{ARC.arcdit};
    ui::Label& v_titolo = add<ui::Label>("v_titolo", {.bold = true});

    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
    void stampa() override;
    void ppReportBeforePrint() override;
};

} // namespace zt
