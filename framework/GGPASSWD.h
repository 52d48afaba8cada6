#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// Asks for a database account. The caller reads both edits, however it was closed.
/// Ctrl+F12 fills in the default account (core/configurazione.h) and closes.
class TPASSWD : public TDIALOGO {
public:
    trzedit_zt& v_utente = add<trzedit_zt>("v_utente", {.label = "utente database", .width = 24});
    trzedit_zt& v_password =
        add<trzedit_zt>("v_password", {.label = "password database", .width = 24, .password = true});

private:
    void FormCreate() override;
    void FormKeyDown(ui::Key& key) override;
    void v_confermaClick() override;
};

} // namespace zt
