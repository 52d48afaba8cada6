// The tool bar of the result window: sorting, pivot view, print, and the programs that it runs on a row.

#include "results/GGVISESEGUI.h"

#include "core/finestre.h"
#include "results/finestra_query.h"

namespace zt {

void TVISESEGUI::tb_ordinamentoClick() {
    cx_griglia.rearrange([](grid::Arrangement& disposizione) { disposizione.sorting.clear(); });
}

std::vector<grid::SortKey> TVISESEGUI::colonne_ordinate() const {
    constexpr std::size_t voci_elencate = 6;
    std::vector<grid::SortKey> ordine = cx_griglia.arrangement().row_order();
    ordine.resize(std::min(ordine.size(), voci_elencate));
    return ordine;
}

void TVISESEGUI::mnu_ordinamentoPopup() {
    mnu_ordinamento.clear();
    const grid::Arrangement& disposizione = cx_griglia.arrangement();
    for (const grid::SortKey& chiave : colonne_ordinate())
        if (const auto colonna = std::ranges::find(disposizione.columns, chiave.field, &grid::Column::field);
            colonna != disposizione.columns.end())
            mnu_ordinamento.add_item(colonna->caption).set_name("c_" + colonna->field);
}

void TVISESEGUI::tb_pivotClick() {
    auto pivot = crea_finestra<finestra_query>("PIVOTQUERY");
    if (!pivot)
        return;
    if (auto* programma = dynamic_cast<programma_eseguibile*>(pivot.form.get()))
        programma->codice = cod_programma;
    pivot->query_staquery = &query_vis;
    pivot.form->ShowModal();
}

void TVISESEGUI::tb_stampaClick() {
    auto stampa = crea_finestra<finestra_query>("STAQUERY");
    if (!stampa)
        return;
    if (auto* programma = dynamic_cast<programma_eseguibile*>(stampa.form.get()))
        programma->codice = cod_programma == "ESEQUERY" ? programma_stampa_esequery : cod_programma;
    std::vector<std::pair<QString, bool>> ordine;
    for (const grid::SortKey& chiave : colonne_ordinate())
        ordine.emplace_back(chiave.field, chiave.descending);
    query_vis_ordinata.set_connection(query_vis.connection());
    query_vis_ordinata.set_sql(ordina_stampa(query_vis.sql(), ordine));
    for (const QString& parametro : query_vis.param_names())
        query_vis_ordinata.param(parametro) = query_vis.param(parametro);
    stampa->query_staquery = &query_vis_ordinata;
    stampa.form->ShowModal();
}

void TVISESEGUI::tool_chiama_programmaClick() {
    std::ranges::copy(parametri_extra_per_chiamata, sessione.valori_passati.begin());
    Variant valore;
    if (parametri_tool_chiama.size() == 1) {
        valore = query_vis[parametri_tool_chiama.front()].text();
    } else if (!parametri_tool_chiama.isEmpty()) {
        Variant::List valori;
        for (const QString& campo : parametri_tool_chiama)
            valori.emplace_back(query_vis[campo].text());
        valore = valori;
    }
    esegui_programma(programma_tool_chiama, valore);
}

void TVISESEGUI::tool_analisi_evasioneClick() {
    if (!cx_griglia.has_current_row())
        return;
    auto dettaglio = crea_finestra<finestra_evasione>("DETEVA");
    if (!dettaglio)
        return;
    // A setting left empty, or naming no field of these rows, hands an empty value.
    const auto campo = [this](const QString& nome) {
        return query_vis.has_field(nome) ? query_vis[nome].text() : QString();
    };
    const auto numero = [this](const QString& nome) {
        return query_vis.has_field(nome) ? query_vis[nome].integer() : 0;
    };
    dettaglio->modulo = eva_modulo;
    dettaglio->origine = eva_origine == "tipo_documento" ? campo("tipo_documento") : eva_origine;
    dettaglio->cfg_codice = campo(eva_cfg_codice);
    dettaglio->cfg_descrizione = campo(eva_cfg_descrizione);
    dettaglio->art_codice = campo(eva_art_codice);
    dettaglio->art_descrizione = campo(eva_art_descrizione);
    dettaglio->progressivo = numero(eva_progressivo);
    dettaglio->riga = numero(eva_riga);
    if (!eva_differite.isEmpty())
        dettaglio->differite = campo(eva_differite);
    dettaglio.form->ShowModal();
}

void TVISESEGUI::cancella_riga() {
    if (messaggio(msg::domanda_no, "confermi la cancellazione della riga?") != msg::si)
        return;
    query_vis.remove();
}

} // namespace zt
