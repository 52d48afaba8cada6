#include "framework/GGVISRIF.h"

namespace zt {

ZT_REGISTER_FORM(TVISRIF);

void TVISRIF::FormCreate() {
    TFORMBASE::FormCreate();
    corpo.set_layout(Column{Row{v_nom_codice, v_nom_descrizione}, v_griglia});
    query.set_sql("select * from nml where nom_codice = :nom_codice and (email <> '' or not :selezione_email)"
                  " order by descrizione, ind_codice");
}

void TVISRIF::FormShow() {
    TFORMBASE::FormShow();
    descrizione.clear();
    email.clear();
    v_nom_codice.set_text(nom_codice.isEmpty() ? codice.text() : nom_codice);
    carica_riferimenti(false);
    if (!query.empty())
        v_griglia.set_focus();
}

void TVISRIF::carica_riferimenti(bool blocco) {
    tabella_controllo(nom, v_nom_codice, {.accetta_vuoto = true, .blocco = blocco});
    query.open(v_nom_codice.text(), selezione_email);
}

void TVISRIF::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (v_griglia.focused() && key.take(Qt::Key_Return))
        scegli();
}

void TVISRIF::scegli() {
    if (query.empty())
        return;
    nom_codice = query["nom_codice"].text();
    descrizione = query["descrizione"].text();
    email = query["email"].text();
    Close();
}

} // namespace zt
