#pragma once

#include "framework/GGDIALOGO.h"
#include "framework/ZZACCESSO.h"

namespace zt {

/// The login, for a program that has called leggi_configurazione(). Once `confermato`, `ARC` is connected as the
/// user, and `accesso` holds the account.
class TLOGIN : public TDIALOGO {
public:
    TACCESSO accesso;

    /// A code set before the form shows is proposed in place of the last user's.
    trzedit_zt& v_utente = add<trzedit_zt>(
        "v_utente", {.label = "codice utente", .hint = "codice dell'utente", .width = 22, .max_length = 8});
    trzedit_zt& v_password = add<trzedit_zt>(
        "v_password", {.label = "password", .hint = "password assegnata all'utente", .width = 22, .password = true});
    ui::CheckBox& v_ricorda_utente = add<ui::CheckBox>("v_ricorda_utente", {.caption = "ricorda utente"});

private:
    ui::Picture& v_immagine = add<ui::Picture>("v_immagine", {.size = {200, 140}});
    ui::Label& v_titolo = add<ui::Label>("v_titolo", {.caption = "Zetra", .bold = true});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void v_confermaClick() override;
};

} // namespace zt
