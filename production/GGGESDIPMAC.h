#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// The employee and the machine of an operation on a phase. "conferma" hands the typed codes back; Esc leaves the
/// given ones as they were.
class TGESDIPMAC : public TFORMBASE {
public:
    QString dip_codice, mac_codice;
    /// False keeps the machine as given.
    bool input = true;
    /// The codes were confirmed.
    bool confermato = false;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

private:
    TMyQuery_zt dip{ARC.arcdit, "select descrizione from dip where codice = :codice"};
    TMyQuery_zt mac{ARC.arcdit, "select descrizione from mac where codice = :codice"};

    trzedit_zt& v_dip_codice = add<trzedit_zt>(
        "v_dip_codice", {.label = "dipendente",
                         .hint = "dipendente che esegue l'operazione [F4 F5]",
                         .max_length = 20,
                         .lookcoll = {.table = "dip", .visname = "DIP", .program = "GESDIP"},
                         .on_exit = [this] { tabella_controllo(dip, v_dip_codice, {.blocco = true}); }});
    trzedit_zt& v_dip_descrizione = descrizione("v_dip_descrizione", dip);
    ui::Button& v_cerca_dip = add<ui::Button>(
        "v_cerca_dip", {.hint = "ricerca dipendente", .icon = "search", .tab_stop = false, .on_click = [this] {
                            cerca(v_dip_codice, "dip", "DIP");
                        }});
    trzedit_zt& v_mac_codice = add<trzedit_zt>(
        "v_mac_codice", {.label = "macchina",
                         .hint = "macchina su cui si esegue l'operazione [F4 F5]",
                         .max_length = 20,
                         .lookcoll = {.table = "mac", .visname = "MAC", .program = "GESMAC"},
                         .on_exit = [this] { tabella_controllo(mac, v_mac_codice, {.blocco = true}); }});
    trzedit_zt& v_mac_descrizione = descrizione("v_mac_descrizione", mac);
    ui::Button& v_cerca_mac = add<ui::Button>(
        "v_cerca_mac", {.hint = "ricerca macchina", .icon = "search", .tab_stop = false, .on_click = [this] {
                            cerca(v_mac_codice, "mac", "MAC");
                        }});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "conferma",
                                                            .hint = "assegna dipendente e macchina [Ctrl+Invio]",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});

    void cerca(trzedit_zt& campo, const QString& tabella, const QString& lookup);
    void v_confermaClick();
};

} // namespace zt
