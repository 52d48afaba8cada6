#pragma once

#include "framework/GGELABORA.h"

namespace zt {

/// Imports the company folder's DOCVEN.TXT (docs/docven.md): "Conferma" runs both passes under the progress bar, then
/// shows what the import reported and its summary.
class TIMPDOCVEN : public TELABORA {
public:
    trzedit_zt& v_file = add<trzedit_zt>(
        "v_file", {.label = "file", .hint = "il file dei documenti da importare", .width = 60, .read_only = true});
    trzmemo_zt& v_esito = add<trzmemo_zt>("v_esito", {.label = "esito dell'importazione",
                                                      .hint = "i messaggi e il riepilogo dell'importazione [Esc]",
                                                      .lines = 16,
                                                      .read_only = true});

private:
    void FormCreate() override;
    void v_confermaClick() override;
};

} // namespace zt
