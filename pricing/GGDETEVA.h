#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// The document rows generated from one row of a quote, order, DDT or delivery note (the rows whose source link names
/// it), with the documents they belong to; Enter or a double click opens a row's document. A source it does not know
/// is told and nothing is listed.
class TDETEVA : public TFORMBASE {
public:
    TDETEVA();

    /// "vendite" for sales; anything else for purchases.
    QString modulo;
    /// The kind of the source row: "ordine", "preventivo", "ddt", "bolla".
    QString origine;
    /// Not empty: a sales DDT lists the invoices alone.
    QString differite;
    /// Shown in the header.
    QString cfg_codice, cfg_descrizione, art_codice, art_descrizione;
    /// The source row.
    int progressivo = 0;
    int riga = 0;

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
