#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

struct richiesta_valore {
    QString v_form_caption;
    /// The field's label.
    QString v_descrizione_caption;
    /// "alfa", "numero", "data", or "combo": a choice among the items, separated by ";", of `valore_passato`.
    QString tipo_campo = "alfa";
    /// The field's width, and the maximum length of a text.
    int v_width_campo = 0;
    int decimali = 0;
    /// Shows a number with its thousands grouped.
    bool formattare = false;
    bool campo_password = false;
    /// The value to start with and, once confirmed, the answer: a text, a number or a date.
    Variant valore_passato;
    QString help;
    /// The caret starts after the text, which is then continued, not replaced.
    bool input_visarc = false;
    /// The archive of which the text is a new code, for completa_codice_numerico().
    QString cfgart;
    /// The company archive and lookup that F4 opens; with a `visarc_codice`, that is the lookup's first filter.
    /// When its key has several fields, `visarc_campo` is the number, from 1, of the one wanted.
    QString visarc_table, visarc_visname;
    Variant visarc_codice;
    int visarc_campo = 1;
};

/// The prompt for one value. Enter in the field confirms.
class TIMPALF : public TDIALOGO, public richiesta_valore {
public:
    /// It was left without confirming, and `valore_passato` is as it was given.
    bool premuto_escape = true;

protected:
    /// Empty, under the field: for a derived prompt that asks for more. With it, Enter only moves on.
    ui::Panel& pannello_extra = add<ui::Panel>("pannello_extra", {.visible = false});

    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void v_confermaClick() override;
    void apri_collegato_campo() override;

private:
    ui::Field& crea_campo();

    /// Named "v_campo", and made at the first show.
    ui::Field* campo = nullptr;
};

/// Shows the prompt; nothing when the user leaves it without confirming.
std::optional<Variant> chiedi_valore(const richiesta_valore& richiesta);

} // namespace zt
