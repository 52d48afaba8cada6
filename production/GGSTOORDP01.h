#pragma once

#include "framework/GGBASE.h"

namespace zt {

/// Chooses which fulfilment of a production order is to be reversed, from the caller's list of its finished-goods
/// loads (oldest first). On an order that is "evaso" only the latest may be chosen alone.
class TSTOORDP01 : public TBASE {
public:
    /// The loads, attached by the caller before the dialog is shown.
    sql::Dataset* movimenti = nullptr;
    QString opt_situazione;
    /// The answer: the load chosen, -1 for every fulfilment ("storna tutto"), 0 for none.
    int mmt_progressivo = 0;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

private:
    int ultimo_progressivo = 0;

    trzdbgrid_zt& v_griglia = add<trzdbgrid_zt>("v_griglia", {.hint = "[Invio o doppio click = storna il movimento]",
                                                              .rows = 10,
                                                              .on_double_click = [this] { v_storna_rigaClick(); }});
    ui::Button& v_storna_riga = add<ui::Button>("v_storna_riga", {.caption = "storna riga",
                                                                  .hint = "storna il movimento selezionato",
                                                                  .icon = "arrow-counterclockwise",
                                                                  .primary = true,
                                                                  .on_click = [this] { v_storna_rigaClick(); }});
    ui::Button& v_storna_tutto = add<ui::Button>("v_storna_tutto", {.caption = "storna tutto",
                                                                    .hint = "storna tutta la produzione",
                                                                    .icon = "arrow-repeat",
                                                                    .on_click = [this] { v_storna_tuttoClick(); }});
    ui::Button& v_esci = add<ui::Button>(
        "v_esci",
        {.caption = "Esci", .hint = "esci senza stornare", .icon = "x-lg", .on_click = [this] { v_esciClick(); }});

    void v_storna_rigaClick();
    void v_storna_tuttoClick();
    void v_esciClick();
};

} // namespace zt
