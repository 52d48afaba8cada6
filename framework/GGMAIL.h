#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// Composes an e-mail; the caller sends it. "Conferma" refuses a missing or malformed address.
class TMAIL : public TDIALOGO {
public:
    /// The name whose contacts F4 offers in the address boxes.
    QString nom_codice;
    /// In and out. Addresses are separated by ";".
    QString conoscenza, conoscenza_ccn;
    bool pec = false;
    /// The holder's certified address, as an entry of `v_indirizzo`: ticking "PEC" selects it.
    QString indirizzo_pec;

    trzedit_zt& v_intestatario =
        add<trzedit_zt>("v_intestatario", {.label = "intestatario", .grows = true, .read_only = true});
    /// Its entries are "label [address]"; the user may also type addresses.
    trzcombobox_zt& v_indirizzo = add<trzcombobox_zt>(
        "v_indirizzo",
        {.label = "indirizzo", .hint = "indirizzo del destinatario [F4=riferimenti]", .width = 60, .editable = true});
    ui::CheckBox& v_pec = add<ui::CheckBox>(
        "v_pec", {.caption = "PEC", .hint = "invia con posta certificata", .on_click = [this] { v_pecClick(); }});
    trzedit_zt& v_conoscenza = add<trzedit_zt>(
        "v_conoscenza", {.label = "conoscenza", .hint = "indirizzi separati da ; [F4=riferimenti]", .grows = true});
    trzedit_zt& v_conoscenza_ccn = add<trzedit_zt>(
        "v_conoscenza_ccn",
        {.label = "conoscenza nascosta", .hint = "indirizzi separati da ; [F4=riferimenti]", .grows = true});
    trzedit_zt& v_oggetto = add<trzedit_zt>("v_oggetto", {.label = "oggetto", .grows = true});
    trzmemo_zt& v_testo = add<trzmemo_zt>("v_testo", {.label = "testo", .lines = 12});

    /// The address that `v_indirizzo` shows: what stands in the brackets of an entry, or the whole text.
    QString indirizzo() const;

private:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void FormClose() override;
    void v_confermaClick() override;
    void v_pecClick();
    void scegli_riferimento(ui::Field& campo);
    static void controlla_indirizzi(ui::Field& campo, const QString& indirizzi);
};

} // namespace zt
