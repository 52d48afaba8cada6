#pragma once

#include "framework/GGELABORA.h"

namespace zt {

/// Imports the company folder's DOCVEN.TXT (docs/docven.md): "Conferma" runs both passes under the progress bar, then
/// shows which file it read, whether anything was imported, what the import reported and its summary.
class TIMPDOCVEN : public TELABORA {
public:
    trzedit_zt& v_file =
        add<trzedit_zt>("v_file", {.label = "file da importare",
                                   .hint = "il file dei documenti di vendita, nella cartella documenti della ditta",
                                   .width = 60,
                                   .read_only = true});
    /// The file of the run and its outcome, over the messages.
    ui::Label& v_risultato = add<ui::Label>("v_risultato", {.bold = true, .wrap = true});
    trzmemo_zt& v_esito =
        add<trzmemo_zt>("v_esito", {.label = "messaggi e riepilogo",
                                    .hint = "i messaggi e il riepilogo dell'importazione [Esc=torna al file]",
                                    .lines = 16,
                                    .read_only = true});

private:
    void FormCreate() override;
    void v_confermaClick() override;
};

} // namespace zt
