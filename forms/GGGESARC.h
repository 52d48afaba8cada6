#pragma once

#include "framework/GGFORMBASE.h"
#include "framework/box_ricerca.h"
#include "platform/base/scoped.h"

namespace zt {

class archivio_condiviso;
class TNAVIGA;

/// The base of every archive-maintenance program: the key is typed in `pannello_codice`, the other columns are edited
/// in `pannello_campi`. Leaving the first reads or appends the record; leaving the second stores it.
///
///     void FormCreate() override {
///         tabella.set_sql("select * from tub where codice = :codice"); // its parameters are the key fields
///         pannello_codice.set_layout(v_codice);
///         tab_pagina1.set_layout(v_descrizione);
///         TGESARC::FormCreate();
///     }
///     void assegna_codice() override { codice = v_codice.text(); }
///
/// Overrides call the inherited operation unless they mean to replace it. See docs/maintenance-forms.md.
class TGESARC : public TFORMBASE {
public:
    ~TGESARC() override;

    /// An SQL condition that FormCreate adds to `tabella`. The moves and the navigator obey it too.
    QString filtro_base;
    /// The key is `progressivo`: Ins or Enter in the code panel draws it from the counter TABLE_PROGRESSIVO.
    bool inserisci_progressivo = false;
    /// Ins or Enter in the code panel starts a record whose key the program fills.
    bool assegna_numerico = false;
    /// A code that does not exist is not inserted.
    bool no_inserimento_record = false;
    /// FormCreate resets these and `no_inserimento_record`: change them after it.
    bool consenti_modifica = true, consenti_cancellazione = true;

    /// The prompt for the code of a copy: its caption, label, width and `cfgart`.
    QString titolo_form, descrizione_codice;
    int lunghezza_codice = 0;
    QString impalf_cfgart;
    /// The field that takes the copy's code; FormCreate makes it the first key field.
    QString campo_codice_duplica;
    /// The prompt proposes 0.
    bool duplica_codice_numerico = false;
    /// The code of the last copy.
    Variant codice_duplicato;
    /// A copy is under way, until the code panel is entered. A document form reads it after duplica().
    bool duplicazione_documento = false;

    /// Handed to the navigator: see TNAVIGA.
    QString campi_navigatore, filtro_navigatore;
    Variant variabile_navigatore;
    /// The control on which the navigator was started.
    ui::Control* control_attivo = nullptr;

    /// The names in `chiave`, one by one.
    QStringList campi_codice_tabella;
    /// The record existed when its code was read; unlike `esiste`, a store does not change it.
    bool esiste_documento = false;
    /// F2 is running visualizza_archivio().
    bool tasto_f2 = false;

    /// For descendants and their callers.
    bool blocco_setfocus = false;
    QString modalita_gestione_chiamante;
    int progressivo_gestione_chiamante = 0;

    /// Posts `tabella` under `no_scroll`, without the field checks.
    virtual void scrivi_record();
    /// Cancels the pending changes of `tabella`.
    void refresh_record();

protected:
    TGESARC();

    /// The grid's rows of TGESGRD, and a query of rows for descendants.
    TMyQuery_zt query_codice{ARC.arcdit}, query_righe{ARC.arcdit};
    /// The program has a set of custom fields (`cpt`).
    bool esiste_campi_personalizzati = false;
    /// With the company's `gestione_revisioni`, the fields whose changes the program is to record (`tra`).
    QStringList lista_tra_tabella, lista_tra_tabella_iva, lista_tra_tabella_righe, lista_tra_tabella_dettaglio;

    /// Set before FormCreate.
    bool disabilita_navigazione = false;
    /// Follows the where clause of the moves among base codes, as it stands: " and ...".
    QString testo_extra_gesgri_gestree;
    /// Those base codes are numbers.
    bool codice_ultimo_numerico = false;
    /// The `tipo_campo` of the prompt for the code of a copy; FormCreate makes it "alfa".
    QString tipo_campo_duplica;
    /// Extra fields are shown, so `no_inserimento_record` does not refuse a missing record.
    bool pannello_extra = false;
    bool bottone_documenti = false;
    /// A new record is not led from page to page.
    bool salta_cartelle_tab_control = false;
    /// The document that the program was opened on and keeps to; 0 for none.
    int progressivo_gesven = 0;

    /// The next post of that dataset skips its hooks. The base honours, and clears, the first.
    bool no_eventi_post = false;
    bool no_eventi_post_righe = false, no_eventi_post_iva = false, no_eventi_post_dettaglio = false;
    /// Moves refresh no descriptions and no enabling.
    bool no_scroll = false;
    /// The `id` for which those were last refreshed.
    int id_scroll = 0, id_scroll_righe = 0, id_scroll_iva = 0, id_scroll_dettaglio = 0;
    /// The fields panel is being left by the store tool.
    bool premuto_f8 = false;
    /// A hook clears it to stop the deletion of the record.
    bool ok_cancellazione = true;
    bool ok_cancellazione_righe = true, ok_cancellazione_iva = true, ok_cancellazione_dettaglio = true;
    bool in_cancellazione = false;
    /// "testata" once the deletion of the record is confirmed.
    QString ripeti_messaggio;
    bool duplicazione_fallita = false;
    /// A record is being inserted from the grid or the tree; in a tree, beside the current node and not under it.
    bool inserimento_griglia = false, stesso_livello = false;
    /// A record was started under `assegna_numerico`.
    bool alfa_inserimento_record = false;
    /// The key drawn for the record being inserted, 0 otherwise: assegna_codice() gives it when there is one.
    int progressivo_inserimento_record = 0;
    /// The `progressivo` last stored.
    int progressivo_autoinc = 0;
    /// False while the code that the caller passed is not in the archive.
    bool esiste_passato = true;
    /// The one record that the program serves, from `sessione.codice_gesarc`.
    QString codice_gesarc_passato;
    bool prima_volta_codice_passato = true, prima_volta_pannello_codice = true;

    ui::Panel& pannello_codice = add<ui::Panel>("pannello_codice", {.on_enter = [this] { pannello_codiceEnter(); },
                                                                    .on_exit = [this] { pannello_codiceExit(); }});
    /// Holds `tab_control`. More pages: `add<ui::Page>("tab_pagina2", {.pages = tab_control, .caption = "note"})`.
    ui::Panel& pannello_campi = add<ui::Panel>(
        "pannello_campi", {.on_enter = [this] { pannello_campiEnter(); }, .on_exit = [this] { pannello_campiExit(); }});
    ui::Pages& tab_control = add<ui::Pages>("tab_control", {.on_exit = [this] { tab_controlExit(); }});
    ui::Page& tab_pagina1 = add<ui::Page>("tab_pagina1", {.pages = tab_control, .caption = "generale"});

    /// The column beside the fields: the store and delete tools, then pages for the program's own buttons, which are
    /// ui::ToolButton: `tab_pannello_bottoni_nuovi_base.append(Column{v_lotti, v_note})`. An empty "extra" is hidden.
    ui::Panel& pannello_bottoni_nuovi = add<ui::Panel>("pannello_bottoni_nuovi");
    ui::Pages& tab_pannello_bottoni_nuovi = add<ui::Pages>("tab_pannello_bottoni_nuovi");
    ui::Page& tab_pannello_bottoni_nuovi_base = pagina_bottoni("tab_pannello_bottoni_nuovi_base", "check-lg", "base");
    ui::Page& tab_pannello_bottoni_nuovi_extra = pagina_bottoni("tab_pannello_bottoni_nuovi_extra", "plus-lg", "extra");
    ui::Page& tab_pannello_ricerca = pagina_bottoni("tab_pannello_ricerca", "search", "ricerca");

    ui::ToolButton& tool_inserimento;
    ui::ToolButton& tool_f2;
    ui::ToolButton& tool_f3;
    ui::ToolButton& tool_ctrl_f3;
    ui::ToolButton& tool_gestione_campi_personalizzati;
    ui::ToolButton& tool_esegui_campi_personalizzati;
    ui::ToolButton& tool_ctrl_f1;
    ui::ToolButton& tool_ctrl_home;
    ui::ToolButton& tool_pgsu;
    ui::ToolButton& tool_pggiu;
    ui::ToolButton& tool_ctrl_end;
    /// The base only disables it: a program that offers copies enables it, usually in abilitazioni().
    ui::ToolButton& tool_f7;
    ui::ToolButton& v_tool_numero_record;
    /// Store and delete. Whether they are enabled decides whether memorizza() and cancella() act.
    ui::ToolButton& tool_f8;
    ui::ToolButton& tool_f9;

    /// What FormCreate puts in `corpo`. A base with more panels arranges them here.
    virtual ui::Layout disposizione();

    void FormCreate() override;
    /// Reads the record of the passed `codice`, and finds the companies that share the archive.
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    /// Enables F2 and F3 by the focused edit's `lookup`.
    void ActiveControlChange() override;
    /// Refuses, with a message, in the parts where a record or row is edited.
    bool FormCloseQuery() override;
    void FormDestroy() override;
    /// In the code panel it closes the form and throws `Abort`; in the fields and in a grid of rows it is refresh().
    void esci() override;

    // The record cycle.

    virtual void pannello_codiceEnter();
    /// While `controllo` is true: controllo_codice(), leggi_record() and the record's post-it.
    virtual void pannello_codiceExit();
    virtual void pannello_campiEnter();
    /// While `controllo` is true, memorizza() for a changed record.
    virtual void pannello_campiExit();
    /// Leads a new record to the next page.
    virtual void tab_controlExit();

    /// Must put the key shown in the code panel into `codice`: one value, or a list in key order.
    virtual void assegna_codice() {}
    /// Checks the typed key; `Abort` keeps the focus in the code panel.
    virtual void controllo_codice() {}
    /// Reads the record of assegna_codice() and sets `esiste`; appends it when it is missing.
    virtual void leggi_record();
    /// Writes `codice` into the key fields of the record just appended.
    virtual void inizializza_record();
    /// Starts a record as that key does in the code panel: `nuovo_record(ui::Key(Qt::Key_Insert))`.
    virtual void nuovo_record(const ui::Key& tasto);
    /// In the fields panel, with `tool_f8` enabled: the field checks, then scrivi_record().
    virtual void memorizza();
    /// Runs field checks for a store, and again after each lookup that they open. A lookup left without a choice
    /// throws `Abort`, as tabella_controllo() does.
    void ripeti_controlli(const ui::Handler& controlli);
    /// Cancels the pending changes and, from the fields panel, returns to the code panel with `controllo` false.
    virtual void refresh();
    /// Moves the focus to the first control of the code panel.
    virtual void abilita_codice();
    /// False makes a new record skip the next page.
    virtual bool cartella_successiva() { return true; }
    /// The record is about to be changed in the fields panel: clear `controllo_cancella_edit`, or throw, to refuse.
    virtual void controllo_edit();
    /// Refuses `progressivo` 0, and copies the record's key into `codice`.
    virtual void before_post();
    /// Reads again a record keyed by `progressivo`, copies it to the sharing companies, starts the linked program.
    virtual void after_post();

    // Hooks that enable the fields for the current record or row.
    virtual void abilitazioni() {}
    virtual void abilitazioni_righe() {}
    virtual void abilitazioni_iva() {}
    virtual void abilitazioni_dettaglio() {}
    /// Enables or disables the bound fields that are not read-only, and the tool buttons, inside a container.
    virtual void abilita_controlli(ui::Container& contenitore, bool abilita);

    // The datasets' events. Those that are not here (a row's after_post...) a descendant connects itself; its handlers
    // of the rows' before_post and before_delete run after the base's check of `vietata_modifica`.
    virtual void tabella_dsStateChange();
    virtual void tabellaAfterScroll();
    virtual void tabella_righeAfterScroll();
    virtual void tabella_ivaAfterScroll();
    virtual void tabella_dettaglioAfterScroll();

    // Deleting.

    /// With `tool_f9` enabled, asks and then deletes the record, row, VAT line or detail of the active part.
    virtual void cancella();
    /// Deletes the record of `tabella`, here and in the sharing companies, when controllo_cancella() allows it.
    virtual void cancella_record();
    /// Clear `controllo_cancella_edit`, or throw, to refuse.
    virtual void controllo_cancella();
    virtual void controllo_cancella_righe() {}
    /// Starts the linked program.
    virtual void before_delete();
    virtual void after_delete() {}
    virtual void cancella_righe() {}
    virtual void cancella_iva() {}
    virtual void cancella_dettaglio() {}
    /// Before the record is deleted; clear `ok_cancellazione` to stop.
    virtual void cancella_tutte_righe() {}
    virtual void cancella_tutta_iva() {}
    virtual void cancella_tutto_dettaglio() {}

    // Copying.

    /// F7. For a document it only asks, and sets `duplicazione_documento`.
    virtual void duplica();
    virtual Variant codice_proposto_duplica() { return {}; }
    /// False gives the copy up.
    virtual bool duplica_ok(const Variant& /*nuovo_codice*/) { return true; }
    /// The copy has its new code and is about to be stored.
    virtual void completa_duplica() {}

    // Moving. Each move acts only while its tool is enabled.

    /// Builds the moves' queries: call it again after changing `filtro_base` or `testo_extra_gesgri_gestree`.
    virtual void prepara_navigazione();
    virtual void primo_record();
    virtual void record_precedente();
    virtual void record_successivo();
    virtual void ultimo_record();
    /// Enables or disables the tools of the four moves.
    void abilita_navigazione(bool abilita);
    virtual void esegui_navigatore();
    /// For grid forms: builds and opens `query_codice`.
    virtual void esegui_query_codice() {}

    // Tools.

    /// F2: the lookup of the focused edit's `lookup`, and the reading of the chosen record.
    virtual void visualizza_archivio();
    /// F2 gave a one-field code that `tabella` does not find.
    virtual void assegna_gesdoc() {}
    /// F3: the record menu of the current record or row, by the focused control.
    void dati_aggiuntivi_archivio();
    /// Ctrl+F1: runs `programma_stampa` on `codice_archivio`.
    virtual void stampa();
    void esegui_campi_personalizzati();
    void gestione_campi_personalizzati();
    bool menu_archivio_campo(trzedit_zt& campo) override;

    virtual void tool_f2Click() { visualizza_archivio(); }
    virtual void tool_f3Click() { dati_aggiuntivi_archivio(); }
    /// In the fields panel it returns to the code panel, which stores.
    virtual void tool_f8Click();

    /// `parte_attiva` is "pannello_campi" or "pannello_campi_extra".
    bool nei_campi() const;
    TMyConnection_zt& connessione_tabella() const;
    /// The documents button is asked for by the company, the user or the form.
    bool usa_bottone_documenti() const;
    /// The key fields' values in a row of `tabella` or of a grid, as `codice` holds them.
    Variant chiave_di(sql::Record riga) const;
    /// Reads into `tabella` the record of a grid's current row, or none; true when there is one.
    bool leggi_record_di(const sql::Dataset& griglia);
    /// The after_post() of a grid form. Opening the grid may read another record into `tabella`, so this base's own
    /// steps come first; the record is stored by then, so the grid follows even when they fail.
    void after_post_con_griglia(const ui::Handler& aggiorna_griglia);

private:
    /// One of the four datasets, with its table and its `tipo_tabella` in `cpr`.
    struct sezione {
        TMyQuery_zt& dati;
        QString archivio;
        QString tipo;
    };

    ui::Page& pagina_bottoni(QString nome, QString icona, QString hint);
    void componi_strumenti();
    void componi_ricerca();
    void collega_eventi();
    void prepara_chiave();
    void carica_campi_revisione();
    std::optional<sezione> sezione_attiva();
    void tasto_strumento(ui::Key& key);
    void tasto_navigazione(ui::Key& key);
    void tasto_cambio_pannello(ui::Key& key);
    bool tasto_nuovo_record(const ui::Key& key) const;
    bool su_griglia_del_programma() const;
    bool a_codice_base() const;

    void apri_codice_gesarc();
    void inserisci_codice_passato();
    bool codice_passato_cambiato() const;
    void svuota_tabella();
    void accoda_record();
    bool digita_chiave() const;
    void assegna_progressivo_inserimento();
    void stato_inserimento();
    void stato_modifica();
    void tabellaBeforePost();
    void tabellaAfterPost();
    bool cambiato_record(const sql::Dataset& dati, int& id_ricordato) const;
    void esegui_programma_collegato(const QString& operazione);
    void cerca_ditte_collegate();

    void cancella_testata();
    void cancella_ovunque();
    std::optional<QString> chiedi_codice_duplicato();
    void copia_record();

    void leggi_mossa(TMyQuery_zt& mossa);
    void leggi_vicino(TMyQuery_zt& mossa, msg::tipo limite);
    void apri_navigatore(const QString& campo, const QString& tipo);
    void imposta_filtro_archivio();
    void v_tool_numero_recordClick();
    void apri_dati_aggiuntivi(ui::Control& origine);

    TMyQuery_zt tabella_primo, tabella_precedente, tabella_successivo, tabella_ultimo;
    std::unique_ptr<archivio_condiviso> condivisione;
    ui::FormPtr<TNAVIGA> navigatore;
    bool in_accodamento = false;
    tbox_ricerca box_ricerca;
    /// Shows while an archive filter is in force; its hint is the filter.
    ui::ToolButton& mnu_filtro_gesarc = strumento("mnu_filtro_gesarc", "funnel-fill", "filtro_gesarc",
                                                  [this] { messaggio(msg::informazione, mnu_filtro_gesarc.hint()); });
};

/// For a user with `vietata_modifica`: tells so, cancels the dataset's changes and throws `Abort`.
void controlla_vietata_modifica(sql::Dataset& dati);

} // namespace zt
