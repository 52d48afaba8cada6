// Building the window, and its life from creation to closing.

#include "forms/GGGESARC.h"
#include "forms/GGGESARC/archivio_condiviso.h"
#include "framework/GGNAVIGA.h"

#include <QWidget>

namespace zt {

TGESARC::TGESARC()
    : tool_inserimento(strumento("tool_inserimento", "file-earmark-plus",
                                 "inserimento nuovo record [Ins o Invio per programmi con richiesta progressivo] "
                                 "[Invio per programmi con gestione albero livelli]",
                                 [this] { nuovo_record(ui::Key(Qt::Key_Insert)); })),
      tool_f2(strumento("tool_f2", "list-ul", "ricerca nell'archivio in gestione in modalità lookup [F2]",
                        [this] { tool_f2Click(); })),
      tool_f3(strumento("tool_f3", "info-circle", "informazioni sull'archivio in gestione [F3]",
                        [this] { tool_f3Click(); })),
      tool_ctrl_f3(strumento("tool_ctrl_f3", "compass",
                             "attivazione del navigatore per analisi record simili [Ctrl+F3]",
                             [this] { esegui_navigatore(); })),
      tool_gestione_campi_personalizzati(strumento("tool_gestione_campi_personalizzati", "sliders",
                                                   "definisci campi personalizzati",
                                                   [this] { gestione_campi_personalizzati(); })),
      tool_esegui_campi_personalizzati(strumento("tool_esegui_campi_personalizzati", "input-cursor-text",
                                                 "esegui gestione campi personalizzati",
                                                 [this] { esegui_campi_personalizzati(); })),
      tool_ctrl_f1(
          strumento("tool_ctrl_f1", "printer", "stampa l'archivio in gestione [Ctrl+F1]", [this] { stampa(); })),
      tool_ctrl_home(strumento("tool_ctrl_home", "chevron-bar-left", "primo record dell'archivio [Ctrl+Inizio]",
                               [this] { primo_record(); })),
      tool_pgsu(strumento("tool_pgsu", "chevron-left", "record precedente [PgSu]", [this] { record_precedente(); })),
      tool_pggiu(
          strumento("tool_pggiu", "chevron-right", "record successivo [PgGiu]", [this] { record_successivo(); })),
      tool_ctrl_end(strumento("tool_ctrl_end", "chevron-bar-right", "ultimo record dell'archivio [Ctrl+Fine]",
                              [this] { ultimo_record(); })),
      tool_f7(strumento("tool_f7", "files", "duplicazione del record in gestione [F7]", [this] { duplica(); })),
      v_tool_numero_record(strumento("v_tool_numero_record", "hash",
                                     "visualizzazione del numero di record presenti nell'archivio",
                                     [this] { v_tool_numero_recordClick(); })),
      tool_f8(add<ui::ToolButton>("tool_f8", {.caption = "Memorizza",
                                              .hint = "memorizza nell'archivio",
                                              .icon = "check-lg",
                                              .on_click = [this] { tool_f8Click(); }})),
      tool_f9(add<ui::ToolButton>(
          "tool_f9", {.caption = "Cancella", .hint = "cancella dall'archivio", .icon = "trash", .on_click = [this] {
                          cancella();
                      }})) {
    pannello_campi.set_layout(tab_control);
    pannello_bottoni_nuovi.set_layout(Column{tool_f8, tool_f9, Grow{tab_pannello_bottoni_nuovi}});
    componi_strumenti();
    componi_ricerca();
    collega_eventi();
}

TGESARC::~TGESARC() = default;

ui::Page& TGESARC::pagina_bottoni(QString nome, QString icona, QString hint) {
    return add<ui::Page>(std::move(nome),
                         {.pages = tab_pannello_bottoni_nuovi, .hint = std::move(hint), .icon = std::move(icona)});
}

void TGESARC::componi_strumenti() {
    for (const Row& gruppo : {Row{tool_inserimento, tool_f7, tool_f2, tool_f3, tool_ctrl_f3, tool_ctrl_f1},
                              Row{tool_ctrl_home, tool_pgsu, tool_pggiu, tool_ctrl_end},
                              Row{tool_esegui_campi_personalizzati, tool_gestione_campi_personalizzati,
                                  v_tool_numero_record, mnu_filtro_gesarc}}) {
        toolbar.append_separator();
        toolbar.append(gruppo);
    }
    for (ui::ToolButton* spento : {&tool_inserimento, &tool_f7, &tool_f2, &tool_f3, &tool_ctrl_f3, &tool_ctrl_f1,
                                   &tool_esegui_campi_personalizzati, &tool_f8, &tool_f9})
        spento->set_enabled(false);
}

void TGESARC::componi_ricerca() {
    auto& v_barra_ricerca =
        add<trzedit_zt>("v_barra_ricerca",
                        {.hint = "ricerca elementi nella schermata", .width = 12, .grows = false, .tab_stop = false});
    v_barra_ricerca.set_placeholder("ricerca");
    auto& pannello_ricerca = add<ui::Panel>("pannello_ricerca", {.visible = false});
    auto& lbl_indice = add<ui::Label>("lbl_indice", {.caption = "0 di 0"});
    auto& lbl_hint = add<ui::Label>("lbl_hint", {.wrap = true});
    auto& precedente =
        strumento("btn_naviga_precedente", "chevron-up", "precedente", [this] { box_ricerca.arretra_risultato(); });
    auto& successivo =
        strumento("btn_naviga_successivo", "chevron-down", "successivo", [this] { box_ricerca.avanza_risultato(); });
    auto& annulla = strumento("btn_cancella_ricerca", "x-lg", "annulla la ricerca", [this] { box_ricerca.reset(); });

    pannello_ricerca.set_layout(Column{lbl_indice, Row{precedente, successivo, annulla}});
    tab_pannello_ricerca.set_layout(Column{v_barra_ricerca, pannello_ricerca, lbl_hint});
    box_ricerca.controlli = {.pagine = &tab_control,
                             .campo = &v_barra_ricerca,
                             .pannello = &pannello_ricerca,
                             .precedente = &precedente,
                             .successivo = &successivo,
                             .indice = &lbl_indice,
                             .suggerimento = &lbl_hint};
}

ui::Layout TGESARC::disposizione() {
    return Column{pannello_codice, Grow{Row{Grow{pannello_campi}, pannello_bottoni_nuovi}}};
}

void TGESARC::FormCreate() {
    if (tipo_programma.isEmpty())
        tipo_programma = "gesarc";
    abilita_navigazione(!disabilita_navigazione);
    sessione.filtro_gesarc.clear();
    sessione.codice_record_inserito = QString();
    TFORMBASE::FormCreate();
    corpo.set_layout(disposizione());

    esiste_campi_personalizzati =
        ARC.arc.exists("select progressivo from cpt where cpt.prg_codice = :prg_codice", programma);
    no_inserimento_record = false;
    consenti_modifica = consenti_cancellazione = true;
    tipo_campo_duplica = "alfa";

    prepara_chiave();
    if (!filtro_base.isEmpty())
        tabella.set_sql(tabella.sql() + " and " + filtro_base);
    tabella.open();
    prepara_navigazione();
}

void TGESARC::prepara_chiave() {
    if (campi_chiave == 0) {
        campi_chiave = static_cast<int>(tabella.param_names().size());
        chiave = tabella.param_names().join(';');
    }
    for (const QString& campo : chiave.split(';', Qt::SkipEmptyParts))
        campi_codice_tabella << campo.trimmed();
    campo_codice_duplica = tabella.param_names().value(0);
}

void TGESARC::FormShow() {
    tab_pannello_bottoni_nuovi_extra.set_visible(!tab_pannello_bottoni_nuovi_extra.children().empty());
    tab_pannello_bottoni_nuovi.set_active_index(0);
    // The window is made wide enough for the filter's mark, which shows later.
    toolbar.widget().setMinimumWidth(toolbar.widget().sizeHint().width());
    mnu_filtro_gesarc.set_visible(false);
    disabilita_navigazione |= record_singolo;
    TFORMBASE::FormShow();
    cerca_ditte_collegate();
    if (tipo_programma != "gesgrd" && !codice[0].is_blank())
        esiste_passato = carica_parametro_query(tabella, codice);
    if (ARC.dit["gestione_revisioni"] == "si")
        carica_campi_revisione();
}

void TGESARC::cerca_ditte_collegate() {
    static const QStringList tipi_condivisibili{"gesarc", "gesgri", "gesgrd", "gestree"};
    if (condivisione || !tipi_condivisibili.contains(tipo_programma) || &tabella.connection() != &ARC.arcdit)
        return;
    condivisione = archivio_condiviso::cerca(programma, arc_prg["pra_codice"].text());
    if (!condivisione)
        return;
    set_caption(caption() + QString("  (MULTI)").repeated(condivisione->ditte().size()));
    corpo.set_color(Qt::red);
}

void TGESARC::carica_campi_revisione() {
    lista_tra_tabella.clear();
    for (const auto& tra : ARC.arc.select("select * from tra where prg_codice = :prg_codice order by id", programma)) {
        if (tra["tabella"].text().compare(tabella_tablename, Qt::CaseInsensitive) != 0)
            continue;
        for (const char* colonna : {"campo_01", "campo_02", "campo_03", "campo_04"})
            if (const QString campo = tra[colonna].text(); !campo.isEmpty())
                lista_tra_tabella << tabella[campo].column().name.toLower();
    }
}

bool TGESARC::FormCloseQuery() {
    static const QStringList parti_in_modifica{"pannello_campi",    "griglia_iva",    "pannello_iva",
                                               "griglia_righe",     "pannello_righe", "griglia_dettaglio",
                                               "pannello_dettaglio"};
    if (uscita_forzata_esc || !parti_in_modifica.contains(parte_attiva))
        return true;
    messaggio(msg::errore, "non è possibile chiudere il programma " + programma +
                               " da questa posizione\r\rcon Esc si torna indietro fino al codice, da dove il "
                               "programma si chiude");
    return false;
}

void TGESARC::FormDestroy() {
    navigatore.reset();
    TFORMBASE::FormDestroy();
    sessione.filtro_gesarc.clear();
}

void TGESARC::abilita_controlli(ui::Container& contenitore, bool abilita) {
    for (ui::Control* figlio : contenitore.children()) {
        const auto* campo = dynamic_cast<ui::Field*>(figlio);
        if (auto* interno = dynamic_cast<ui::Container*>(figlio)) {
            if (interno->enabled() || !dynamic_cast<ui::Panel*>(interno))
                abilita_controlli(*interno, abilita);
        } else if (campo ? campo->dataset() && !campo->read_only() : dynamic_cast<ui::ToolButton*>(figlio) != nullptr) {
            figlio->set_enabled(abilita);
        }
    }
}

bool TGESARC::nei_campi() const {
    return parte_attiva == "pannello_campi" || parte_attiva == "pannello_campi_extra";
}

TMyConnection_zt& TGESARC::connessione_tabella() const {
    return dynamic_cast<TMyConnection_zt&>(tabella.connection());
}

bool TGESARC::a_codice_base() const {
    return tipo_programma == "gesgri" || tipo_programma == "gestree";
}

bool TGESARC::usa_bottone_documenti() const {
    return bottone_documenti || ARC.dit["bottone_documenti"] == "si" || ARC.utn["bottone_documenti"] == "si";
}

std::optional<TGESARC::sezione> TGESARC::sezione_attiva() {
    if (parte_attiva == "pannello_codice" || parte_attiva == "pannello_campi")
        return sezione{tabella, tabella_tablename, "testata"};
    for (const sezione& s :
         {sezione{tabella_righe, tabella_righe_tablename, "righe"}, sezione{tabella_iva, tabella_iva_tablename, "iva"},
          sezione{tabella_dettaglio, tabella_dettaglio_tablename, "dettaglio"}})
        if (parte_attiva == "pannello_" + s.tipo || parte_attiva == "griglia_" + s.tipo)
            return s;
    return std::nullopt;
}

Variant TGESARC::chiave_di(sql::Record riga) const {
    Variant::List valori;
    for (const QString& campo : campi_codice_tabella)
        valori.push_back(riga[campo].value());
    return valori.size() == 1 ? valori.front() : Variant(valori);
}

} // namespace zt
