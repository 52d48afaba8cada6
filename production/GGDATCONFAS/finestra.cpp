// The window, its combo, and the two grids of the results with their order and colours.

#include "production/GGDATCONFAS.h"

#include "core/controlli.h"
#include "core/programmi.h"

#include <array>

namespace zt {

ZT_REGISTER_FORM(TDATCONFAS);

namespace {

/// The user's rows with their phase, order, document type and article.
const QString righe_dettaglio =
    "select d.progressivo, d.sequenza, d.fas_codice, fas.descrizione fas_descrizione, d.data, d.quantita,"
    " d.quantita_precedente, if(opc.situazione = 'iniziata', 'si', 'no') iniziata, opt.top_codice,"
    " top.descrizione top_descrizione, opt.numero_documento, opt.serie_documento, opt.data_documento,"
    " opt.art_codice, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione, d.id_opc, d.id"
    " from arc_ordinamento.datconfas d"
    " left join fas on fas.codice = d.fas_codice"
    " left join opc on opc.id = d.id_opc"
    " left join opt on opt.progressivo = d.progressivo"
    " left join top on top.codice = opt.top_codice"
    " left join art on art.codice = opt.art_codice"
    " where d.utn_codice = :utn_codice";

/// What orders the detail rows, by the column clicked (1 to 15).
constexpr std::array<const char*, 15> ordini_dettaglio = {
    "d.progressivo, d.sequenza, d.fas_codice, d.data",
    "d.sequenza, d.fas_codice, d.data",
    "d.fas_codice, d.data",
    "fas.descrizione",
    "d.data, d.fas_codice",
    "d.quantita",
    "d.quantita_precedente",
    "iniziata",
    "opt.top_codice",
    "top.descrizione",
    "opt.numero_documento",
    "opt.serie_documento",
    "opt.data_documento",
    "opt.art_codice",
    "art_descrizione",
};

/// Every day of the calendar between the user's first and last booked day, with what each phase code booked; a
/// day nobody booked shows once, empty, and one that only others booked not at all. Where a user reads its own rows
/// of the work tables alone, the others' days come from the view of the suite's account that gives the days booked
/// and nothing else.
QString righe_riepilogo() {
    const QString prenotati = ARC.arcsor.database() == database_lavoro_utente ? "arc_ordinamento.datconfas_giorni"
                                                                              : "arc_ordinamento.datconfas";
    return "select g.giorno data, elt(dayofweek(g.giorno), 'domenica', 'lunedì', 'martedì', 'mercoledì', 'giovedì',"
           " 'venerdì', 'sabato') giorno, dayofweek(g.giorno) numero_giorno, d.fas_codice, fas.descrizione,"
           " d.quantita_lavoro tempo_teorico, sum(d.quantita) tempo_occupato,"
           " d.quantita_lavoro - sum(d.quantita) disponibilita"
           " from gio g"
           " left join arc_ordinamento.datconfas d on d.data = g.giorno and d.utn_codice = :utn_codice"
           " left join fas on fas.codice = d.fas_codice"
           " where g.giorno between (select min(data) from arc_ordinamento.datconfas where utn_codice = :utn_codice)"
           " and (select max(data) from arc_ordinamento.datconfas where utn_codice = :utn_codice)"
           " and (d.utn_codice is not null or not exists"
           " (select 1 from " +
           prenotati +
           " altri where altri.data = g.giorno))"
           " group by g.giorno, d.fas_codice, d.quantita_lavoro, fas.descrizione"
           " order by g.giorno, d.fas_codice";
}

constexpr int sabato = 7, domenica = 1;

ui::GridColumn colonna(QString campo, QString titolo, int larghezza = 0, QString formato = {}) {
    return {.field = std::move(campo),
            .title = std::move(titolo),
            .width = larghezza,
            .format = std::move(formato),
            .title_color = TDATCONFAS::titolo_colonna};
}

} // namespace

TDATCONFAS::TDATCONFAS()
    : v_griglia(add<trzdbgrid_zt>(
          "v_griglia",
          {.hint = "[Invio o doppio click = esegui gestione ordine di produzione selezionato]",
           .dataset = &dettaglio,
           .columns = {colonna("progressivo", "progressivo", 8), colonna("sequenza", "sequenza", 5),
                       colonna("fas_codice", "fase", 10), colonna("fas_descrizione", "descrizione", 16),
                       colonna("data", "data"), colonna("quantita", "tempo", 8, "0;-0;0"),
                       colonna("quantita_precedente", "tempo prec.", 8, "0;-0;#"), colonna("iniziata", "iniziata", 4),
                       colonna("top_codice", "codice", 5), colonna("top_descrizione", "descrizione", 14),
                       colonna("numero_documento", "numero", 8, "0;0;#"), colonna("serie_documento", "serie", 5),
                       colonna("data_documento", "data"), colonna("art_codice", "articolo", 10),
                       colonna("art_descrizione", "descrizione", 18)},
           .rows = 14,
           .on_double_click = [this] { v_grigliaDoubleClick(); },
           .on_title_click = [this](int colonna) { v_grigliaTitleClick(colonna); },
           .on_key_down = [this](ui::Key& key) { v_grigliaKeyDown(key); },
           .on_draw_cell = [this](ui::GridCell& cella) { v_grigliaDrawCell(cella); }})),
      v_griglia_fasi(add<trzdbgrid_zt>("v_griglia_fasi",
                                       {.hint = "occupazione giornaliera delle fasi",
                                        .dataset = &riepilogo,
                                        .columns = {{.field = "data", .title = "data"},
                                                    {.field = "giorno", .title = "giorno", .width = 10},
                                                    {.field = "fas_codice", .title = "fase", .width = 10},
                                                    {.field = "descrizione", .title = "descrizione", .width = 24},
                                                    {.field = "tempo_teorico", .title = "tempo teorico", .width = 9},
                                                    {.field = "tempo_occupato", .title = "tempo occupato", .width = 9},
                                                    {.field = "disponibilita", .title = "disponibilità", .width = 9}},
                                        .rows = 14,
                                        .on_draw_cell = [](ui::GridCell& cella) { v_griglia_fasiDrawCell(cella); }})) {}

void TDATCONFAS::FormCreate() {
    tab_pagina2_abilitata = true;
    TELABORA::FormCreate();
    unita = unita_da_impostazione(ARC.dit["um_datconfas"].text());
    pannello_parametri.set_layout(Column{Row{v_tipo_elaborazione, Stretch{}}});
    pagina_dettaglio.set_layout(Grow(v_griglia));
    pagina_riepilogo.set_layout(Grow(v_griglia_fasi));
    pannello_esposizione.set_layout(Column{Row{v_precedente, Stretch{}, v_aggiorna}, Grow(tab_griglie)});
}

void TDATCONFAS::FormShow() {
    TELABORA::FormShow();
    pagina_riepilogo.set_visible(false);
    ordinamento = 1;
    if (progressivo == 0) {
        v_tipo_elaborazione.set_items({elabora_tutti, elaborazione_precedente});
        v_tipo_elaborazione.set_index(0);
        return;
    }
    v_tipo_elaborazione.set_items({elabora_ordine, elabora_tutti});
    if (!ordine_gia_pianificato()) {
        v_tipo_elaborazione.set_index(0);
        return;
    }
    v_tipo_elaborazione.set_index(1);
    disabilita_controllo(v_tipo_elaborazione);
}

bool TDATCONFAS::ordine_gia_pianificato() const {
    return ARC.arcdit.value("select priorita from opt where progressivo = :progressivo", progressivo).integer() != 0 ||
           ARC.arcdit.exists("select 1 from opcdatfas join opc on opc.id = opcdatfas.id_opc"
                             " where opc.progressivo = :progressivo limit 1",
                             progressivo);
}

void TDATCONFAS::pannello_parametriEnter() {
    TELABORA::pannello_parametriEnter();
    pagina_riepilogo.set_visible(false);
}

void TDATCONFAS::visualizza_dettaglio() {
    for (int indice = 0; indice < v_griglia.column_count(); ++indice)
        v_griglia.edit_column(indice).title_color = indice + 1 == ordinamento ? titolo_ordinamento : titolo_colonna;
    dettaglio.set_sql(righe_dettaglio + " order by " + ordini_dettaglio.at(static_cast<std::size_t>(ordinamento - 1)) +
                      ", d.id");
    dettaglio.param("utn_codice") = sessione.utente_corrente;
    dettaglio.open();
}

void TDATCONFAS::v_grigliaTitleClick(int colonna) {
    if (colonna < 0 || colonna >= static_cast<int>(ordini_dettaglio.size()))
        return;
    const int id = dettaglio.empty() ? 0 : dettaglio["id"].integer();
    ordinamento = colonna + 1;
    visualizza_dettaglio();
    if (id != 0)
        dettaglio.locate("id", id);
}

void TDATCONFAS::v_grigliaKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_Return) || key.take(Qt::Key_Enter))
        v_grigliaDoubleClick();
}

void TDATCONFAS::v_grigliaDoubleClick() {
    if (dettaglio.empty() || dettaglio["progressivo"].integer() == 0)
        return;
    esegui_programma("GESORDP", dettaglio["progressivo"].integer());
}

void TDATCONFAS::v_grigliaDrawCell(ui::GridCell& cella) const {
    const QString& campo = cella.column.field;
    if (campo == "progressivo" && progressivo != 0 && cella.record["progressivo"].integer() == progressivo)
        cella.color = QColor("yellow");
    else if (campo == "iniziata" && cella.record["iniziata"].text() == "si")
        cella.color = QColor("lime");
    else if (campo == "quantita_precedente" && cella.record["quantita_precedente"].value().integer64() != 0 &&
             cella.record["quantita_precedente"].value().integer64() != cella.record["quantita"].value().integer64())
        cella.color = QColor("fuchsia");
    else
        return;
    cella.text_color = Qt::black;
}

void TDATCONFAS::apri_riepilogo() {
    riepilogo.set_sql(righe_riepilogo());
    riepilogo.param("utn_codice") = sessione.utente_corrente;
    riepilogo.open();
}

void TDATCONFAS::v_griglia_fasiDrawCell(ui::GridCell& cella) {
    if (cella.column.field != "giorno")
        return;
    const int giorno = cella.record["numero_giorno"].integer();
    if (giorno == sabato)
        cella.color = QColor("aqua");
    else if (giorno == domenica)
        cella.color = QColor("lime");
    else
        return;
    cella.text_color = Qt::black;
}

} // namespace zt
