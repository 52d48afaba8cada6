#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// Asks where a purchase price just recorded is to be stored.
class TCRELISF : public TFORMBASE {
public:
    /// The purchase list to propose; afterwards the one chosen, or empty unless `tipo_aggiornamento` is "lsa".
    QString tla_codice;
    /// "fls" for the supplier's special prices, "lsa" for a purchase list, empty for nowhere or when not confirmed.
    QString tipo_aggiornamento;

private:
    TMyQuery_zt tla{ARC.arcdit, "select descrizione, tva_codice from tla where codice = :codice"};

    trzcombobox_zt& v_tipo_aggiornamento =
        add<trzcombobox_zt>("v_tipo_aggiornamento", {.label = "tipo aggiornamento",
                                                     .hint = "tipo aggiornamento da eseguire",
                                                     .items = {"listino fornitore", "listino di acquisto", "nessuno"}});
    trzedit_zt& v_tla_codice =
        add<trzedit_zt>("v_tla_codice", {.label = "codice listino",
                                         .hint = "codice listino da aggiornare [F4 F5 F6]",
                                         .max_length = 4,
                                         .lookcoll = {.table = "tla", .visname = "TLA", .program = "GESTLA"},
                                         .on_exit = [this] { controlla_listino(true); }});
    trzedit_zt& v_tva_descrizione = descrizione("v_tva_descrizione", tla);
    ui::Button& BitBtn1 = add<ui::Button>("BitBtn1", {.caption = "Conferma",
                                                      .icon = "check-lg",
                                                      .primary = true,
                                                      .on_click = [this] { BitBtn1Click(); },
                                                      .on_enter = [this] { controlla_listino(true); }});

    void FormCreate() override;
    void FormShow() override;
    void visualizza_stampa_elabora() override { controlla_listino(false); }
    void controlla_listino(bool blocco);
    void BitBtn1Click();
};

} // namespace zt
