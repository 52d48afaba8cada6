#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// Moves the links of the supplier-order rows bought for order `progressivo` (`ovr_tipo` "produzione") to the
/// component rows of the same article, and clears those that find none. False, changing no row number, when an
/// article of a linked row stands on more than one component row; the clearing of the links already at row 0 runs
/// in any case. Each of the two statements stands on its own.
bool riallinea_ordini_acquisto(sql::Connection& arcdit, int progressivo);

/// DIFFORDP: after the rows of a production order have been reloaded from the hand-held terminal, realigns the
/// supplier-order rows bought for its components and lists those that still differ from the components, in article
/// or quantity, so that the user can open and correct each. It closes at once when none is left. The import shows it
/// with the order in `progressivo`; opened by code, the order is the passed value.
class TDIFFORDP : public TFORMBASE {
public:
    int progressivo = 0;

private:
    trzdbgrid_zt& v_griglia = add<trzdbgrid_zt>(
        "v_griglia",
        {.hint = "digita caratteri per ricerca nella colonna di ordinamento attiva [INVIO=assegna riferimenti ed esci]",
         .dataset = &query,
         .rows = 14,
         .on_double_click = [this] { apri_ordine(); }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    /// Lists the supplier-order rows that still differ; false when there is none.
    bool elenca_differenze();
    void apri_ordine();
};

} // namespace zt
