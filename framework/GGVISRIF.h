#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// The contacts of a name (table `nml`). Enter or a double click chooses one.
class TVISRIF : public TFORMBASE {
public:
    /// In, and out: the user may turn to another name.
    QString nom_codice;
    /// Lists only the contacts that have an e-mail address.
    bool selezione_email = false;
    /// The chosen contact; empty when there is none.
    QString descrizione, email;

private:
    TMyQuery_zt nom{ARC.arcdit, "select id, descrizione1 from nom where codice = :codice"};
    trzedit_zt& v_nom_codice =
        add<trzedit_zt>("v_nom_codice", {.label = "nominativo",
                                         .hint = "codice del nominativo [F4 F5 F6]",
                                         .max_length = 8,
                                         .lookcoll = {.table = "nom", .visname = "NOM", .program = "GESNOM"},
                                         .on_exit = [this] { carica_riferimenti(true); }});
    trzedit_zt& v_nom_descrizione = TFORMBASE::descrizione("v_nom_descrizione", nom, "descrizione1");
    trzdbgrid_zt& v_griglia =
        add<trzdbgrid_zt>("v_griglia", {.hint = "[Invio=sceglie il riferimento]",
                                        .dataset = &query,
                                        .columns = {{.field = "descrizione", .title = "riferimento", .width = 22},
                                                    {.field = "mansione", .width = 12},
                                                    {.field = "email", .title = "e-mail", .width = 26},
                                                    {.field = "telefono", .width = 14},
                                                    {.field = "cellulare", .width = 14}},
                                        .rows = 10,
                                        .on_double_click = [this] { scegli(); }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void visualizza_stampa_elabora() override { carica_riferimenti(false); }
    void carica_riferimenti(bool blocco);
    void scegli();
};

} // namespace zt
