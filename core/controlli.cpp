#include "core/controlli.h"

#include "core/finestre.h"
#include "core/record.h"
#include "platform/ui/buttons.h"
#include "platform/ui/fields.h"

#include <QWidget>

namespace zt {

namespace {

/// A widget property: the field is read-only only because its container is.
constexpr const char* bloccato_dal_contenitore = "bloccato_dal_contenitore";

/// The control as a field that is typed in; null for a check box and for what is no field.
ui::Field* campo_di_testo(ui::Control& controllo) {
    return dynamic_cast<ui::CheckBox*>(&controllo) ? nullptr : dynamic_cast<ui::Field*>(&controllo);
}

void abilita_campo_del_contenitore(ui::Field& campo, bool abilita) {
    const bool cambia = abilita ? campo.widget().property(bloccato_dal_contenitore).toBool() : !campo.read_only();
    if (!cambia)
        return;
    campo.widget().setProperty(bloccato_dal_contenitore, !abilita);
    campo.set_read_only(!abilita);
}

} // namespace

bool setta_fuoco(ui::Control& controllo) {
    return controllo.set_focus();
}

void imposta_abilitazione(ui::Control& controllo, bool abilita) {
    ui::Field* campo = campo_di_testo(controllo);
    if (!campo) {
        controllo.set_enabled(abilita);
        return;
    }
    campo->widget().setProperty(bloccato_dal_contenitore, false);
    campo->set_read_only(!abilita);
    campo->set_tab_stop(abilita);
}

bool abilita_controllo(ui::Control& controllo, bool solo_verifica) {
    if (!solo_verifica)
        imposta_abilitazione(controllo, true);
    const ui::Field* campo = campo_di_testo(controllo);
    return controllo.enabled() && !(campo && campo->read_only());
}

void disabilita_controllo(ui::Control& controllo) {
    imposta_abilitazione(controllo, false);
}

void abilita_contenitore(ui::Container& contenitore, bool abilita) {
    for (ui::Control* controllo : contenitore.descendants()) {
        if (ui::Field* campo = campo_di_testo(*controllo))
            abilita_campo_del_contenitore(*campo, abilita);
        else if (dynamic_cast<ui::CheckBox*>(controllo) || dynamic_cast<ui::AbstractButton*>(controllo))
            controllo->set_enabled(abilita);
    }
}

QString edit_note(const QString& testo, bool modifica, int font) {
    const auto editor = crea_finestra<finestra_note>("NOTE");
    if (!editor)
        return testo;
    editor->note = testo;
    editor->font = font;
    editor->solo_lettura = !modifica;
    editor.form->ShowModal();
    return modifica ? editor->note : testo;
}

void edit_note(sql::Dataset& dataset, const QString& campo, bool modifica, int font) {
    const QString prima = dataset[campo].text();
    const QString dopo = edit_note(prima, modifica, font);
    if (dopo != prima && modifica_dataset(dataset))
        dataset[campo] = dopo;
}

void sconti_percentuale(ui::Field& campo) {
    const auto dialogo = crea_finestra<finestra_sconti>("SCONTIPERC");
    if (!dialogo)
        return;
    dialogo->tsm_codice = campo.text();
    dialogo.form->ShowModal();
    if (dialogo->tsm_codice != campo.text() && !campo.read_only())
        campo.set_text(dialogo->tsm_codice);
}

} // namespace zt
