#include "framework/GGIMPALF.h"

#include "core/lookup.h"
#include "core/numeri.h"
#include "framework/ricerca_articoli.h"

#include <QLineEdit>

namespace zt {
namespace {

constexpr int larghezza_massima = 60;

} // namespace

ui::Field& TIMPALF::crea_campo() {
    opzioni_campo opzioni{.label = v_descrizione_caption, .hint = help};
    if (tipo_campo == "combo") {
        opzioni.items = valore_passato.text().split(';', Qt::SkipEmptyParts);
        return add<trzcombobox_zt>("v_campo", opzioni);
    }
    if (tipo_campo == "data")
        return add<trzdatetimeedit_zt>("v_campo", opzioni);

    opzioni.width = std::min(v_width_campo, larghezza_massima);
    if (tipo_campo == "numero") {
        opzioni.decimals = decimali;
        opzioni.format = formattare ? formato_numero(decimali) : QString();
        return add<trznumericedit_zt>("v_campo", opzioni);
    }
    opzioni.max_length = v_width_campo;
    opzioni.password = campo_password;
    return add<trzedit_zt>("v_campo", opzioni);
}

void TIMPALF::FormShow() {
    if (!campo) {
        campo = &crea_campo();
        campo->on_enter.connect([this] {
            if (trzedit_zt* edit = campo_attivo(); edit && input_visarc)
                edit->move_caret_to_end();
        });
        Column contenuto{*campo, pannello_extra};
        if (const QString aiuto = visarc_table.isEmpty() ? help : (help + " [F4=ricerca]").trimmed(); !aiuto.isEmpty())
            contenuto.add(add<ui::Label>("v_help", {.caption = aiuto, .wrap = true, .enabled = false}));
        imposta_dialogo(v_form_caption, contenuto);
    }
    TDIALOGO::FormShow();
    premuto_escape = true;
    pannello_extra.set_visible(!pannello_extra.children().empty());
    if (tipo_campo != "combo")
        campo->set_value(valore_passato);
    // The first digits of a date are no date yet.
    if (auto* riga = qobject_cast<QLineEdit*>(&campo->widget());
        tipo_campo == "data" && input_visarc && valore_passato.is_text())
        riga->setText(valore_passato.text());
}

void TIMPALF::FormKeyDown(ui::Key& key) {
    TDIALOGO::FormKeyDown(key);
    if (!campo->focused())
        return;
    if (!visarc_table.isEmpty() && key.take(Qt::Key_F4))
        apri_collegato_campo();
    else if (!pannello_extra.visible() && key.take(Qt::Key_Return))
        conferma();
}

void TIMPALF::apri_collegato_campo() {
    if (visarc_table.isEmpty() || !campo->focused())
        return;
    Variant scelto = campo->value();
    lookup_archivio(ARC.arcdit, visarc_table, visarc_visname, scelto, {.filtro_01 = visarc_codice});
    campo->set_value(scelto.is_list() ? scelto[visarc_campo - 1] : scelto);
}

void TIMPALF::v_confermaClick() {
    valore_passato = campo->value();
    if (!cfgart.isEmpty() && valore_passato.is_text())
        valore_passato = completa_codice_numerico(cfgart, valore_passato.text());
    premuto_escape = false;
    TDIALOGO::v_confermaClick();
}

std::optional<Variant> chiedi_valore(const richiesta_valore& richiesta) {
    const auto impalf = ui::create<TIMPALF>();
    static_cast<richiesta_valore&>(*impalf) = richiesta;
    impalf->ShowModal();
    return impalf->premuto_escape ? std::nullopt : std::optional(impalf->valore_passato);
}

} // namespace zt
