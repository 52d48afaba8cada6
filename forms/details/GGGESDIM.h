#pragma once

#include "core/chiamanti.h"
#include "framework/GGDIALOGO.h"

namespace zt {

/// The dimensions of a document row, up to three, captioned as its article names them. It writes them into the
/// caller's row, which it leaves unposted; for a sale, with the company's processing article, it also offers to have
/// the processing row generated. The caller reads `tasto_esc` and `lavorazione` afterwards.
class TGESDIM : public TDIALOGO, public solo_da_chiamante {
public:
    QString si_apre_da() const override { return "dalla riga di un documento, per un articolo a dimensioni"; }
    /// The article's row: `numero_dimensioni` (1 to 3) and `label_dimensione1` to `label_dimensione3`.
    sql::Dataset* art = nullptr;
    /// The caller's rows, on the row whose `dimensione1` to `dimensione3` are shown and written.
    sql::Dataset* tabella_righe = nullptr;
    /// "vendita" for a sales document.
    QString modulo;
    /// Set on confirmation: the processing row is to be generated.
    bool lavorazione = false;

private:
    trznumericedit_zt& v_dimensione1 = dimensione("v_dimensione1");
    trznumericedit_zt& v_dimensione2 = dimensione("v_dimensione2");
    trznumericedit_zt& v_dimensione3 = dimensione("v_dimensione3");
    ui::CheckBox& v_generazione_lavorazione =
        add<ui::CheckBox>("v_generazione_lavorazione", {.caption = "generazione automatica lavorazione"});

    trznumericedit_zt& dimensione(QString nome);
    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
};

} // namespace zt
