#include "forms/GGFILTROARC.h"

#include "forms/testi_sql.h"

namespace zt {

ZT_REGISTER_FORM(TFILTROARC);

void TFILTROARC::FormCreate() {
    TBASE::FormCreate();
    set_caption("FILTROARC  Impostazione filtro programmi di gestione archivi");
    v_operazione.set_items(QStringList{""} + voci_confronto());
    set_layout(Column{Row{v_campo, v_operazione}, v_alfa, v_numero, v_intero, v_data, v_data_ora, Stretch{},
                      Row{Stretch{}, v_aggiorna, v_azzera}, v_filtro_gesarc, Row{Stretch{}, v_conferma, v_esci}});
}

void TFILTROARC::FormShow() {
    TBASE::FormShow();
    tasto_esc = true;
    QStringList campi{""};
    if (tabella)
        for (const sql::Column& campo : tabella->columns())
            if (campo_valore(campo.kind))
                campi << campo.name.toLower();
    v_campo.set_items(campi);
    ricomincia();
}

void TFILTROARC::FormKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_Return, ui::Ctrl))
        v_conferma.set_focus();
    TBASE::FormKeyDown(key);
    chiudi_con_esc(key);
}

trzedit_zt* TFILTROARC::campo_valore(sql::FieldKind tipo) const {
    switch (tipo) {
    case sql::FieldKind::text: return &v_alfa;
    case sql::FieldKind::integer: return &v_intero;
    case sql::FieldKind::number: return &v_numero;
    case sql::FieldKind::date: return &v_data;
    case sql::FieldKind::date_time: return &v_data_ora;
    default: return nullptr;
    }
}

void TFILTROARC::v_campoChange() {
    const bool scelto = v_campo.index() > 0;
    const trzedit_zt* adatto = scelto ? campo_valore((*tabella)[v_campo.text()].column().kind) : &v_alfa;
    for (trzedit_zt* valore : {&v_alfa, &v_numero, &v_intero, &v_data, &v_data_ora})
        valore->set_visible(valore == adatto);
    // Until a field is chosen the text edit only keeps the line's place.
    v_alfa.set_enabled(scelto);
}

void TFILTROARC::v_aggiornaClick() {
    if (v_campo.index() <= 0 || v_operazione.index() <= 0)
        return;
    const sql::FieldKind tipo = (*tabella)[v_campo.text()].column().kind;
    const QString termine = v_campo.text() + ' ' + confronti.at(v_operazione.index() - 1).simbolo + ' ' +
                            letterale_per(tipo, campo_valore(tipo)->value());
    const QString precedenti = v_filtro_gesarc.text();
    v_filtro_gesarc.set_text(precedenti.isEmpty() ? termine : precedenti + " and " + termine);
    ricomincia();
}

void TFILTROARC::v_azzeraClick() {
    v_filtro_gesarc.clear();
    ricomincia();
}

void TFILTROARC::v_confermaClick() {
    tasto_esc = false;
    Close();
}

void TFILTROARC::ricomincia() {
    v_campo.set_index(0);
    v_operazione.set_index(0);
    v_alfa.clear();
    v_campoChange();
    v_campo.set_focus();
}

} // namespace zt
