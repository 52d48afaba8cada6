// The keyboard, and the tools that follow the focus.

#include "forms/GGGESARC.h"

namespace zt {

void TGESARC::FormKeyDown(ui::Key& key) {
    const Qt::KeyboardModifiers ctrl_alt = ui::Ctrl | ui::Alt;
    if (box_ricerca.controlli.campo->focused() && key.take(Qt::Key_Return))
        return box_ricerca.ricerca();
    if (parte_attiva == "pannello_campi" && &tabella.connection() == &ARC.arcdit &&
        (key.take(Qt::Key_P, ctrl_alt) || key.take(Qt::Key_F1, ctrl_alt))) {
        if (esiste)
            apri_postit(tabella_tablename, tabella["id"]);
        else
            messaggio(msg::informazione, "il record deve essere prima memorizzato");
        return;
    }

    TFORMBASE::FormKeyDown(key);
    if (parte_attiva == "pannello_codice" && campi_chiave == 1 && tabella.state() == sql::State::browse &&
        (key.take(Qt::Key_F, ctrl_alt) || key.take(Qt::Key_6, ctrl_alt)))
        imposta_filtro_archivio();
    tasto_strumento(key);
    tasto_navigazione(key);
    tasto_cambio_pannello(key);
    if (parte_attiva == "pannello_codice" && tasto_nuovo_record(key)) {
        const ui::Key tasto = key;
        key.consume();
        nuovo_record(tasto);
    }
}

void TGESARC::tasto_strumento(ui::Key& key) {
    if (key.take(Qt::Key_F3, ui::Ctrl)) {
        if (tool_ctrl_f3.enabled())
            esegui_navigatore();
    } else if (tool_f8.enabled() && nei_campi() && key.take(Qt::Key_Return, ui::Ctrl)) {
        abilita_codice();
    } else if (tool_f9.enabled() && key.take(Qt::Key_Delete, ui::Ctrl)) {
        cancella();
    } else if (key.take(Qt::Key_F2)) {
        const ScopedValue con_il_tasto(tasto_f2, true);
        visualizza_archivio();
    } else if (key.take(Qt::Key_F3)) {
        dati_aggiuntivi_archivio();
    } else if (tool_f7.enabled() && key.take(Qt::Key_F7)) {
        duplica();
    } else if (key.take(Qt::Key_F1, ui::Ctrl)) {
        stampa();
    }
}

void TGESARC::tasto_navigazione(ui::Key& key) {
    const auto premuto = [&](const ui::ToolButton& tool, Qt::Key tasto, Qt::KeyboardModifiers modificatori) {
        return tool.visible() && tool.enabled() && key.take(tasto, modificatori);
    };
    const Qt::KeyboardModifiers con_ctrl = key.modifiers() | ui::Ctrl;
    if (premuto(tool_ctrl_home, Qt::Key_Home, con_ctrl))
        primo_record();
    else if (premuto(tool_pgsu, Qt::Key_PageUp, {}))
        record_precedente();
    else if (premuto(tool_pggiu, Qt::Key_PageDown, {}))
        record_successivo();
    else if (premuto(tool_ctrl_end, Qt::Key_End, con_ctrl))
        ultimo_record();
}

void TGESARC::tasto_cambio_pannello(ui::Key& key) {
    static const QStringList tipi{"gesarc", "gesgri", "gesgrd", "gestree", "gesarcass"};
    if (!tipi.contains(tipo_programma) || !key.take(Qt::Key_Return, ui::Ctrl))
        return;
    if (parte_attiva == "pannello_codice")
        pannello_campi.set_focus();
    else if (nei_campi())
        pannello_codice.set_focus();
}

bool TGESARC::tasto_nuovo_record(const ui::Key& key) const {
    if (tipo_programma == "gestree" && (key.is(Qt::Key_Insert) || key.is(Qt::Key_Insert, ui::Ctrl)))
        return true;
    if (!key.is(Qt::Key_Insert) && !key.is(Qt::Key_Return))
        return false;
    return inserisci_progressivo || assegna_numerico || tipo_programma == "gesgrd" ||
           (tipo_programma == "gesgri" && su_griglia_del_programma());
}

void TGESARC::esci() {
    TFORMBASE::esci();
    if (parte_attiva == "pannello_codice" || uscita_forzata_esc) {
        Close();
        throw Abort{};
    }
    if (nei_campi() || parte_attiva == "griglia_righe" || parte_attiva == "griglia_iva") {
        tasto_esc = false;
        refresh();
    } else if (parte_attiva == "altro" || parte_attiva == "pannello_padre") {
        Close();
    }
}

void TGESARC::ActiveControlChange() {
    TFORMBASE::ActiveControlChange();
    const ui::Control* attivo = active_control();
    if (!attivo)
        return;
    const bool con_bottone =
        tipo_programma.startsWith("gesdoc") || tipo_programma == "gesarc" || tipo_programma == "gesarcass";
    if (attivo->name() == "v_bottone_nuovo" && con_bottone && usa_bottone_documenti())
        return;

    collegamento_archivio archivio;
    if (const trzedit_zt* campo = campo_attivo())
        if (progressivo_gesven == 0 || !dynamic_cast<const trzdbnumericedit_zt*>(campo))
            archivio = campo->lookup;
    const bool un_solo_record = record_singolo || !codice_gesarc_passato.isEmpty();
    tool_f2.set_enabled(!archivio.table.isEmpty() && !archivio.visname.isEmpty() && !un_solo_record);
    tool_f3.set_enabled((!archivio.table.isEmpty() && !archivio.popupmenu.isEmpty()) || su_griglia_del_programma());
}

bool TGESARC::su_griglia_del_programma() const {
    static const std::map<QString, QStringList> griglie{
        {"gesgri", {"v_griglia"}},
        {"gesgrd", {"v_griglia"}},
        {"gesdoc", {"v_griglia_righe"}},
        {"gesdociv", {"v_griglia_righe", "v_griglia_iva"}},
        {"gesdocde", {"v_griglia_righe", "v_griglia_dettaglio"}},
    };
    const auto del_tipo = griglie.find(tipo_programma);
    return del_tipo != griglie.end() && active_control() && del_tipo->second.contains(active_control()->name());
}

} // namespace zt
