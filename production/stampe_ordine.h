#pragma once

#include "core/chiamanti.h"
#include "forms/GGSTAMPA.h"

namespace zt {

/// The base of a print on one production order. The caller passes the order in `progressivo` or, when that is 0, as
/// the passed value; opened by its code with none, it is refused (`solo_da_chiamante`). The form names the order in its
/// title after what the print holds, or tells the user and closes when there is no such order. Conferma prints. A
/// program sets the order's parameters of its query in `stampa`.
class TSTAMPA_ORDINE : public TSTAMPA, public solo_da_chiamante {
public:
    int progressivo = 0;

protected:
    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;

    /// What the print holds, opening its title: "ciclo di lavorazione".
    virtual QString oggetto_stampa() const = 0;

private:
    ui::Label& v_titolo = add<ui::Label>("v_titolo", {.bold = true});
};

} // namespace zt
