#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// Edits the code and the description under which a supplier knows an article.
class TCODARTFR : public TDIALOGO {
public:
    /// Going in, the values to propose; coming out, those confirmed, as typed.
    QString codice_articolo, descrizione_articolo;
    /// True unless the dialog was closed by "Conferma": then the two values are as passed in.
    bool esc = true;

private:
    trzedit_zt& v_codice_articolo = add<trzedit_zt>(
        "v_codice_articolo",
        {.label = "codice articolo fornitore", .hint = "codice articolo del fornitore", .width = 30, .max_length = 30});
    trzmemo_zt& v_descrizione_articolo = add<trzmemo_zt>(
        "v_descrizione_articolo",
        {.label = "descrizione articolo fornitore", .hint = "descrizione articolo del fornitore", .lines = 4});

    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
};

/// Records the supplier's code and description of an article (`arf`), as the user confirms them in TCODARTFR. The
/// proposal is the stored pair, or the article's own code when the supplier has none. Nothing is written when the
/// dialog is not confirmed, or when both values are empty. True when it wrote.
bool assegna_codice_articolo_fornitore(const QString& frn_codice, const QString& art_codice);

} // namespace zt
