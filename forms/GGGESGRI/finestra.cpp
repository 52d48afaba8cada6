// The window, its keys and the base-code panel.

#include "core/controlli.h"
#include "forms/GGGESGRI.h"
#include "forms/griglia.h"

namespace zt {

TGESGRI::TGESGRI()
    : v_griglia(add<trzdbgrid_zt>(
          "v_griglia",
          {.hint = "[Ins] [Invio]=nuovo codice [click su titolo=varia colonna ordinamento] [ricerca valore digitato]",
           .dataset = &query,
           .on_enter = [this] { v_grigliaEnter(); },
           .on_exit = [this] { v_grigliaExit(); },
           .on_title_click = [this](int colonna) { v_grigliaTitleClick(colonna); },
           .on_key_press = [this](QChar& carattere) { v_grigliaKeyPress(carattere); },
           .on_draw_cell = [this](ui::GridCell& cella) { v_grigliaDrawColumnCell(cella); }})),
      tool_filtro(add<ui::ToolButton>("tool_filtro",
                                      {.icon = "funnel", .toggle = true, .on_click = [this] { tool_filtroClick(); }})),
      tool_filtro_presenti(add<ui::ToolButton>(
          "tool_filtro_presenti",
          {.icon = "list-check", .toggle = true, .on_click = [this] { tool_filtro_presentiClick(); }})),
      tool_distinct(strumento("tool_distinct", "card-checklist", "visualizza i codici base presenti in archivio",
                              [this] { tool_distinctClick(); })) {
    pannello_codice_base.set_layout(
        Row{v_codice_base, v_codice_base_01, v_codice_base_02, v_codice_base_03, v_codice_base_04, v_descrizione_base});
    pannello_codice.set_layout(v_griglia);
    toolbar.append_separator();
    toolbar.append(Row{tool_filtro, tool_filtro_presenti, tool_distinct});
    tool_distinct.set_enabled(false);
    aggiorna_hint_filtro();
    // A click can put the focus on the description, and the moves change the base code from there too.
    v_descrizione_base.on_exit.connect([this] { codice_base_controllo(true); });
    query.after_scroll.connect([this] { queryAfterScroll(); });
    v_griglia.on_column_change.connect([this] { abilita_colonna_f5(); });
}

trzdbedit_zt& TGESGRI::campo_base(QString nome, opzioni_campo opzioni) {
    opzioni.on_enter = [this] { tool_distinct.set_enabled(!testo_query_distinct.isEmpty()); };
    opzioni.on_exit = [this] {
        tool_distinct.set_enabled(false);
        codice_base_controllo(true);
    };
    opzioni.on_key_down = [this](ui::Key& key) {
        if (key.take(Qt::Key_Return))
            v_griglia.set_focus();
    };
    return add<trzdbedit_zt>(std::move(nome), opzioni);
}

ui::Layout TGESGRI::disposizione() {
    return Column{pannello_codice_base, pannello_codice, Row{Grow{pannello_campi}, pannello_bottoni_nuovi}};
}

void TGESGRI::FormCreate() {
    if (tipo_programma.isEmpty())
        tipo_programma = "gesgri";
    tabella_righe.open();
    TGESARC::FormCreate();
    tool_ctrl_f3.set_visible(false);
    tool_filtro_presenti.set_hint("seleziona solo " + v_codice_base.label() + " con dettaglio");
    leggi_campi_codice();
}

void TGESGRI::leggi_campi_codice() {
    const QString indice = tabella_tablename.section('.', -1) + "_CODICE";
    QStringList campi;
    for (const auto& colonna : tabella.connection().select("show index from " + tabella_tablename))
        if (colonna["key_name"].text().compare(indice, Qt::CaseInsensitive) == 0)
            campi << colonna["column_name"].text();
    campi_codice = campi.join(',');
}

void TGESGRI::FormShow() {
    TGESARC::FormShow();
    if (QString esteso = aggiungi_colonne_programma(v_griglia, arc_prg, testo_query, true); esteso != testo_query)
        testo_query = testo_query_fisso = std::move(esteso);
    if (ordinamento_fisso)
        tool_filtro.set_visible(false);
    else if (ordinamento.isEmpty() && v_griglia.column_count() > 0)
        ordinamento = v_griglia.column(0).field.toLower();

    codice_base = codice[0].text();
    codice_passato_chiamante = !codice_base.isEmpty();
    if (codice_passato_chiamante)
        apri_codice_base_passato();
    testo_caption = caption();
    if (arc_prg["dimensioni_normali"] == "si")
        set_maximized(true);
}

void TGESGRI::apri_codice_base_passato() {
    control_codice_base->set_text(codice_base);
    tabella_righe.open(codice_base);
    abilita_contenitore(pannello_codice_base, false);
    pannello_codice_base.set_enabled(false);
    abilita_navigazione(false);
    tool_filtro_presenti.set_enabled(false);
    v_griglia.set_focus();
}

void TGESGRI::FormKeyDown(ui::Key& key) {
    const bool nel_codice_base = parte_attiva == "pannello_codice_base";
    if (v_griglia.focused() && !programma_colonna_f5.isEmpty() && key.take(Qt::Key_F5)) {
        esegui_programma_colonna_f5();
    } else if (nel_codice_base && key.take(Qt::Key_F2)) {
        const ScopedValue con_il_tasto(tasto_f2, true);
        tool_f2Click();
    } else if (nel_codice_base && key.is(Qt::Key_F4)) {
        TGESARC::FormKeyDown(key);
        leggi_codice_base_scelto();
    } else if (nel_codice_base && key.take(Qt::Key_Return, ui::Ctrl)) {
        v_griglia.set_focus();
    } else {
        TGESARC::FormKeyDown(key);
    }
}

void TGESGRI::tool_f2Click() {
    const bool dal_codice_base = tool_f2.enabled() && parte_attiva == "pannello_codice_base";
    visualizza_archivio();
    if (!dal_codice_base)
        return;
    const Variant scelto = codice;
    v_codice_base.set_text(scelto.is_list() ? scelto[0].text() : QString());
    leggi_codice_base_scelto();
    if (carica_parametro_query(tabella, scelto))
        posiziona_griglia(scelto);
    else
        leggi_record_griglia();
}

void TGESGRI::leggi_codice_base_scelto() {
    codice_base_controllo(false);
    leggi_codice_base();
}

void TGESGRI::leggi_codice_base() {
    const QString digitato = v_codice_base.text();
    carica_parametro_query(tabella_righe, codice_fisso_gesgri.isEmpty() ? Variant(digitato)
                                                                        : Variant::List{codice_fisso_gesgri, digitato});
}

void TGESGRI::esci() {
    if (parte_attiva == "pannello_codice_base")
        return Close();
    if (parte_attiva != "pannello_codice") {
        TGESARC::esci();
        return leggi_record_griglia();
    }
    if (codice_passato_chiamante || salta_pannello_base)
        return Close();
    controllo = false;
    refresh_record();
    if (uscita_forzata_esc)
        return Close();
    leggi_record_griglia();
    codice_base_fuoco->set_focus();
}

void TGESGRI::codice_base_controllo(bool blocco) {
    if (!salta_pannello_base)
        tabella_controllo(query_codice_base, v_codice_base, {.blocco = blocco});
}

void TGESGRI::pannello_codice_baseEnter() {
    tool_f2.set_enabled(!record_singolo);
    tool_ctrl_f1.set_enabled(programma_stampa != "nessuno");
    for (ui::ToolButton* spento : {&tool_f3, &tool_f8, &tool_f9})
        spento->set_enabled(false);
    tool_filtro_presenti.set_enabled(true);
    tool_filtro.set_enabled(tool_filtro.down());
    abilita_navigazione(!disabilita_navigazione);

    controllo = true;
    parte_attiva = "pannello_codice_base";
    tasto_esc = false;
    refresh_record();
    abilita_controlli(pannello_codice, false);
    abilita_controlli(pannello_campi, false);
}

void TGESGRI::pannello_codice_baseExit() {
    tool_ctrl_f1.set_enabled(false);
    abilita_navigazione(false);
    tool_filtro.set_enabled(true);
    tool_filtro_presenti.set_enabled(false);
    if (controllo && (!codice_fisso_gesgri.isEmpty() || !salta_pannello_base))
        leggi_codice_base();
}

void TGESGRI::tabella_righeAfterScroll() {
    if (!tabella.is_open())
        return; // the form is still being created
    TGESARC::tabella_righeAfterScroll();
    if (tabella_righe.state() != sql::State::browse)
        return;
    codice_base_controllo(false);
    esegui_query();
}

} // namespace zt
