#include "forms/GGGESGRD.h"

#include "forms/griglia.h"
#include "forms/testi_sql.h"

namespace zt {

TGESGRD::TGESGRD()
    : v_griglia(add<trzdbgrid_zt>(
          "v_griglia",
          {.hint = "[Ins] [Invio]=nuovo codice  [click su titolo colonna=ordinamento] [ricerca valore digitato]",
           .dataset = &query_codice,
           .on_enter = [this] { v_grigliaEnter(); },
           .on_exit = [this] { v_grigliaExit(); },
           .on_double_click = [this] { v_grigliaDblClick(); },
           .on_title_click = [this](int colonna) { v_grigliaTitleClick(colonna); },
           .on_key_press = [this](QChar& carattere) { v_grigliaKeyPress(carattere); },
           .on_draw_cell = [this](ui::GridCell& cella) { v_grigliaDrawColumnCell(cella); }})) {
    pannello_codice.set_layout(v_griglia);
    query_codice.after_scroll.connect([this] { query_codiceAfterScroll(); });
}

trzedit_zt& TGESGRD::dato(QString nome, QString etichetta, int larghezza) {
    return add<trzedit_zt>(
        std::move(nome),
        {.label = std::move(etichetta), .width = larghezza, .grows = larghezza == 0, .read_only = true});
}

trznumericedit_zt& TGESGRD::valore_mostrato(QString nome, QString etichetta) {
    return add<trznumericedit_zt>(std::move(nome), {.label = std::move(etichetta), .read_only = true});
}

trznumericedit_zt& TGESGRD::valore_mostrato(QString nome, QString etichetta, TMyQuery_zt& dati, QString campo) {
    return add<trzdbnumericedit_zt>(
        std::move(nome), {.label = std::move(etichetta), .data = {dati, std::move(campo)}, .read_only = true});
}

ui::Layout TGESGRD::disposizione() {
    return Column{pannello_codice, Row{Grow{pannello_campi}, pannello_bottoni_nuovi}};
}

void TGESGRD::FormCreate() {
    if (tipo_programma.isEmpty())
        tipo_programma = "gesgrd";
    query_codice.set_sql(testo_query_codice);
    TGESARC::FormCreate();
    tool_ctrl_f3.set_visible(false);
}

void TGESGRD::FormShow() {
    testo_query_codice = aggiungi_colonne_programma(v_griglia, arc_prg, testo_query_codice);
    esegui_query_codice();
    if (!codice.is_blank() && !codice.is_list() && query_codice.has_field("progressivo"))
        query_codice.locate("progressivo", codice);
    TGESARC::FormShow();
    if (arc_prg["dimensioni_normali"] == "si")
        set_maximized(true);
}

void TGESGRD::FormKeyDown(ui::Key& key) {
    if (v_griglia.focused() && key.take(Qt::Key_Return, ui::Ctrl))
        Close();
    else
        TGESARC::FormKeyDown(key);
}

void TGESGRD::esci() {
    if (parte_attiva != "pannello_campi")
        return TGESARC::esci();
    controllo = false;
    refresh_record();
    visualizza_descrizioni();
    v_griglia.set_focus();
}

void TGESGRD::esegui_query_codice() {
    QString testo = testo_query_codice + ' ' + testo_query_codice_extra;
    if (!ordinamento.isEmpty())
        testo += clausola_ordinamento({ordinamento, secondo_campo_ordinamento, terzo_campo_ordinamento});
    query_codice.set_sql(testo);
    if (!query_codice.open())
        leggi_record_griglia();
    else if (!ordinamento.isEmpty())
        colora_titoli(v_griglia, ordinamento, secondo_campo_ordinamento);
}

void TGESGRD::leggi_record_griglia() {
    if (!leggi_record_di(query_codice))
        visualizza_descrizioni();
}

void TGESGRD::query_codiceAfterScroll() {
    if (tabella.state() == sql::State::browse)
        leggi_record_griglia();
}

void TGESGRD::v_grigliaEnter() {
    refresh_record();
    if (std::exchange(inserimento_griglia, false))
        leggi_record_griglia();
    controllo = true;
    abilitazioni();
    tool_f2.set_enabled(false);
    tool_f3.set_enabled(true);
}

void TGESGRD::v_grigliaExit() {
    tool_f3.set_enabled(false);
}

void TGESGRD::v_grigliaTitleClick(int colonna) {
    if (ordinamento.isEmpty())
        return;
    ordinamento = v_griglia.column(colonna).field.toLower();
    esegui_query_codice();
}

void TGESGRD::v_grigliaKeyPress(QChar& carattere) {
    cerca_valore_digitato(v_griglia, std::exchange(carattere, {}), campo_ricerca::testo);
}

void TGESGRD::v_grigliaDrawColumnCell(ui::GridCell& cella) {
    evidenzia_riga_corrente(v_griglia, cella, tabella.state() == sql::State::insert);
}

void TGESGRD::pannello_codiceEnter() {
    TGESARC::pannello_codiceEnter();
    abilita_controlli(pannello_campi, true);
    tool_ctrl_f1.set_enabled(false);
    if (no_inserimento_record)
        tool_inserimento.set_enabled(false);
}

void TGESGRD::pannello_codiceExit() {
    if (query_codice.empty())
        inserimento_griglia = true;
    TGESARC::pannello_codiceExit();
}

void TGESGRD::pannello_campiEnter() {
    TGESARC::pannello_campiEnter();
    if (!tabella.editing() && query_codice.empty() && !inserimento_griglia)
        v_griglia.set_focus();
}

void TGESGRD::after_post() {
    after_post_con_griglia([this] {
        if (!salta_esegui_query_codice)
            esegui_query_codice();
        if (query_codice.is_open())
            query_codice.locate(chiave, codice);
    });
}

void TGESGRD::after_delete() {
    TGESARC::after_delete();
    if (no_refresh)
        return;
    const Variant corrente = chiave_di(query_codice);
    query_codice.refresh();
    if (!query_codice.locate(chiave, corrente))
        query_codice.last();
}

} // namespace zt
