#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// Picks an open customer-order row of an article, with what the documents already made for it produce or order.
class TVISOVR01 : public TFORMBASE {
public:
    QString art_codice;
    /// The calling program, which chooses the documents summed beside each row: "gesordp1" (production orders),
    /// "gesordrc" (production rows of `ord`) or "gesacq02" (supplier orders).
    QString chiamante;
    /// The chosen row; `progressivo` 0 when nothing was chosen. `quantita` is what is still to fulfil.
    int progressivo = 0, riga = 0;
    double quantita = 0;
    /// Only for "gesordrc".
    double quantita_collo = 0;
    QString tim_codice;

private:
    trzdbgrid_zt& v_griglia = add<trzdbgrid_zt>("v_griglia", {.hint = "[Invio o doppio click = assegna progressivo]",
                                                              .dataset = &query,
                                                              .rows = 16,
                                                              .on_double_click = [this] { scegli(); }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void scegli();
};

} // namespace zt
