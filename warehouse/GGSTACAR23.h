#pragma once

#include "forms/GGSTAMPA.h"

namespace zt {

/// Prints a consignment load, a movement whose holder is the supplier who left the goods, as a document addressed to
/// that supplier: its rows, the breakdown by VAT rate and the totals. The rows' amounts include VAT. A row whose
/// article has no sales VAT code counts at 0 %; a movement without holder is refused.
class TSTACAR23 : public TSTAMPA {
public:
    /// The movement; when 0 the form takes `codice`.
    int progressivo_passato = 0;

private:
    ui::Label& v_titolo = add<ui::Label>("v_titolo", {.caption = "Stampa documento di carico", .bold = true});

    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
    void stampa() override;
    void ppReport_documentiBeforePrint() override;
};

} // namespace zt
