#pragma once

#include "core/chiamanti.h"
#include "framework/GGFORMBASE.h"

namespace zt {

/// The transfers of a production order's components in the current fiscal year, to take back one or all of them
/// with their linked loads. Each reversal runs in one transaction; the form closes once nothing is left. The caller
/// passes the order in `progressivo` or, when that is 0, as the passed value.
class TSTOMOVORDP : public TFORMBASE, public solo_da_chiamante {
public:
    TSTOMOVORDP();

    QString si_apre_da() const override { return "da GESORDP, con \"storno movimenti\" su un ordine"; }

    int progressivo = 0;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    trzdbgrid_zt& v_griglia;
    ui::Button& v_storna_riga = add<ui::Button>("v_storna_riga", {.caption = "storna riga",
                                                                  .hint = "storna movimento selezionato",
                                                                  .icon = "arrow-counterclockwise",
                                                                  .primary = true,
                                                                  .on_click = [this] { v_storna_rigaClick(); }});
    ui::Button& v_storna_tutto = add<ui::Button>("v_storna_tutto", {.caption = "storna tutto",
                                                                    .hint = "storna tutti i movimenti",
                                                                    .icon = "arrow-repeat",
                                                                    .on_click = [this] { v_storna_tuttoClick(); }});
    ui::Button& v_esci = add<ui::Button>(
        "v_esci", {.caption = "Esci", .hint = "esce senza stornare", .icon = "x-lg", .on_click = [this] { Close(); }});

    /// Lists the transfers again; false when none is left.
    bool carica_movimenti();
    /// Takes back these transfers in one transaction; false when it was rolled back.
    bool storna(const std::vector<int>& movimenti);
    void v_storna_rigaClick();
    void v_storna_tuttoClick();
};

} // namespace zt
