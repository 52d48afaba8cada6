// A classic lookup whose definition is a custom query.

#include "lookup/GGVIS.h"

#include "lookup/GGVISQUERY.h"

namespace zt {

void TVIS::apri_personalizzata() {
    for (ui::Control* standard : std::initializer_list<ui::Control*>{&Panel1, &v_griglia, &statusbar})
        standard->set_visible(false);
    pannello_personalizzato.set_visible(true);
    cx_griglia.set_visible(true);
    cx_griglia.set_dataset(&query);
    Popup_griglia.add_item("salva larghezza colonne", [this] { salva_larghezza_colonne(); });
    v_filtro_personalizzato.set_hint("valore del filtro");
    v_filtro_personalizzato.on_enter.connect([this] { v_filtro_personalizzato.move_caret_to_end(); });
    cx_griglia.on_key_press.connect([this](QChar& carattere) {
        if (cx_griglia.zone() != grid::RichGrid::Zone::rows || !avvia_filtro(carattere))
            return;
        v_filtro_personalizzato.set_text(std::exchange(carattere, QChar()));
        v_filtro_personalizzato.set_focus();
    });

    testo_sql = sostituisci_filtri(vis["testo_sql"].text(), filtri());
    v_filtro_personalizzato.set_text(sessione.risultato_lookup[0].text());
    esegui_query_personalizzata();
    verifica_chiave();
    imposta_colonne_query_personalizzata();
    cx_griglia.set_focus();
}

void TVIS::esegui_query_personalizzata() {
    v_numero_record.set_caption({});
    ui::repaint_windows();
    const ui::WaitCursor attesa;
    v_filtro_personalizzato.set_read_only(!ha_parametro(testo_sql));
    QString testo = sostituisci_parametro(testo_sql, v_filtro_personalizzato.text(), tipo_like);
    if (!campo_ordinamento_secondario.isEmpty() && sql::find_keyword(testo_sql, "order by") >= 0)
        testo += ',' + campo_ordinamento_secondario;
    query.set_sql(testo);
    query.open();
    v_numero_record.set_caption((query.record_count() == 1 ? "trovato " : "trovati ") +
                                QString::number(query.record_count()) + " record");
}

void TVIS::imposta_colonne_query_personalizzata() {
    const QList<int> larghezze = leggi_larghezze(vis["larghezza_colonne"].text(), query.column_count());
    cx_griglia.reset_columns();
    cx_griglia.rearrange([&](grid::Arrangement& disposizione) {
        for (grid::Column& colonna : disposizione.columns) {
            colonna.width =
                static_cast<int>(larghezze[query.column_index(colonna.field)] * sessione.fattore_risoluzione);
            colonna.format = formato_colonna(query[colonna.field].column());
        }
    });
}

void TVIS::v_bottone_personalizzatoClick() {
    const auto editor = ui::create<TVISQUERY>();
    editor->titolo = titolo(vis["descrizione"].text());
    editor->testo = testo_sql;
    editor->ShowModal();
    testo_sql = editor->testo;
    esegui_query_personalizzata();
    imposta_colonne_query_personalizzata();
}

} // namespace zt
