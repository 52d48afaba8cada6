// The result window: its opening, its columns, its keys and the programs that a row opens.

#include "results/GGVISESEGUI.h"

#include "core/controlli.h"
#include "core/numeri.h"
#include "core/testi.h"
#include "framework/barra_programmi.h"

namespace zt {

ZT_REGISTER_FORM(TVISESEGUI);

std::vector<double> TVISESEGUI::valori_della_colonna(const QString& campo) const {
    std::vector<double> valori;
    valori.reserve(query_vis.record_count());
    for (int riga = 0; riga < query_vis.record_count(); ++riga)
        if (const Variant valore = query_vis.row(riga)[campo]; valore.is_numeric())
            valori.push_back(valore.number());
    return valori;
}

ui::ToolButton& TVISESEGUI::strumento(QString nome, QString caption, QString icona, QString hint,
                                      ui::Handler on_click) {
    return add<ui::ToolButton>(std::move(nome), {.caption = std::move(caption),
                                                 .hint = std::move(hint),
                                                 .icon = std::move(icona),
                                                 .on_click = std::move(on_click)});
}

void TVISESEGUI::FormCreate() {
    TBASE::FormCreate();
    set_caption("VISESEGUI Visualizza dati programma ESEGUI");
    campo_condizione.clear();
    disponi_controlli();
    prepara_menu();
    cx_griglia.on_exit.connect([this] { cx_grigliaExit(); });
    cx_griglia.on_key_down.connect([this](ui::Key& key) { cx_griglia_tabellaKeyDown(key); });
    cx_griglia.on_link_click.connect([](const QString& indirizzo) { apri_documento(indirizzo); });
    cx_griglia.set_cell_colors(
        [this](const sql::Record& riga, const QString& campo) { return colore_cella(riga, campo); });
    sottoscrizioni.push_back(query_vis.changed.subscribe([this](sql::Change cambio) {
        if (cambio == sql::Change::position || cambio == sql::Change::rows)
            query_visAfterScroll();
    }));
}

void TVISESEGUI::disponi_controlli() {
    ToolBar1.append(Row{tb_info, tb_pivot, tb_ordinamento, tb_elenco_ordinamento, tb_filtro, tb_stampa, tool_find});
    ToolBar1.append_separator();
    ToolBar1.append(tool_chiama_programma);
    ToolBar1.append_separator();
    separatore1 = components<ui::Control>().back();
    ToolBar1.append(tool_analisi_evasione);
    for (ui::Control* nascosto :
         std::initializer_list<ui::Control*>{&tool_chiama_programma, separatore1, &tool_analisi_evasione})
        nascosto->set_visible(false);
    set_layout(Column{ToolBar1, Grow{cx_griglia}, statusbar});
}

void TVISESEGUI::FormShow() {
    TBASE::FormShow();
    cx_griglia.set_editable(modifica);
    set_caption(descrizione_programma);
    set_maximized(true);
    lista_programmi_collegati = programma_collegato.split(QRegularExpression("[,\\s]+"), Qt::SkipEmptyParts);
    lista_valori_confronto = valori_confronto.split(',');
    if (!programma_collegato.isEmpty() && !campo_programma_collegato.isEmpty())
        cx_griglia.set_hint("[invio o doppio click] esecuzione programma " + programma_collegato);
    leggi_righe();
    prepara_colonne();
    carica_layout_utente();
    cx_griglia.go_to_top();
    taskbar_aggiungi_programma("VISESEGUI", descrizione_programma, *this);
    timer_primo_piano.start();
    cx_griglia.set_focus();
}

void TVISESEGUI::leggi_righe() {
    if (query == nullptr)
        throw Error("la visualizzazione non ha ricevuto la query del programma");
    vita_query = query->lifetime();
    TMyQuery_zt pgp(ARC.arc, "select campi_sit, join_sit from pgp where prg_codice = :prg_codice");
    if (pgp.open(programma_base) && !pgp["campi_sit"].text().trimmed().isEmpty())
        query->set_sql(personalizza_testo_sql(query->sql(), pgp["campi_sit"].text(), pgp["join_sit"].text()));
    const ui::WaitCursor attesa;
    query_vis.set_connection(query->connection());
    query_vis.set_sql(query->sql());
    for (const QString& parametro : query->param_names())
        query_vis.param(parametro) = query->param(parametro);
    query_vis.open();
}

void TVISESEGUI::prepara_colonne() {
    QHash<QString, std::pair<QString, bool>> formati;
    for (const QString& voce : lista_campi) {
        const QStringList parti = voce.split('|');
        formati[parti.value(0).trimmed().toLower()] = {parti.value(1), parti.value(2).trimmed() != "no"};
    }
    QStringList collegamenti;
    cx_griglia.rearrange([&](grid::Arrangement& disposizione) {
        for (grid::Column& colonna : disposizione.columns) {
            const sql::Column& campo = query_vis[colonna.field].column();
            colonna.caption = didascalia_campo(colonna.field, titoli_minuscoli == "si");
            if (colonna.caption.contains("link", Qt::CaseInsensitive))
                collegamenti << colonna.field;
            const auto formato = formati.find(colonna.field.toLower());
            if (formato != formati.end()) {
                colonna.format = formato->first;
                colonna.visible = formato->second;
            }
            // Only amounts are summed, in the footer and in each group's; a count or a year keeps its plain
            // figures, and a price or a quantity shows the decimals that the company gives it.
            colonna.sums_in_groups = colonna_da_sommare(campo);
            if (colonna.sums_in_groups)
                colonna.summaries = {grid::Summary::sum};
            if (colonna.format.isEmpty() && campo.kind == sql::FieldKind::number)
                colonna.format = formato_numero(decimali_colonna(campo, valori_della_colonna(colonna.field)));
        }
    });
    cx_griglia.set_link_fields(collegamenti);
    // The situation of customers and suppliers lets the user open its cells to copy them, its notes kept as blobs
    // each in a drop-down of its whole text; nothing there can be changed.
    if (cod_programma == "SITCCFES") {
        QStringList note;
        for (const sql::Column& campo : query_vis.columns())
            if (campo.kind == sql::FieldKind::blob)
                note << campo.name;
        cx_griglia.set_read_only_editors(true, note);
    }
}

void TVISESEGUI::carica_layout_utente() {
    TMyQuery_zt laydx(ARC.arc, "select layout from laydx where utn_codice = :utn_codice and prg_codice = :prg_codice "
                               "and que_codice = :que_codice order by id");
    if (laydx.open(sessione.utente_corrente, programma_base, codice_query))
        cx_griglia.restore_layout(laydx["layout"].blob());
}

void TVISESEGUI::porta_in_primo_piano() {
    // A window opened from it meanwhile, such as the print, stays in front.
    if (is_open() && !ui::open_forms().empty() && ui::open_forms().back() == this)
        Show();
}

void TVISESEGUI::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    // Esc in a cell's editor gives up the change alone.
    if (!cx_griglia.is_editing())
        chiudi_con_esc(key);
}

void TVISESEGUI::FormClose() {
    TBASE::FormClose();
    if (!vita_query.expired())
        query->close();
}

void TVISESEGUI::FormDestroy() {
    taskbar_rimuovi_programma(*this);
    TBASE::FormDestroy();
}

void TVISESEGUI::cx_grigliaEnter() {
    tool_chiama_programma.set_visible(attiva_tool_chiama_programma);
    tool_chiama_programma.set_enabled(true);
    tool_analisi_evasione.set_visible(attiva_tool_analisi_evasione);
    separatore1->set_visible(attiva_tool_chiama_programma && attiva_tool_analisi_evasione);
}

void TVISESEGUI::cx_grigliaExit() {
    tool_chiama_programma.set_enabled(false);
}

void TVISESEGUI::cx_griglia_tabellaKeyDown(ui::Key& key) {
    if (cx_griglia.zone() != grid::RichGrid::Zone::rows || cx_griglia.is_editing() || !cx_griglia.has_current_row())
        return;
    if (key.take(Qt::Key_Return) || key.take(Qt::Key_Enter))
        esegui_collegato();
    else if (key.take(Qt::Key_F9))
        mostra_testo_cella();
    else if (modifica && key.take(Qt::Key_Delete))
        cancella_riga();
}

void TVISESEGUI::mostra_testo_cella() {
    const QString campo = cx_griglia.current_field();
    if (campo.isEmpty())
        return;
    // The situation of customers and suppliers also shows its notes kept as blobs.
    const sql::Column& colonna = query_vis[campo].column();
    if (colonna.is_text() || (cod_programma == "SITCCFES" && colonna.kind == sql::FieldKind::blob))
        edit_note(query_vis[campo].text(), false, 10);
}

void TVISESEGUI::cx_griglia_tabellacelldblclick() {
    const QString campo = cx_griglia.current_field();
    if (!campo.isEmpty()) {
        static const QRegularExpression indirizzo("https?://\\S*", QRegularExpression::CaseInsensitiveOption);
        if (const QRegularExpressionMatch trovato = indirizzo.match(query_vis[campo].text()); trovato.hasMatch())
            apri_documento(trovato.captured());
    }
    esegui_collegato();
}

Variant TVISESEGUI::valore_campo(const QString& campo) const {
    return query_vis[campo.trimmed()].value();
}

void TVISESEGUI::esegui_collegato() {
    if (programma_collegato.isEmpty() || campo_programma_collegato.isEmpty() || !cx_griglia.has_current_row())
        return;
    constexpr int posto_riga = 29;
    constexpr int posto_riga_dettaglio = 28;
    if (!riga_programma_collegato.isEmpty())
        sessione.valori_passati[posto_riga] = query_vis[riga_programma_collegato].integer();
    if (!riga_dettaglio_programma_collegato.isEmpty())
        sessione.valori_passati[posto_riga_dettaglio] = query_vis[riga_dettaglio_programma_collegato].integer();
    Variant valore_collegato;
    if (campo_programma_collegato.contains(';')) {
        Variant::List valori;
        for (const QString& campo : campo_programma_collegato.split(';', Qt::SkipEmptyParts))
            valori.push_back(valore_campo(campo));
        valore_collegato = valori;
    } else {
        valore_collegato = valore_campo(campo_programma_collegato);
    }
    if (campo_condizione.isEmpty()) {
        esegui_programma(programma_collegato, valore_collegato);
        return;
    }
    const qsizetype posto = lista_valori_confronto.indexOf(query_vis[campo_condizione].text());
    if (posto >= 0 && posto < lista_programmi_collegati.size())
        esegui_programma(lista_programmi_collegati[posto], valore_collegato);
}

namespace {

bool analisi_abilitata(const QString& codice, const sql::Dataset& righe) {
    const auto valore = [&](const char* campo) { return righe.has_field(campo) ? righe[campo].text() : QString(); };
    const QString tipo = valore("tipo_documento");
    const QString situazione = valore("situazione");
    const bool consolidato = situazione == "consolidato";
    const bool anche_parziale = consolidato || situazione == "consolidato parziale";
    if (codice == "SITDOCVES") {
        const bool differite = !valore("tdo_codice_differite").isEmpty();
        return (tipo == "ddt" && !differite && anche_parziale) ||
               (QStringList{"bolla", "corrispettivo", "ddt"}.contains(tipo) && differite && consolidato);
    }
    if (codice == "SITDOCAES") {
        const bool differite = !valore("tda_codice_differite").isEmpty();
        return tipo == "ddt" && ((!differite && anche_parziale) || (differite && consolidato));
    }
    return situazione == "evaso" || situazione == "evaso parziale";
}

} // namespace

void TVISESEGUI::query_visAfterScroll() {
    const bool per_codice = cod_programma == "SITDOCVES" || cod_programma == "SITDOCAES";
    if (!per_codice && !attiva_tool_analisi_evasione)
        return;
    tool_analisi_evasione.set_enabled(query_vis.is_open() && !query_vis.empty() &&
                                      analisi_abilitata(cod_programma, query_vis));
}

QColor TVISESEGUI::colore_cella(const sql::Record& riga, const QString& campo) const {
    if (cod_programma == "SITCCFES" && (campo == "data_richiamo" || campo == "utente_richiamo") &&
        riga.dataset().has_field("data_richiamo")) {
        const Date richiamo = riga["data_richiamo"].date();
        return richiamo < today() ? QColor(Qt::red) : richiamo == today() ? QColor(Qt::yellow) : QColor(Qt::green);
    }
    if (cod_programma == "SITCASES" && campo == "avanzamento") {
        constexpr double completo = 100;
        const double avanzamento = riga["avanzamento"].number();
        return avanzamento > completo ? QColor(Qt::red) : avanzamento != 0 ? QColor(Qt::green) : QColor();
    }
    return {};
}

void TVISESEGUI::setta_tool_chiama_programma(const Variant::List& parametri_extra, const QString& nome_programma,
                                             const QStringList& parametri_programma) {
    attiva_tool_chiama_programma = true;
    parametri_extra_per_chiamata = {};
    for (std::size_t indice = 0; indice < std::min(parametri_extra.size(), parametri_extra_per_chiamata.size());
         ++indice)
        parametri_extra_per_chiamata.at(indice) = parametri_extra[indice];
    programma_tool_chiama = nome_programma;
    parametri_tool_chiama = parametri_programma;
    const QString descrizione =
        ARC.arc.value("select descrizione from prg where codice = :codice", nome_programma).text();
    tool_chiama_programma.set_caption(descrizione);
    tool_chiama_programma.set_hint("esgui programma " + nome_programma + " " + descrizione);
}

void TVISESEGUI::setta_tool_analisi_evasione(const QString& p_eva_modulo, const QString& p_eva_origine,
                                             const QString& p_eva_cfg_codice, const QString& p_eva_cfg_descrizione,
                                             const QString& p_eva_art_codice, const QString& p_eva_art_descrizione,
                                             const QString& p_eva_progressivo, const QString& p_eva_riga,
                                             const QString& p_eva_differite) {
    attiva_tool_analisi_evasione = true;
    eva_modulo = p_eva_modulo;
    eva_origine = p_eva_origine;
    eva_cfg_codice = p_eva_cfg_codice;
    eva_cfg_descrizione = p_eva_cfg_descrizione;
    eva_art_codice = p_eva_art_codice;
    eva_art_descrizione = p_eva_art_descrizione;
    eva_progressivo = p_eva_progressivo;
    eva_riga = p_eva_riga;
    eva_differite = p_eva_differite;
}

} // namespace zt
