// Building the window, showing it, and its keys.

#include "forms/GGGESDOC.h"

namespace zt {
namespace {

/// The places in `sessione.valori_passati`.
enum valore_chiamante { riga_passata = 29, progressivo_passato, modalita_passata };

} // namespace

TGESDOC::TGESDOC()
    : v_bottone_nuovo(add<ui::Button>("v_bottone_nuovo",
                                      {.caption = "click=nuovo\r[F2=elenco]",
                                       .hint = "inserimento nuovo documento [F2 = ricerca documenti in archivio]",
                                       .icon = "file-earmark-plus",
                                       .visible = false,
                                       .on_click = [this] { v_bottone_nuovoClick(); },
                                       .on_enter = [this] { v_bottone_nuovoEnter(); },
                                       .on_exit = [this] { v_bottone_nuovoExit(); }})),
      v_progressivo(add<trzdbnumericedit_zt>("v_progressivo", {.label = "progressivo",
                                                               .hint = "[Invio o Ins= inserisce nuovo record]",
                                                               .data = {tabella, "progressivo"},
                                                               .width = 10,
                                                               .format = "0;0;#",
                                                               .on_enter = [this] { v_progressivoEnter(); }})),
      pannello_griglia_righe(
          add<ui::Panel>("pannello_griglia_righe", {.on_enter = [this] { pannello_griglia_righeEnter(); },
                                                    .on_exit = [this] { pannello_griglia_righeExit(); }})),
      v_griglia_righe(add<trzdbgrid_zt>(
          "v_griglia_righe", {.hint = "[Ins o Invio / Ctrl+Ins / Alt+Ins=aggiunge, inserisce, accoda riga] "
                                      "[click su titolo colonna=ordinamento] [ricerca valore digitato]",
                              .dataset = &tabella_righe,
                              .rows = 6,
                              .on_enter = [this] { v_griglia_righeEnter(); },
                              .on_exit = [this] { v_griglia_righeExit(); },
                              .on_title_click = [this](int colonna) { v_griglia_righeTitleClick(colonna); },
                              .on_key_press = [this](QChar& carattere) { v_griglia_righeKeyPress(carattere); },
                              .on_draw_cell = [this](ui::GridCell& cella) { v_griglia_righeDrawColumnCell(cella); }})),
      pannello_righe(add<ui::Panel>("pannello_righe", {.enabled = false,
                                                       .on_enter = [this] { pannello_righeEnter(); },
                                                       .on_exit = [this] { pannello_righeExit(); }})),
      tab_control_righe(add<ui::Pages>("tab_control_righe", {.on_exit = [this] { tab_control_righeExit(); }})),
      tab_pagina_righe(add<ui::Page>("tab_pagina_righe", {.pages = tab_control_righe, .caption = "generale"})),
      tool_ins_righe(strumento("tool_ins_righe", "plus-square", "aggiunge nuova riga dopo l'ultima [Invio o Ins]",
                               [this] { assegna_righe(in_coda); })),
      tool_inserisce_righe(strumento("tool_inserisce_righe", "arrow-bar-up",
                                     "inserisce nuova riga prima di quella attiva [Ctrl+Ins]",
                                     [this] { assegna_righe(prima_della_corrente); })),
      tool_inserisce_riga_precedente(strumento("tool_inserisce_riga_precedente", "arrow-bar-down",
                                               "inserisce riga dopo quella attiva [Alt+Ins]",
                                               [this] { assegna_righe(dopo_la_corrente); })),
      tool_altezza_righe(
          add<ui::ToolButton>("tool_altezza_righe", {.hint = "premere per ridimensione la griglia delle righe",
                                                     .icon = "arrows-expand",
                                                     .toggle = true,
                                                     .on_click =
                                                         [this] {
                                                             if (nelle_righe())
                                                                 dimensiona_pannello_griglia_righe();
                                                         }})),
      v_bottone_progressivo(bottone("v_bottone_progressivo", "progr.", "torna al progressivo documento",
                                    [this] {
                                        abilita_codice();
                                        refresh();
                                    })),
      v_bottone_testata(bottone("v_bottone_testata", "testata", "torna alla gestione della testata documento",
                                [this] { v_bottone_testataClick(); })),
      v_bottone_righe(bottone("v_bottone_righe", "righe", "passa alla gestione righe documento",
                              [this] { v_griglia_righe.set_focus(); })),
      v_bottone_dati_extra_testata(bottone("v_bottone_dati_extra_testata", "dati testata [F12]",
                                           "gestione dati extra di testata documento [F12]",
                                           [this] {
                                               dati_extra_testata();
                                               if (v_progressivo.focused())
                                                   focus_next();
                                           })),
      v_bottone_dati_extra_righe(bottone("v_bottone_dati_extra_righe", "dati riga [F12]",
                                         "gestione dati extra della riga documento [F12]", [this] {
                                             dati_extra_riga();
                                             if (v_griglia_righe.focused())
                                                 focus_next();
                                         })) {
    tabella.set_sql("select * from pct where progressivo = :progressivo");
    tabella_righe.set_sql("select * from pcr where progressivo = :progressivo");
    componi_documento();
    collega_eventi_righe();
}

ui::ToolButton& TGESDOC::bottone(QString nome, QString caption, QString hint, ui::Handler on_click) {
    return add<ui::ToolButton>(
        std::move(nome),
        {.caption = std::move(caption), .hint = std::move(hint), .enabled = false, .on_click = std::move(on_click)});
}

void TGESDOC::componi_documento() {
    pannello_codice.set_layout(Row{v_bottone_nuovo, v_progressivo});
    pannello_passaggi.set_layout(Row{v_bottone_progressivo, v_bottone_testata, v_bottone_righe});
    pannello_griglia_righe.set_layout(v_griglia_righe);
    pannello_righe.set_layout(tab_control_righe);
    pannello_bottoni_nuovi.set_layout(Column{tool_f8, tool_f9, v_bottone_dati_extra_testata, v_bottone_dati_extra_righe,
                                             Grow{tab_pannello_bottoni_nuovi}});
    toolbar.append_separator();
    toolbar.append(Row{tool_ins_righe, tool_inserisce_righe, tool_inserisce_riga_precedente, tool_altezza_righe});
    abilita_inserimento_righe(false);

    popup_griglia.add_separator();
    popup_griglia.add_item(
        "Visualizza griglia a pieno video", [this] { visualizza_griglia_a_pieno_video(); }, "arrows-fullscreen");
    popup_griglia.add_item(
        "Esporta griglia in GESQUERY", [this] { esporta_query_righe(); }, "box-arrow-up-right");
}

ui::Layout TGESDOC::disposizione() {
    const Column documento{Row{Grow{pannello_codice}, pannello_passaggi}, pannello_campi, Grow{pannello_griglia_righe},
                           pannello_righe};
    return Grow{Row{Grow{documento}, pannello_bottoni_nuovi}};
}

void TGESDOC::FormCreate() {
    if (tipo_programma.isEmpty())
        tipo_programma = "gesdoc";
    TGESARC::FormCreate();
    inserisci_progressivo = true;
    v_griglia_righe.set_bold(ARC.utn["griglie_documenti_grassetto"] == "si");
    query_presenti_righe =
        TMyQuery_zt(tabella_righe.connection(), "select max(riga) ultima_riga from " + tabella_righe_tablename +
                                                    " where progressivo = :progressivo");
}

void TGESDOC::FormShow() {
    if (arc_prg["dimensioni_normali"] == "si")
        set_maximized(true);
    if (usa_bottone_documenti() && !QStringList{"GESORDAG", "GESTAGTDT", "GESTAGTDR"}.contains(programma)) {
        v_progressivo.set_tab_stop(false);
        v_bottone_nuovo.set_visible(true);
    }
    const Variant riga = sessione.valori_passati[riga_passata];
    modalita_gestione_chiamante = sessione.valori_passati[modalita_passata].text();
    if (modalita_gestione_chiamante == "modifica")
        progressivo_gestione_chiamante = sessione.valori_passati[progressivo_passato].integer();

    TGESARC::FormShow();
    personalizza_righe();
    apri_righe();
    if (!riga.is_null())
        tabella_righe.locate(chiave_righe, Variant::List{codice.integer(), riga});
    valore_passato = !codice.text().trimmed().isEmpty();
}

void TGESDOC::FormKeyDown(ui::Key& key) {
    const Qt::KeyboardModifiers ctrl_alt = ui::Ctrl | ui::Alt;
    if (parte_attiva == "pannello_righe" && &tabella_righe.connection() == &ARC.arcdit &&
        (key.take(Qt::Key_P, ctrl_alt) || key.take(Qt::Key_F1, ctrl_alt)))
        return apri_postit_riga();
    if (key.is(Qt::Key_F2) || key.is(Qt::Key_F3))
        return sul_progressivo([&] { TGESARC::FormKeyDown(key); });

    TGESARC::FormKeyDown(key);
    tasto_cambio_parte(key);
    tasto_dati_extra(key);
    if (!v_griglia_righe.focused())
        return;
    tasto_nuova_riga(key);
    if (tipo_programma == "gesdoc" && key.take(Qt::Key_G, ctrl_alt | ui::Shift))
        a_sole_righe() ? abilita_codice() : imposta_righe_a_pieno(true);
}

void TGESDOC::tasto_cambio_parte(ui::Key& key) {
    if (!key.take(Qt::Key_Return, ui::Ctrl))
        return;
    if (parte_attiva == "pannello_righe") {
        tool_f8Click();
    } else if (parte_attiva == "griglia_righe" && tipo_programma == "gesdoc") {
        abilita_codice();
    } else if (tipo_programma == "gesdoc" || tipo_programma == "gesdocde") {
        if (parte_attiva == "pannello_codice" && v_progressivo.integer() != 0)
            entra_in_testata();
        else if (nei_campi() && esiste && !tabella.editing())
            v_griglia_righe.set_focus();
    }
}

void TGESDOC::tasto_dati_extra(ui::Key& key) {
    const bool di_testata = parte_attiva == "pannello_codice" || nei_campi();
    if (!(di_testata ? v_bottone_dati_extra_testata : v_bottone_dati_extra_righe).enabled() || !key.take(Qt::Key_F12))
        return;
    if (di_testata)
        dati_extra_testata();
    else if (nelle_righe())
        dati_extra_riga();
    else if (parte_attiva.endsWith("_dettaglio"))
        dati_extra_dettaglio();
}

void TGESDOC::tasto_nuova_riga(ui::Key& key) {
    if (key.take(Qt::Key_Insert) || key.take(Qt::Key_Return))
        assegna_righe(in_coda);
    else if (incremento_righe > 1 && key.take(Qt::Key_Insert, ui::Ctrl))
        assegna_righe(prima_della_corrente);
    else if (incremento_righe > 1 && key.take(Qt::Key_Insert, ui::Alt))
        assegna_righe(dopo_la_corrente);
}

void TGESDOC::esci() {
    TGESARC::esci();
    if (parte_attiva != "pannello_righe")
        return;
    refresh();
    tasto_esc = false;
}

void TGESDOC::tool_f8Click() {
    if (parte_attiva != "pannello_righe")
        return TGESARC::tool_f8Click();
    const ScopedValue senza_altre_pagine(premuto_f8, true);
    v_griglia_righe.set_focus();
}

void TGESDOC::tool_f3Click() {
    sul_progressivo([this] { TGESARC::tool_f3Click(); });
}

/// F2 and F3 go by the focused edit's `lookup`, for which the new-document button stands in.
void TGESDOC::sul_progressivo(const ui::Handler& azione) {
    if (!v_bottone_nuovo.focused())
        return azione();
    v_progressivo.set_focus();
    azione();
    if (v_progressivo.focused())
        v_bottone_nuovo.set_focus();
}

void TGESDOC::v_bottone_nuovoEnter() {
    v_progressivoEnter();
    const collegamento_archivio& archivio = v_progressivo.lookup;
    const bool con_archivio = !archivio.table.isEmpty();
    tool_f2.set_enabled(con_archivio && !archivio.visname.isEmpty() && !record_singolo && progressivo_gesven == 0);
    tool_f3.set_enabled(con_archivio && !archivio.popupmenu.isEmpty());
    v_bottone_nuovo.set_bold(true);
}

void TGESDOC::v_bottone_nuovoExit() {
    tool_f2.set_enabled(false);
    tool_f3.set_enabled(false);
    v_bottone_nuovo.set_bold(false);
}

void TGESDOC::v_bottone_nuovoClick() {
    nuovo_record(ui::Key(Qt::Key_Insert));
}

void TGESDOC::v_bottone_testataClick() {
    tool_f8.set_enabled(false);
    if (ui::Control* primo = assegna_fuoco(pannello_campi))
        primo->set_focus();
}

void TGESDOC::abilita_bottoni(std::initializer_list<const ui::ToolButton*> attivi) {
    for (ui::ToolButton* tasto : {&v_bottone_progressivo, &v_bottone_testata, &v_bottone_righe,
                                  &v_bottone_dati_extra_testata, &v_bottone_dati_extra_righe})
        tasto->set_enabled(std::ranges::find(attivi, tasto) != attivi.end());
}

void TGESDOC::abilita_inserimento_righe(bool abilita) {
    tool_ins_righe.set_enabled(abilita);
    tool_inserisce_righe.set_enabled(abilita && incremento_righe > 1);
    tool_inserisce_riga_precedente.set_enabled(abilita && incremento_righe > 1);
}

void TGESDOC::mostra_modo(const QString& modo) {
    statusbar.set_text(stato_righe, modo);
}

bool TGESDOC::nelle_righe() const {
    return parte_attiva == "griglia_righe" || parte_attiva == "pannello_righe";
}

} // namespace zt
