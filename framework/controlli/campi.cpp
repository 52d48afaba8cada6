#include "framework/controlli.h"

#include <QWidget>

#include <QLineEdit>

namespace zt {
namespace {

ui::Field::Options opzioni_comuni(const opzioni_campo& opzioni) {
    return {.label = opzioni.label,
            .hint = opzioni.hint,
            .data = opzioni.data,
            .read_only = opzioni.read_only,
            .enabled = opzioni.enabled,
            .visible = opzioni.visible,
            .tab_stop = opzioni.tab_stop && !opzioni.read_only,
            .on_enter = opzioni.on_enter,
            .on_exit = opzioni.on_exit,
            .on_change = opzioni.on_change};
}

/// What every control does with its options once it is ready to show a value.
template <class Campo>
void completa(Campo& campo, const opzioni_campo& opzioni) {
    campo.lookup = opzioni.lookup;
    campo.lookcoll = opzioni.lookcoll;
    if (opzioni.on_key_down)
        campo.on_key_down.connect(opzioni.on_key_down);
    if (!opzioni.data.dataset && !opzioni.text.isEmpty())
        campo.set_text(opzioni.text);
}

/// A bound field that the user only passed through stays as it is, or leaving it would put its row in edit.
void togli_spazi_finali(ui::Field& campo) {
    QString testo = campo.text();
    if (!testo.endsWith(' ') || (campo.dataset() && !campo.modified()))
        return;
    while (testo.endsWith(' '))
        testo.chop(1);
    campo.set_text(testo);
}

} // namespace

trzedit_zt::trzedit_zt(ui::Form& form, QString name, const Options& opzioni) : trzedit_zt(form, std::move(name)) {
    applica(opzioni, 0);
}

void trzedit_zt::applica(const Options& opzioni, int larghezza_abituale) {
    set_max_length(opzioni.max_length);
    set_width(opzioni.width > 0 ? opzioni.width : opzioni.max_length > 0 ? 0 : larghezza_abituale);
    set_grows(opzioni.grows.value_or(false));
    set_upper_case(opzioni.upper_case);
    set_password(opzioni.password);
    apply(opzioni_comuni(opzioni));
    completa(*this, opzioni);
}

void trzedit_zt::leaving() {
    // A blank at the end of a password is part of it.
    if (static_cast<const QLineEdit&>(widget()).echoMode() == QLineEdit::Normal)
        togli_spazi_finali(*this);
    Edit::leaving();
}

trzdbeditdescrizione_zt::trzdbeditdescrizione_zt(ui::Form& form, QString name, const Options& opzioni)
    : trzedit_zt(form, std::move(name)) {
    constexpr int larghezza_descrizione = 30;
    Options descrizione = opzioni;
    descrizione.read_only = true;
    descrizione.grows = opzioni.grows.value_or(opzioni.width == 0 || opzioni.width >= larghezza_descrizione);
    applica(descrizione, larghezza_descrizione);
}

trzmemo_zt::trzmemo_zt(ui::Form& form, QString name, const Options& opzioni)
    : Memo(form, std::move(name), opzioni_comuni(opzioni)) {
    set_size(opzioni.width > 0 ? opzioni.width : 40, opzioni.lines);
    set_grows(opzioni.grows.value_or(true));
    completa(*this, opzioni);
}

void trzmemo_zt::leaving() {
    togli_spazi_finali(*this);
    Memo::leaving();
}

trzcombobox_zt::trzcombobox_zt(ui::Form& form, QString name, const Options& opzioni)
    : ComboBox(form, std::move(name), opzioni_comuni(opzioni)) {
    set_editable(opzioni.editable);
    set_sorted(opzioni.sorted);
    set_width(opzioni.width);
    set_values(opzioni.values);
    set_items(opzioni.items);
    if (opzioni.grows.value_or(false))
        widget().setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (!opzioni.data.dataset && !opzioni.editable)
        set_index(0);
    completa(*this, opzioni);
}

void trzcombobox_zt::leaving() {
    if (index() < 0)
        togli_spazi_finali(*this);
    ComboBox::leaving();
}

} // namespace zt
