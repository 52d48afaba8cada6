#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// The choice of company and fiscal year. Once `confermato` they are loaded, and remembered for the user's next login.
class TDITESE : public TDIALOGO {
public:
    /// What to propose. When empty: the current ones, else the user's last, else the year that holds today.
    QString dit_codice, ese_codice;

private:
    TMyQuery_zt dit{ARC.arc, "select codice, descrizione1, citta from dit order by codice"};
    TMyQuery_zt ese{ARC.arc, "select codice, descrizione, data_inizio, data_fine from ese "
                             "where dit_codice = :dit_codice order by data_inizio desc"};
    trzdbgrid_zt& v_ditte =
        add<trzdbgrid_zt>("v_ditte", {.dataset = &dit,
                                      .columns = {{.field = "codice", .title = "ditta", .width = 8},
                                                  {.field = "descrizione1", .title = "ragione sociale", .width = 34},
                                                  {.field = "citta", .title = "città", .width = 20}},
                                      .rows = 6,
                                      .on_double_click = [this] { v_confermaClick(); }});
    trzdbgrid_zt& v_esercizi =
        add<trzdbgrid_zt>("v_esercizi", {.dataset = &ese,
                                         .columns = {{.field = "codice", .title = "esercizio", .width = 8},
                                                     {.field = "descrizione", .width = 28},
                                                     {.field = "data_inizio", .title = "dal"},
                                                     {.field = "data_fine", .title = "al"}},
                                         .rows = 4,
                                         .on_double_click = [this] { v_confermaClick(); }});
    ui::CheckBox& v_storico = add<ui::CheckBox>(
        "v_storico", {.caption = "archivio storico", .hint = "apre in sola lettura l'archivio storico della ditta"});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void v_confermaClick() override;
    void carica_esercizi();
};

} // namespace zt
