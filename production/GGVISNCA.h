#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// Picks the purchase delivery note or invoice row with which an article came in.
class TVISNCA : public TFORMBASE {
public:
    QString art_codice;
    /// Going in, the only supplier to list, if any; coming out, that of the choice.
    QString frn_codice;
    /// The document's `tipo_documento`, key and row; empty and 0 when nothing was chosen.
    QString documento_origine;
    int doc_progressivo_origine = 0, doc_riga_origine = 0;

private:
    trzdbgrid_zt& v_griglia = add<trzdbgrid_zt>("v_griglia", {.hint = "[Invio=sceglie la riga] [Ctrl+F=ricerca]",
                                                              .dataset = &query,
                                                              .rows = 14,
                                                              .on_double_click = [this] { scegli(); }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void scegli();
};

} // namespace zt
