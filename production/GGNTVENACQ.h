#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// The note and delivery date of a purchase request, for the purchasing office.
class TNTVENACQ : public TDIALOGO {
public:
    /// The note typed, once confirmed.
    QString descrizione;
    /// Going in, the date to propose; coming out, the one confirmed (empty for none).
    Date data_consegna;
    /// Ticked to say that the price differs from the list; proposed by the company's `notifica_prezzo_diverso`.
    bool listino_diverso = false;
    /// True unless the dialog was closed by "Conferma".
    bool premuto_escape = true;

private:
    trzmemo_zt& v_descrizione = add<trzmemo_zt>(
        "v_descrizione", {.label = "note", .hint = "messaggio da comunicare all'ufficio acquisti", .lines = 6});
    trzdatetimeedit_zt& v_data_consegna = add<trzdatetimeedit_zt>(
        "v_data_consegna",
        {.label = "data consegna", .hint = "data di consegna richiesta [Alt+Giù per aprire il calendario]"});
    ui::CheckBox& v_listino_diverso = add<ui::CheckBox>(
        "v_listino_diverso", {.caption = "notifica prezzo diverso da listino",
                              .hint = "spunta per inserire nelle note avviso che il prezzo è diverso dal listino"});

    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
};

} // namespace zt
