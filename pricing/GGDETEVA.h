#pragma once

#include "core/chiamanti.h"
#include "framework/GGFORMBASE.h"
#include "results/finestra_evasione.h"

namespace zt {

/// The document rows generated from one row of a quote, order, DDT or delivery note (the rows whose source link names
/// it), with the documents they belong to; Enter or a double click opens a row's document.
///
/// The caller names the source row: `modulo` "vendite" for sales, anything else for purchases; `origine` its kind
/// ("ordine", "preventivo", "ddt", "bolla"), and a kind it does not know is told and lists nothing; `differite`, when
/// not empty, keeps a sales DDT to its invoices; `progressivo` and `riga`. The customer or supplier and the article
/// are only shown.
class TDETEVA : public TFORMBASE, public finestra_evasione, public solo_da_chiamante {
public:
    TDETEVA();

    QString si_apre_da() const override {
        return "con \"analisi evasione\" dal risultato di un programma di interrogazione";
    }

    void apri_documento();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

private:
    trzedit_zt& v_cfg_codice = add<trzedit_zt>("v_cfg_codice", {.width = 12, .read_only = true});
    trzedit_zt& v_cfg_descrizione = add<trzedit_zt>("v_cfg_descrizione", {.grows = true, .read_only = true});
    trzedit_zt& v_art_codice = add<trzedit_zt>("v_art_codice", {.label = "articolo", .width = 20, .read_only = true});
    trzedit_zt& v_art_descrizione = add<trzedit_zt>("v_art_descrizione", {.grows = true, .read_only = true});
    trzdbgrid_zt& v_griglia;

    bool vendite() const { return modulo == "vendite"; }
};

} // namespace zt
