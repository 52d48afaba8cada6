// The window of the classic lookup: its controls, its keys and the choice.

#include "lookup/GGVIS.h"

#include "core/excel.h"

#include <QKeySequence>

namespace zt {

ZT_REGISTER_FORM(TVISINH);

TVIS::bottone_filtro TVIS::crea_bottone_filtro(const QString& tipo, Qt::Key tasto) {
    return {tipo, tasto,
            add<ui::ToolButton>("v_" + QString(tipo).replace(' ', '_'),
                                {.caption = QString("%1 [%2]").arg(tipo, QKeySequence(tasto).toString()),
                                 .group = 1,
                                 .down = tipo == tipo_filtro::iniziale,
                                 .on_click = [this, tipo] { applica_tipo_filtro(tipo); }})};
}

TVIS::bottone_filtro TVIS::crea_bottone_riga(const QString& tipo, Qt::Key tasto) {
    const QString nome_tasto = QKeySequence(tasto).toString();
    return {tipo, tasto,
            add<ui::ToolButton>("v_" + nome_tasto.toLower(),
                                {.caption = QString("%1 [%2]").arg(tipo, nome_tasto),
                                 .hint = "filtro " + tipo + " sul valore della riga corrente",
                                 .enabled = false,
                                 .on_click = [this, tipo] { filtra_su_riga_corrente(tipo); }})};
}

void TVIS::FormCreate() {
    TVISBASE::FormCreate();
    sessione.stampa_dopo_lookup = false;
    set_caption("VIS");
    disponi_controlli();
    collega_griglia();
    collega_filtri();
    v_scegli.on_click.connect([this] { scegli(); });
    v_f5.on_click.connect([this] {
        apri_programma_gestione();
        v_griglia.set_focus();
    });
    Popup_griglia.add_item("Esportazione dati in formato Excel", [this] {
        if (const QString file = esporta_xls(query, caption()); !file.isEmpty())
            statusbar.set_text(0, "scritto il file " + file);
        query.first();
    });
}

void TVIS::disponi_controlli() {
    Row tipi;
    for (const bottone_filtro& tipo : bottoni_filtro)
        tipi.add(tipo.bottone);
    v_filtro.set_grows(true);
    v_valore_filtro_extra.set_grows(true);
    v_filtro_personalizzato.set_width(40);
    v_filtro_impostato.set_size(24, 2);
    v_filtro_impostato.set_grows(false);
    Row riga_corrente{"dalla riga corrente:"};
    for (const bottone_filtro& tipo : bottoni_riga)
        riga_corrente.add(tipo.bottone);
    gruppo_filtro.set_layout(
        Column{v_filtro, tipi, Row{v_data_nulla, v_maiuscolo_minuscolo, v_tutte_colonne}, riga_corrente});
    gruppo_filtro_extra.set_layout(Column{v_campo_filtro_extra, v_valore_filtro_extra});

    const Row comandi{v_esercizio_fiscale, v_obsoleti, v_filtro_fisso, Stretch{}, v_f5};
    Panel1.set_layout(
        Column{Row{gruppo_filtro, Column{gruppo_filtro_extra, Group{"filtri in vigore", Row{Grow{v_filtro_impostato}}}},
                   Column{Group{"filtro multiplo", Column{v_abilita_filtro_multiplo, v_disabilita_filtro_multiplo}},
                          Group{"layout", Column{v_layout, v_salva_layout}}}},
               comandi});
    pannello_personalizzato.set_layout(
        Row{v_filtro_personalizzato, v_numero_record, Stretch{}, v_bottone_personalizzato});
    corpo.set_layout(Column{Panel1, pannello_personalizzato, Grow{v_griglia}, Grow{cx_griglia}});
    set_layout(Column{corpo, Row{Stretch{}, v_scegli, v_esci}, statusbar});
}

void TVIS::collega_griglia() {
    const auto abilita_bottoni_riga = [this](bool abilitati) {
        for (const bottone_filtro& tipo : bottoni_riga)
            tipo.bottone.set_enabled(abilitati);
    };
    v_griglia.on_enter.connect([=, this] {
        statusbar.set_text(0, aiuto_griglia);
        abilita_bottoni_riga(true);
    });
    v_griglia.on_exit.connect([=] { abilita_bottoni_riga(false); });
    v_griglia.on_double_click.connect([this] { scegli(); });
    v_griglia.on_key_down.connect([this](ui::Key& key) { v_grigliaKeyDown(key); });
    v_griglia.on_key_press.connect([this](QChar& carattere) { digita_filtro(carattere); });
    v_griglia.on_title_click.connect([this](int indice) { v_grigliaTitleClick(indice); });
    v_griglia.set_row_select(ARC.utn["riga_vis"] == "si");
    v_griglia.set_popup_menu(&Popup_griglia);
    cx_griglia.set_popup_menu(&Popup_griglia);
}

void TVIS::apri_definizione() {
    if (sessione.layout_touch) {
        v_griglia.set_font_size(carattere_touch);
        cx_griglia.set_font_size(carattere_touch);
    }
    v_griglia.set_multiselect(multiselezione);
    cx_griglia.set_multiselect(multiselezione);
    v_f5.set_enabled(!programma_gestione.isEmpty());
    campo_ordinamento_secondario = vis["campo_ordinamento_secondario"].text().trimmed();
    tipo_like = tipo_filtro_iniziale(tipo_filtro::iniziale);
    personalizzata = vis["query_personalizzata"] != "no";
    if (personalizzata)
        apri_personalizzata();
    else
        apri_standard();
}

void TVIS::FormKeyDown(ui::Key& key) {
    TVISBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Escape))
        premuto_esc();
    if (personalizzata || !esiste_vis)
        return;
    if (key.take(Qt::Key_F5))
        apri_programma_gestione();
    for (const bottone_filtro& tipo : bottoni_filtro)
        if (key.take(tipo.tasto))
            applica_tipo_filtro(tipo.tipo);
}

void TVIS::premuto_esc() {
    ui::Edit& casella = personalizzata ? v_filtro_personalizzato : v_filtro;
    if (casella.text().isEmpty()) {
        tasto_esc = true;
        Close();
        return;
    }
    casella.clear();
    azzera_filtro_extra();
    casella.set_focus();
}

void TVIS::v_grigliaKeyDown(ui::Key& key) {
    const int ultima = v_griglia.column_count() - 1;
    const int ordinata = v_griglia.column_index(colonna_ordinamento);
    const bool frecce = ARC.utn["riga_vis"] == "si";
    if (key.take(Qt::Key_Return)) {
        scegli();
    } else if (key.take(Qt::Key_F1, ui::Ctrl)) {
        sessione.stampa_dopo_lookup = true;
        scegli();
    } else if (key.take(Qt::Key_Return, ui::Ctrl)) {
        v_filtro.set_focus();
    } else if (key.take(Qt::Key_Right, ui::Ctrl) || (frecce && key.take(Qt::Key_Right))) {
        cambia_colonna_ordinamento(ordinata == ultima ? 0 : ordinata + 1);
    } else if (key.take(Qt::Key_Left, ui::Ctrl) || (frecce && key.take(Qt::Key_Left))) {
        cambia_colonna_ordinamento(ordinata == 0 ? ultima : ordinata - 1);
    } else if (frecce && key.take(Qt::Key_Home)) {
        cambia_colonna_ordinamento(0);
    } else if (frecce && key.take(Qt::Key_End)) {
        cambia_colonna_ordinamento(ultima);
    }
    for (const bottone_filtro& tipo : bottoni_riga)
        if (key.take(tipo.tasto))
            filtra_su_riga_corrente(tipo.tipo);
}

void TVIS::assegna_risultato() {
    if (query_attiva("non è possibile selezionare dati con la griglia vuota"))
        restituisci_scelta(personalizzata ? cx_griglia.selected_rows() : v_griglia.marked_rows());
}

void TVIS::scegli() {
    assegna_risultato();
    scelto = !query.empty();
    Close();
}

void TVIS::apri_programma_gestione() {
    if (programma_gestione.isEmpty())
        return;
    assegna_risultato();
    if (esegui_programma_gestione())
        aggiorna_griglia();
}

} // namespace zt
