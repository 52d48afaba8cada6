#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// Asks for the accessory costs of a movement: an amount, or a percentage of the movement's total.
class TSPEMOV : public TDIALOGO {
public:
    /// "importo" or "percentuale" once confirmed; empty otherwise.
    QString tipo_spese;
    /// Going in, the value to propose; coming out, the one typed, when confirmed.
    double importo_spese = 0;
    /// True unless the dialog was closed by "Conferma".
    bool premuto_escape = true;

private:
    trzcombobox_zt& v_tipo_spese =
        add<trzcombobox_zt>("v_tipo_spese", {.label = "tipo costo",
                                             .hint = "un importo, o una percentuale del totale del movimento",
                                             .items = {"importo", "percentuale"}});
    trznumericedit_zt& v_importo_spese =
        add<trznumericedit_zt>("v_importo_spese", {.label = "importo costo",
                                                   .hint = "importo da ripartire sulle righe, o percentuale del totale",
                                                   .width = 14,
                                                   .decimals = 2,
                                                   .format = ",0.00;-,0.00;0.00"});

    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
};

/// Shows TSPEMOV and gives the accessory costs to spread over a movement whose total is `importo_totale_documento`:
/// the amount typed, or that percentage of the total, rounded to `decimali`. 0 when the dialog was not confirmed.
double chiedi_spese_accessorie(double importo_totale_documento, int decimali);

} // namespace zt
