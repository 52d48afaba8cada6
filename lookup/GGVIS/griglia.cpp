// The rows of a standard definition: their statement, their order and the current one.

#include "lookup/GGVIS.h"

namespace zt {

void TVIS::apri_standard() {
    leggi_definizione_standard();
    v_maiuscolo_minuscolo.set_checked(vis["maiuscolo_minuscolo"] == "si");
    order_by = vis["tipo_ordinamento"] == "ascendente" ? "asc" : "desc";
    order_sql = definizione.order_sql;
    filtro_extra = componi_filtro_extra(vis["campi"].text(), filtri());
    parole_filtro_extra = descrivi_filtro_extra(vis["campi"].text(), filtri(), definizione);
    const bool escludibile = !vis["campi"].text().trimmed().isEmpty() && ARC.utn["gestione_filtro_fisso_vis"] == "si";
    v_filtro_fisso.set_enabled(escludibile);
    v_filtro_fisso.set_checked(escludibile);

    colonna_ordinamento = definizione.didascalia(definizione.campo_ricerca);
    if (colonna_ordinamento.isEmpty()) {
        colonna_ordinamento = definizione.lista_campi_logici.front();
        if (!definizione.campo_ricerca.isEmpty())
            messaggio(msg::errore,
                      "campo codice per ordinamento non assegnato\rverificare che sia presente nella query");
    }
    leggi_colonne();
    verifica_chiave();
    v_esercizio_fiscale.set_enabled(query.has_field("esercizio"));
    v_esercizio_fiscale.set_checked(query.has_field("esercizio"));
    v_obsoleti.set_enabled(query.has_field("obsoleto"));

    // A large archive is not read whole unless the user asks.
    const bool con_filtro = assegna_valore_iniziale() || ricorda_filtro();
    imposta_tipo_filtro(tipo_like);
    mostra_filtri_in_vigore();
    if (con_filtro || tipo_like == tipo_filtro::nessuno)
        aggiorna_e_attiva_griglia();
    else
        v_filtro.set_focus();
}

/// Learns the kinds of the columns without reading a row, and gives them to the grid.
void TVIS::leggi_colonne() {
    v_griglia.set_dataset(nullptr);
    query.set_filter({});
    query.set_sql(definizione.testo_select() + " limit 0");
    query.open();
    tipo_campo_codice = assegna_tipo_campo(query[colonna_ordinamento].column());

    std::vector<ui::GridColumn> colonne;
    for (const QString& campo : definizione.lista_campi_logici)
        colonne.push_back({.field = campo, .format = formato_colonna(query[campo].column())});
    v_griglia.set_columns(std::move(colonne));
    v_griglia.set_dataset(&query);
    for (int indice = 0; indice < v_griglia.column_count(); ++indice)
        v_griglia.set_column_width(
            indice, static_cast<int>(definizione.lista_larghezza_colonne[indice] * sessione.fattore_risoluzione));
    v_griglia.set_selected_column(v_griglia.column_index(colonna_ordinamento));
    colora_titoli();
    carica_campi_filtro_extra();
}

void TVIS::colora_titoli() {
    for (int indice = 0; indice < v_griglia.column_count(); ++indice) {
        ui::GridColumn& colonna = v_griglia.edit_column(indice);
        const bool ordinata = colonna.field == colonna_ordinamento;
        colonna.title = colonna.field + (!ordinata ? "" : order_by == "asc" ? " ▴" : " ▾");
        colonna.title_color = ordinata ? Qt::green : Qt::cyan;
    }
}

QString TVIS::filtro_extra_attivo() const {
    return v_filtro_fisso.enabled() && !v_filtro_fisso.checked() ? QString() : filtro_extra;
}

QString TVIS::componi_sql() const {
    const bool secondario = !order_sql.isEmpty() && !campo_ordinamento_secondario.isEmpty();
    return definizione.testo_select() +
           componi_where({condizione_filtro_extra(), where_sql, filtro_extra_attivo(), filtro_multiplo,
                          v_esercizio_fiscale.checked() ? filtro_esercizio() : QString(),
                          v_obsoleti.enabled() && !v_obsoleti.checked() ? filtro_obsoleto() : QString()}) +
           componi_order_by(secondario ? order_sql + ',' + campo_ordinamento_secondario : order_sql, order_by);
}

void TVIS::aggiorna_griglia() {
    const ui::WaitCursor attesa;
    const int colonna_selezionata = v_griglia.selected_column();
    query.set_sql(componi_sql());
    query.set_filter({});
    query.open();
    try {
        if (!sessione.filtro_gesarc.isEmpty())
            query.set_filter(sessione.filtro_gesarc);
    } catch (const Error&) {
        // The filter of the archive being maintained means nothing to the lookup of another one.
    }
    filtro_impostato = query.filter();
    mostra_filtri_in_vigore();
    colora_titoli();
    posiziona();
    v_griglia.set_selected_column(colonna_selezionata);
}

void TVIS::mostra_filtri_in_vigore() {
    QStringList in_vigore;
    if (!filtro_extra_attivo().isEmpty())
        in_vigore << parole_filtro_extra;
    if (!filtro_multiplo.isEmpty())
        in_vigore << "filtro multiplo: " + parole_filtro_multiplo;
    v_filtro_impostato.set_text(in_vigore.join("\r\n"));
}

void TVIS::aggiorna_e_attiva_griglia() {
    aggiorna_griglia();
    v_griglia.set_focus();
}

/// To the first row that begins with `valore_locate`, else to the first that is not less, else to the last.
void TVIS::posiziona() {
    if (valore_locate.isEmpty() || query.empty())
        return;
    const bool esatto = v_maiuscolo_minuscolo.checked();
    if (query.locate(colonna_ordinamento, valore_locate, {.ignore_case = !esatto, .partial = true}))
        return;
    const int colonna = query.column_index(colonna_ordinamento);
    const auto precede = [&](const sql::Cell& cella) {
        if (tipo_campo_codice != tipo_campo::alfa)
            return cella.value().compare(valore_locate) < 0;
        return cella.text().compare(valore_locate, esatto ? Qt::CaseSensitive : Qt::CaseInsensitive) < 0;
    };
    int riga = 0;
    while (riga < query.record_count() && precede(query.row(riga).field(colonna)))
        ++riga;
    query.move_to(riga);
}

void TVIS::assegna_ordinamento(const QString& colonna) {
    colonna_ordinamento = colonna;
    tipo_campo_codice = assegna_tipo_campo(query[colonna].column());
    order_sql = "order by " + definizione.espressione(colonna);
    v_griglia.set_selected_column(v_griglia.column_index(colonna));
}

void TVIS::cambia_colonna_ordinamento(int indice) {
    if (!chiave_fissa.isEmpty())
        return;
    assegna_ordinamento(v_griglia.column(indice).field);
    if (tipo_like == tipo_filtro::nessuno) {
        valore_locate = query[colonna_ordinamento].text();
        v_filtro.set_text(valore_locate);
    }
    mostra_tipo_filtro();
    aggiorna_e_attiva_griglia();
}

void TVIS::v_grigliaTitleClick(int indice) {
    if (v_griglia.column(indice).field != colonna_ordinamento) {
        cambia_colonna_ordinamento(indice);
        return;
    }
    order_by = order_by == "asc" ? "desc" : "asc";
    aggiorna_e_attiva_griglia();
}

} // namespace zt
