#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// Takes codes that are typed, or scanned by a reader that types, one a line. On "Conferma" it replaces `nome_file`
/// with them, each with the quantity 1.
class TLETFILE : public TDIALOGO {
public:
    QString nome_file;
    /// Empty for fixed positions.
    QString separatore;
    /// From 1.
    int inizio_codice_articolo = 0, inizio_quantita = 0;

private:
    void FormCreate() override;
    void v_confermaClick() override;
    QString riga_file(const QString& codice) const;

    ui::Panel& v_pannello = add<ui::Panel>("v_pannello");
    trzmemo_zt& v_descrizione = add<trzmemo_zt>(
        "v_descrizione", {.label = "codici, uno per riga", .hint = "[Ctrl+Invio=conferma]", .width = 50, .lines = 16});
};

} // namespace zt
