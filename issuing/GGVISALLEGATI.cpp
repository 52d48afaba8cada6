#include "issuing/GGVISALLEGATI.h"

#include "platform/base/number.h"

namespace zt {

ZT_REGISTER_FORM(TVISALLEGATI);

void TVISALLEGATI::FormCreate() {
    TBASE::FormCreate();
    set_caption("VISALLEGATI  Selezione allegati a documenti");
    pannello_documento.set_layout(
        Table{Row{v_cli_codice, v_cli_descrizione}, Row{v_data_documento, v_numero_documento, v_serie_documento}});
    set_layout(Column{pannello_documento, v_lista, Row{Stretch{}, v_conferma, v_esci}});
    set_window_size(860, 420);
}

void TVISALLEGATI::FormShow() {
    TBASE::FormShow();
    v_cli_codice.set_text(cli_codice);
    v_cli_descrizione.set_text(cli_descrizione);
    v_data_documento.set_text(data_documento.text());
    v_numero_documento.set_text(number_text(numero_documento, 0));
    v_serie_documento.set_text(serie_documento);
    v_lista.set_items(lista ? *lista : QStringList());
    for (int voce = 0; voce < v_lista.count(); ++voce)
        v_lista.set_checked(voce, true);
    if (v_lista.count() > 0)
        v_lista.set_index(0);
    v_lista.set_focus();
}

void TVISALLEGATI::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return, ui::Ctrl) && v_conferma.can_focus())
        v_conferma.set_focus();
}

void TVISALLEGATI::v_confermaClick() {
    if (lista) {
        const QStringList voci = v_lista.items();
        lista->clear();
        for (int voce = 0; voce < voci.size(); ++voce)
            if (v_lista.checked(voce))
                *lista << voci[voce];
    }
    Close();
}

void TVISALLEGATI::v_esciClick() {
    if (lista)
        lista->clear();
    Close();
}

} // namespace zt
