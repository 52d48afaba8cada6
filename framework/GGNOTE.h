#pragma once

#include "core/controlli.h"
#include "framework/GGDIALOGO.h"

namespace zt {

/// The editor of a long text. "Conferma" leaves the edited text in `note`; leaving otherwise asks before it drops a
/// change.
class TNOTE : public TDIALOGO, public finestra_note {
public:
    /// The window's height in pixels; 0 for the usual one.
    int altezza = 0;

private:
    trzmemo_zt& v_note = add<trzmemo_zt>("v_note");

    void FormShow() override;
    bool FormCloseQuery() override;
    void v_confermaClick() override;

    /// The text as the editor first showed it, with its own line breaks.
    QString testo_iniziale;
};

} // namespace zt
