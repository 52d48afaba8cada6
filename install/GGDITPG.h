#pragma once

#include "framework/GGBASE.h"
#include "install/ZZDUPLICA_DITTA.h"

namespace zt {

/// Creates the database of the company whose code is passed, which must have its row in `dit`. On a server the
/// users' accounts may not create databases: it asks for an administrator's, as setup does.
class TDITPG : public TBASE {
public:
    /// Creates its history database instead.
    bool crea_storico = false;

private:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void mostra_ditta(const QString& codice_nuova_ditta);
    void v_confermaClick();
    /// On a server, the administrator's account that the user gives, on the current company's database, once it has
    /// connected; none on the embedded server, where the login's connection creates the database. Raises `Abort`
    /// after telling the user.
    std::optional<sql::ConnectionSettings> account_amministratore();

    std::optional<TDUPLICA_DITTA> duplica;

    trzedit_zt& v_dit_codice = add<trzedit_zt>(
        "v_dit_codice",
        {.label = "nuova ditta", .hint = "codice nuova ditta", .width = 6, .read_only = true, .on_exit = [this] {
             mostra_ditta(v_dit_codice.text());
         }});
    trzedit_zt& v_database = add<trzedit_zt>("v_database", {.width = 45, .read_only = true});
    ui::Label& v_tabella_elaborata = add<ui::Label>("v_tabella_elaborata");
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "conferma l'elaborazione",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});
    ui::Button& v_esci = add<ui::Button>(
        "v_esci", {.caption = "Esci", .hint = "esci dal programma", .icon = "x-lg", .on_click = [this] { Close(); }});
};

} // namespace zt
