#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// Asks for a database account. The caller reads both edits, however it was closed.
/// Ctrl+F12 fills in the default account (core/configurazione.h) and closes.
class TPASSWD : public TDIALOGO {
public:
    /// A line above the edits that says which account is needed; none unless given before the dialog shows.
    QString avvertenza;

    trzedit_zt& v_utente = add<trzedit_zt>("v_utente", {.label = "utente database", .width = 24});
    trzedit_zt& v_password =
        add<trzedit_zt>("v_password", {.label = "password database", .width = 24, .password = true});

private:
    ui::Label& v_avvertenza = add<ui::Label>("v_avvertenza");

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void v_confermaClick() override;
};

} // namespace zt
