#pragma once

#include "framework/GGBASE.h"

namespace zt {

/// The files that are about to go out with a document, each ticked: "Conferma" keeps those still ticked, in their
/// order, and "Ignora tutti" none. The caller's list is changed in place.
class TVISALLEGATI : public TBASE {
public:
    /// Each entry "label   |   path", or a bare path.
    QStringList* lista = nullptr;
    /// The document, as the panel shows it.
    QString cli_codice, cli_descrizione;
    Date data_documento;
    double numero_documento = 0;
    QString serie_documento;

protected:
    void FormCreate() override;
    void FormShow() override;
    /// Ctrl+Enter goes to "Conferma".
    void FormKeyDown(ui::Key& key) override;

private:
    ui::Panel& pannello_documento = add<ui::Panel>("pannello_documento", {.enabled = false});
    trzedit_zt& v_cli_codice =
        add<trzedit_zt>("v_cli_codice", {.label = "cliente", .width = 10, .max_length = 8, .read_only = true});
    trzedit_zt& v_cli_descrizione = add<trzedit_zt>("v_cli_descrizione", {.width = 40, .read_only = true});
    trzdatetimeedit_zt& v_data_documento =
        add<trzdatetimeedit_zt>("v_data_documento", {.label = "documento", .read_only = true});
    trznumericedit_zt& v_numero_documento =
        add<trznumericedit_zt>("v_numero_documento", {.width = 10, .decimals = 0, .read_only = true});
    trzedit_zt& v_serie_documento = add<trzedit_zt>("v_serie_documento", {.width = 8, .read_only = true});
    ui::ListBox& v_lista = add<ui::ListBox>("v_lista", {.checkable = true});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "conferma l'elaborazione",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});
    ui::Button& v_esci = add<ui::Button>(
        "v_esci", {.caption = "Ignora tutti", .hint = "esci dal programma", .icon = "x-lg", .on_click = [this] {
                       v_esciClick();
                   }});

    void v_confermaClick();
    void v_esciClick();
};

} // namespace zt
