// The window of the newer lookup: its opening, its filters and its keys.

#include "lookup/GGVIS20.h"

#include "core/excel.h"
#include "platform/base/number.h"

#include <cmath>

namespace zt {

using zona = grid::RichGrid::Zone;

ZT_REGISTER_FORM(TVIS20INH);

ui::ToolButton& TVIS20::bottone(QString nome, QString caption, QString icona, QString hint, ui::Handler on_click) {
    return add<ui::ToolButton>(std::move(nome), {.caption = std::move(caption),
                                                 .hint = std::move(hint),
                                                 .icon = std::move(icona),
                                                 .on_click = std::move(on_click)});
}

void TVIS20::FormCreate() {
    TVISBASE::FormCreate();
    set_caption("VIS");
    disponi_controlli();
    cx_griglia.on_key_down.connect([this](ui::Key& key) { cx_griglia_tabellaKeyDown(key); });
    cx_griglia.on_key_press.connect([this](QChar& carattere) { cx_griglia_tabellaKeyPress(carattere); });
    v_filtro.on_key_down.connect([this](ui::Key& key) { v_filtroKeyDown(key); });
    v_filtro.on_enter.connect([this] {
        statusbar.set_text(0, "filtro globale");
        v_filtro.move_caret_to_end();
    });

    for (const auto& [estensione, voce] : voci_esportazione)
        popup_griglia.add_item(voce, [this, formato = QString(estensione)] { esporta_griglia(formato); });
    cx_griglia.set_popup_menu(&popup_griglia);
}

void TVIS20::disponi_controlli() {
    v_filtro.set_grows(true);
    v_filtro_impostato.set_size(24, 3);
    v_filtro_impostato.set_grows(false);
    gruppo_filtro_globale.set_layout(Column{Row{v_filtro, v_cerca}, Row{v_maiuscolo_minuscolo, v_obsoleti},
                                            Row{v_filtro_apertura, v_esercizio_fiscale}});
    gruppo_filtro.set_layout(
        Row{Column{v_reset_filtro, v_salva_filtro, v_carica_filtro}, Column{lbl_filtro_extra, v_filtro_impostato}});
    gruppo_layout.set_layout(Column{v_campi, v_salva_layout, Row{v_ordinamento, v_annulla_ordinamento}});
    Panel1.set_layout(Row{gruppo_filtro_globale, gruppo_filtro, gruppo_layout});
    corpo.set_layout(Column{Panel1, Grow{cx_griglia}});
    set_layout(Column{corpo, Row{Stretch{}, v_scegli, v_esci}, statusbar});
}

void TVIS20::apri_definizione() {
    if (sessione.layout_touch)
        cx_griglia.set_font_size(carattere_touch);
    cx_griglia.set_multiselect(multiselezione);
    v_maiuscolo_minuscolo.set_checked(vis["maiuscolo_minuscolo"] == "si");
    valore_iniziale();
    leggi_definizione_standard();
    ex_colonna_ricerca = definizione.didascalia(definizione.campo_ricerca);
    filtro_extra = componi_filtro_extra(vis["campi"].text(), filtri());
    v_filtro_impostato.set_text(descrivi_filtro_extra(vis["campi"].text(), filtri(), definizione));
    imposta_opzioni_filtro();
    apri_lookup(true);
    verifica_chiave();
    applica_layout();
    applica_filtro_iniziale();
    cx_griglia.set_focus();
}

void TVIS20::valore_iniziale() {
    Variant& risultato = sessione.risultato_lookup;
    const bool secondo = risultato.is_list() && campi_chiave.size() <= 2 && !risultato[1].text().isEmpty();
    v_filtro.set_text(risultato[secondo ? 1 : 0].text());
    if (secondo && campi_chiave.size() == 1)
        risultato = v_filtro.text();
}

void TVIS20::imposta_opzioni_filtro() {
    v_esercizio_fiscale.set_enabled(definizione.lista_campi_logici.contains("esercizio"));
    v_esercizio_fiscale.set_checked(v_esercizio_fiscale.enabled());
    v_obsoleti.set_enabled(definizione.lista_campi_logici.contains("obsoleto"));
    v_filtro_apertura.set_checked(tipo_filtro_iniziale(tipo_filtro::completo) != tipo_filtro::nessuno);
    for (ui::CheckBox* opzione : {&v_esercizio_fiscale, &v_obsoleti})
        opzione->on_click.connect([this] { riapri_lookup(); });
}

void TVIS20::apri_lookup(bool prima_apertura) {
    righe_da_leggere = prima_apertura && v_filtro_apertura.checked() && v_filtro.text().isEmpty();
    leggi_righe();
    cx_griglia.reset_columns();
}

void TVIS20::leggi_righe() {
    const ui::WaitCursor attesa;
    statusbar.set_text(0, "attendere...");
    query.set_sql(
        definizione.testo_select() +
        componi_where({v_esercizio_fiscale.checked() ? filtro_esercizio() : QString(),
                       v_obsoleti.enabled() && !v_obsoleti.checked() ? filtro_obsoleto() : QString(), filtro_extra}) +
        (righe_da_leggere ? " limit 0" : ""));
    query.open();
    statusbar.set_text(0, aiuto_griglia);
}

void TVIS20::riapri_lookup() {
    apri_lookup(false);
    cx_griglia.focus_rows();
}

void TVIS20::cx_griglia_tabellaDataControllerFilterChanged() {
    if (std::exchange(righe_da_leggere, false))
        leggi_righe();
}

void TVIS20::applica_layout() {
    if (const QByteArray layout = vis["layout_dx"].blob(); !layout.isEmpty()) {
        try {
            cx_griglia.restore_layout(layout);
        } catch (const Error&) {
            // The lookup is of use without it, and the next save replaces it.
        }
    } else {
        cx_griglia.rearrange([this](grid::Arrangement& disposizione) {
            for (grid::Column& colonna : disposizione.columns)
                colonna.width =
                    static_cast<int>(std::lround(definizione.lista_larghezza_colonne.value(
                                                     query.column_index(colonna.field), larghezza_predefinita) *
                                                 sessione.fattore_risoluzione));
        });
    }
    cx_griglia.rearrange([this](grid::Arrangement& disposizione) {
        for (grid::Column& colonna : disposizione.columns)
            if (colonna.format.isEmpty())
                colonna.format = formato_colonna(query[colonna.field].column());
    });
    cx_griglia.go_to_top();
}

QString TVIS20::colonna_ricerca() const {
    return definizione.espressione(ex_colonna_ricerca).isEmpty() ? definizione.lista_campi_logici.front()
                                                                 : ex_colonna_ricerca;
}

void TVIS20::applica_filtro_iniziale() {
    const QString testo = v_filtro.text();
    if (testo.isEmpty())
        return;
    if (!v_filtro_apertura.checked()) {
        const std::vector<grid::SortKey> ordine = cx_griglia.arrangement().row_order();
        query.locate(ordine.empty() ? colonna_ricerca() : ordine.front().field, testo,
                     {.ignore_case = true, .partial = true});
        return;
    }
    const sql::Column& chiave = query[campo_chiave(campi_chiave.front())].column();
    if (chiave.is_numeric() && testo == "0")
        return;
    if (chiave.is_numeric() && parse_number(testo))
        cx_griglia.set_filter({.conditions = {{chiave.name, grid::Operator::like, testo}}});
    else if (chiave.is_numeric() || chiave.is_text() || chiave.is_date())
        filtro_globale();
}

void TVIS20::filtro_globale() {
    grid::Filter filtro{.junction = grid::Junction::any};
    for (const grid::Column& colonna : cx_griglia.arrangement().columns)
        if (colonna.field != "obsoleto" && !v_filtro.text().isEmpty())
            filtro.conditions.push_back({colonna.field, grid::Operator::like, '%' + v_filtro.text() + '%'});
    cx_griglia.set_filter(std::move(filtro));
    cx_griglia.focus_rows();
}

void TVIS20::annulla_filtro() {
    v_filtro.clear();
    cx_griglia.set_filter({});
}

void TVIS20::assegna_scelta() {
    restituisci_scelta(cx_griglia.selected_rows());
    scelto = true;
    Close();
}

void TVIS20::FormKeyDown(ui::Key& key) {
    TVISBASE::FormKeyDown(key);
    if (!v_filtro.text().isEmpty() && key.take(Qt::Key_Escape)) {
        v_filtro.clear();
        v_filtro.set_focus();
    }
    chiudi_con_esc(key);
    if (!esiste_vis)
        return;
    if (key.take(Qt::Key_F6))
        annulla_filtro();
    else if (key.take(Qt::Key_F5) && !programma_gestione.isEmpty())
        esegui_programma_gestione();
    else if (key.take(Qt::Key_F3, ui::Ctrl) || key.take(Qt::Key_G, ui::Ctrl))
        cx_griglia.focus_next_filter_cell();
}

void TVIS20::cx_griglia_tabellaKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_Return, ui::Ctrl))
        v_filtro.set_focus();
    if (cx_griglia.zone() != zona::filter_row)
        return;
    const QString testo = cx_griglia.filter_cell_text();
    if (key.take(Qt::Key_F2))
        cx_griglia.apply_filter_cell(testo + '%');
    else if (key.take(Qt::Key_F3))
        cx_griglia.apply_filter_cell('%' + testo);
    else if (key.take(Qt::Key_F4))
        cx_griglia.apply_filter_cell('%' + testo + '%');
}

void TVIS20::cx_griglia_tabellaKeyPress(QChar& carattere) {
    if (cx_griglia.zone() != zona::rows || !avvia_filtro(carattere))
        return;
    v_filtro.set_text(std::exchange(carattere, QChar()));
    v_filtro.set_focus();
}

void TVIS20::v_filtroKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_Return))
        filtro_globale();
    else if (key.take(Qt::Key_Delete, ui::Ctrl))
        annulla_filtro();
}

void TVIS20::elenca_ordinamento() {
    constexpr std::size_t voci_elencate = 6;
    const std::vector<grid::SortKey> ordine = cx_griglia.arrangement().row_order();
    mnu_ordinamento.clear();
    for (const grid::SortKey& colonna_ordinata : std::span(ordine).first(std::min(ordine.size(), voci_elencate)))
        mnu_ordinamento.add_item(colonna_ordinata.field);
}

} // namespace zt
