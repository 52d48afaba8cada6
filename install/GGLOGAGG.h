#pragma once

#include "framework/GGDIALOGO.h"
#include "install/ZZACCAGG.h"

namespace zt {

/// The installer's login in a cloud installation. Once `confermato`, the connection is open as the typed user.
class TLOGAGG : public TDIALOGO {
public:
    TLOGAGG(TMyConnection_zt& arc, QString immagine) : accesso(arc), immagine(std::move(immagine)) {}

private:
    void FormCreate() override;
    void FormKeyDown(ui::Key& key) override;
    void v_confermaClick() override;

    TACCAGG accesso;
    QString immagine;

    ui::Picture& Image1 = add<ui::Picture>("Image1", {.size = {200, 140}});
    trzedit_zt& v_utente = add<trzedit_zt>(
        "v_utente", {.label = "codice utente", .hint = "codice dell'utente", .width = 22, .max_length = 8});
    trzedit_zt& v_password = add<trzedit_zt>("v_password", {.label = "password",
                                                            .hint = "password assegnata all'utente",
                                                            .width = 22,
                                                            .max_length = 20,
                                                            .password = true});
    ui::CheckBox& v_ricorda_utente = add<ui::CheckBox>("v_ricorda_utente", {.caption = "ricorda utente"});
};

} // namespace zt
