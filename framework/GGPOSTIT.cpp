#include "framework/GGPOSTIT.h"

namespace zt {

bool leggi_postit(const QString& tabella, const Variant& id_archivio) {
    ARC.pit.bind_named(
        {{"tabella", tabella.toLower()}, {"id_archivio", id_archivio}, {"utn_codice", sessione.utente_corrente}});
    return ARC.pit.open();
}

void TPOSTIT::FormShow() {
    TDIALOGO::FormShow();
    leggi_postit(tabella, id_archivio);
    QStringList altri;
    for (const auto& nota : ARC.pit) {
        if (nota["utn_codice"] == sessione.utente_corrente) {
            id_postit = nota["id"];
            v_note.set_text(nota["note"].text());
            v_privato.set_checked(nota["privato"] == "si");
        } else {
            altri << nota["utn_codice"].text() + ": " + nota["note"].text();
        }
    }
    v_note_altri.set_text(altri.join("\r\n\r\n"));
    v_note.set_color(Qt::yellow);
    gruppo_altri.set_layout(v_note_altri);
    gruppo_altri.set_visible(!altri.isEmpty());
    imposta_dialogo("Post-it", Column{gruppo_altri, Group{"la mia nota", Column{v_note, v_privato}}});
}

void TPOSTIT::v_confermaClick() {
    const sql::Values nota = {
        {"dit_codice", sessione.ditta_corrente},  {"tabella", tabella},           {"id_archivio", id_archivio},
        {"utn_codice", sessione.utente_corrente}, {"privato", v_privato.value()}, {"note", v_note.text()}};
    const sql::WriteTarget note = ARC.scrittura_riservata("pit");
    if (v_note.text().trimmed().isEmpty()) {
        if (!id_postit.is_null())
            note.delete_row(ARC.arc, id_postit);
    } else if (id_postit.is_null() || !note.update_row(ARC.arc, id_postit, nota)) {
        note.insert_row(ARC.arc, nota);
    }
    TDIALOGO::v_confermaClick();
}

} // namespace zt
