#include "framework/GGDITESE.h"

namespace zt {

void TDITESE::FormCreate() {
    TDIALOGO::FormCreate();
    imposta_dialogo("Scelta della ditta e dell'esercizio", Column{v_ditte, v_esercizi, v_storico});
    dit.after_scroll.connect([this] { carica_esercizi(); });
}

void TDITESE::FormShow() {
    TDIALOGO::FormShow();
    if (dit_codice.isEmpty()) {
        const bool in_uso = !sessione.ditta_corrente.isEmpty();
        dit_codice = in_uso ? sessione.ditta_corrente : ARC.utn["dit_codice"].text();
        if (ese_codice.isEmpty())
            ese_codice = in_uso ? sessione.esercizio_corrente : ARC.utn["ese_codice"].text();
    }
    dit.open();
    dit.locate("codice", dit_codice);
    v_storico.set_checked(sessione.storico);
}

void TDITESE::carica_esercizi() {
    ese.open(dit["codice"]);
    if (ese.locate("codice", ese_codice))
        return;
    for (int indice = 0; indice < ese.record_count(); ++indice)
        if (ese.row(indice)["data_inizio"].date() <= today())
            return ese.move_to(indice);
}

void TDITESE::FormKeyDown(ui::Key& key) {
    TDIALOGO::FormKeyDown(key);
    if (v_ditte.focused() && key.take(Qt::Key_Return))
        v_esercizi.set_focus();
    else if (key.take(Qt::Key_Return))
        v_confermaClick();
}

void TDITESE::v_confermaClick() {
    if (ese.empty())
        rifiuta(v_ditte, dit.empty() ? "non è presente nessuna ditta" : "la ditta non ha nessun esercizio");
    dit_codice = dit["codice"].text();
    ese_codice = ese["codice"].text();
    if (!ARC.carica_ditta_esercizio(dit_codice, ese_codice, v_storico.checked()))
        return;
    ARC.arc.update("utn", ARC.utn["id"], {{"dit_codice", dit_codice}, {"ese_codice", ese_codice}});
    TDIALOGO::v_confermaClick();
}

} // namespace zt
