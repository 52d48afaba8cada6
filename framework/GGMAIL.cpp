#include "framework/GGMAIL.h"

#include "core/posta.h"
#include "framework/GGVISRIF.h"

#include <QRegularExpression>

namespace zt {

void TMAIL::FormCreate() {
    TDIALOGO::FormCreate();
    imposta_dialogo("Invio messaggio di posta elettronica", Column{v_intestatario, Row{v_indirizzo, v_pec},
                                                                   v_conoscenza, v_conoscenza_ccn, v_oggetto, v_testo});
}

void TMAIL::FormShow() {
    TDIALOGO::FormShow();
    v_conoscenza.set_text(conoscenza);
    v_conoscenza_ccn.set_text(conoscenza_ccn);
    v_pec.set_checked(pec);
}

QString TMAIL::indirizzo() const {
    const QString voce = v_indirizzo.text().trimmed();
    const qsizetype parentesi = voce.lastIndexOf(" [");
    return parentesi < 0 || !voce.endsWith(']') ? voce : voce.mid(parentesi + 2).chopped(1).trimmed();
}

void TMAIL::v_pecClick() {
    if (v_pec.checked() == pec)
        return;
    pec = v_pec.checked();
    if (indirizzo_pec.isEmpty() || !v_indirizzo.enabled())
        return;
    QStringList voci = v_indirizzo.items();
    voci.removeAll(indirizzo_pec);
    if (pec)
        voci.prepend(indirizzo_pec);
    v_indirizzo.set_items(voci);
    v_indirizzo.set_index(voci.isEmpty() ? -1 : 0);
}

void TMAIL::FormKeyDown(ui::Key& key) {
    TDIALOGO::FormKeyDown(key);
    for (ui::Field* campo : std::initializer_list<ui::Field*>{&v_indirizzo, &v_conoscenza, &v_conoscenza_ccn})
        if (campo->focused() && key.take(Qt::Key_F4))
            scegli_riferimento(*campo);
}

void TMAIL::scegli_riferimento(ui::Field& campo) {
    const auto riferimenti = ui::create<TVISRIF>();
    if (!riferimenti->esegui_form)
        return;
    riferimenti->nom_codice = nom_codice;
    riferimenti->selezione_email = true;
    riferimenti->ShowModal();
    if (riferimenti->email.isEmpty())
        return;
    const bool accoda = &campo != &v_indirizzo && !campo.text().isEmpty();
    campo.set_text(accoda ? campo.text() + ";" + riferimenti->email : riferimenti->email);
}

void TMAIL::controlla_indirizzi(ui::Field& campo, const QString& indirizzi) {
    static const QRegularExpression separatori("[;,]");
    for (const QString& voce : indirizzi.split(separatori))
        if (!voce.trimmed().isEmpty() && !controllo_email(voce.trimmed()))
            rifiuta(campo, "l'indirizzo di posta elettronica [" + voce.trimmed() + "] non è corretto");
}

void TMAIL::v_confermaClick() {
    if (indirizzo().isEmpty())
        rifiuta(v_indirizzo, "indicare l'indirizzo del destinatario");
    controlla_indirizzi(v_indirizzo, indirizzo());
    controlla_indirizzi(v_conoscenza, v_conoscenza.text());
    controlla_indirizzi(v_conoscenza_ccn, v_conoscenza_ccn.text());
    TDIALOGO::v_confermaClick();
}

void TMAIL::FormClose() {
    TDIALOGO::FormClose();
    conoscenza = v_conoscenza.text();
    conoscenza_ccn = v_conoscenza_ccn.text();
}

} // namespace zt
