#pragma once

#include "forms/GGGESARC.h"

namespace zt {

/// The base of the programs that maintain a document: a header (`tabella`, keyed by `progressivo`) and numbered rows
/// (`tabella_righe`), which follow the header by themselves. Leaving `pannello_righe` stores its row.
///
///     void FormCreate() override {
///         tabella.set_sql("select * from mmt where progressivo = :progressivo");
///         tabella_righe.set_sql("select * from mmr where progressivo = :progressivo");
///         v_progressivo.lookup = {.table = "mmt", .visname = "MMT"};
///         tab_pagina1.set_layout(...);
///         v_griglia_righe.set_columns({{.field = "riga"}, {.field = "art_codice", .title = "articolo"}});
///         tab_pagina_righe.set_layout(...);
///         TGESDOC::FormCreate();
///         incremento_righe = 10;
///     }
///     void pannello_codiceExit() override {
///         TGESDOC::pannello_codiceExit();
///         if (torna_progressivo)
///             return abilita_codice();
///         ...
///     }
///
/// Overrides call the inherited operation unless they mean to replace it. See docs/document-forms.md.
class TGESDOC : public TGESARC {
public:
    /// The current row is a stored one. For a new row it stays false, through its hooks, until the grid is entered.
    bool esiste_righe = true;
    /// Offers to delete a document that is left without rows.
    bool cancella_senza_righe = true;
    /// The step between the numbers of appended rows. Above 1, rows can also be inserted between others.
    int incremento_righe = 1;
    /// The key of the row being edited or last stored, and its fields.
    Variant codice_righe;
    const QString chiave_righe = "progressivo;riga";
    /// The code panel has never been left.
    bool primo_accesso_gesdoc = true;
    /// The header has been entered since the code panel was.
    bool gestito_campi = false;

    /// Posts the current row, without the field checks. A row with no `progressivo` is refused with a message.
    void scrivi_record_righe();
    /// Deletes the current row if controllo_cancella_righe() allows it. A refusal, or a failure, which is shown and
    /// thrown on, clears `ok_cancellazione_righe` and `ok_cancellazione`.
    void cancella_record_righe();
    /// Cancels the pending changes of the row.
    void refresh_record_righe();
    /// Puts the current row's key into `codice_righe`.
    void assegna_codice_righe();

    /// Takes ("edit") or releases ("azzera") the user's marker on a document, in table `dcm`, when the company's
    /// `avviso_documento_in_modifica` is "si". Taking it warns of other holders and then asks for the company's
    /// password, if it has one. True when that was not given: the document must be left alone.
    bool aggiorna_dcm(const QString& funzione, int progressivo);

protected:
    TGESDOC();

    /// Where assegna_righe() puts the new row.
    enum posizione_riga { prima_della_corrente = 0, in_coda = 1, dopo_la_corrente = 2 };

    /// `ultima_riga`, the highest row number of the document `progressivo`.
    TMyQuery_zt query_presenti_righe;
    /// The caller passed a document in `codice`.
    bool valore_passato = false;
    /// The document last opened or stored.
    int progressivo_confermato = 0;
    /// Another user holds the document and the password was not given.
    bool torna_progressivo = false;
    /// The field that sorts the rows.
    QString ordinamento_righe = "riga";

    ui::Button& v_bottone_nuovo;
    /// Give it its `lookup`, for F2 and F3.
    trzdbnumericedit_zt& v_progressivo;
    ui::Panel& pannello_griglia_righe;
    trzdbgrid_zt& v_griglia_righe;
    /// Holds `tab_control_righe`.
    ui::Panel& pannello_righe;
    ui::Pages& tab_control_righe;
    ui::Page& tab_pagina_righe;

    ui::ToolButton& tool_ins_righe;
    ui::ToolButton& tool_inserisce_righe;
    ui::ToolButton& tool_inserisce_riga_precedente;
    /// While it is down the grid covers the header. To start so: `tool_altezza_righe.set_down(true)`.
    ui::ToolButton& tool_altezza_righe;
    ui::ToolButton& v_bottone_progressivo;
    ui::ToolButton& v_bottone_testata;
    ui::ToolButton& v_bottone_righe;
    ui::ToolButton& v_bottone_dati_extra_testata;
    ui::ToolButton& v_bottone_dati_extra_righe;

    ui::Layout disposizione() override;
    void FormCreate() override;
    /// Reads the last three `sessione.valori_passati`, and adapts the rows' grid and query to the program's row.
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void esci() override;

    // The header.

    /// Releases the marker and, except the first time, runs controlli_documento().
    void pannello_codiceEnter() override;
    /// Reads or starts the document and takes its marker: see `torna_progressivo`.
    void pannello_codiceExit() override;
    virtual void v_progressivoEnter();
    virtual void v_bottone_nuovoClick();
    void pannello_campiEnter() override;
    void pannello_campiExit() override;
    void tabellaAfterScroll() override;
    void assegna_codice() override;
    void abilita_codice() override;
    /// Stores the header and moves to the rows (unless `blocco_setfocus`); in the row panel, checks and stores the row.
    void memorizza() override;
    void after_post() override;
    /// Cancels the pending changes and goes one step back: from the row to the grid, else to the code panel.
    void refresh() override;
    /// Back in the code panel: offers to delete the document just left when it has no rows.
    virtual void controlli_documento();
    /// From controlli_documento(), when it has some.
    virtual void controlli_documento_extra() {}
    /// The code panel was left for a new document, or for a stored one.
    virtual void azzera_valori_testata() {}
    virtual void salva_valori_testata() {}
    /// F12.
    virtual void dati_extra_testata() {}

    /// Runs the print program on `codice_archivio`, which an override sets first, holding the marker meanwhile.
    void stampa() override;
    /// Also prints the chosen document when it was chosen with Ctrl+F1.
    void visualizza_archivio() override;
    void tool_f3Click() override;
    void tool_f8Click() override;

    // The rows.

    /// Reads the rows again in the order of `ordinamento_righe`, staying on the current one, and colours the titles.
    virtual void apri_righe();
    /// Starts a row and moves the focus into the row panel.
    virtual void assegna_righe(posizione_riga accoda);
    virtual void pannello_griglia_righeEnter();
    /// salva_valori_riga() or azzera_valori_riga().
    virtual void pannello_griglia_righeExit();
    virtual void v_griglia_righeEnter();
    virtual void v_griglia_righeExit();
    virtual void v_griglia_righeTitleClick(int colonna);
    virtual void v_griglia_righeKeyPress(QChar& /*carattere*/) {}
    virtual void v_griglia_righeDrawColumnCell(ui::GridCell& cella);
    virtual void pannello_righeEnter();
    /// While `controllo` is true, memorizza() for a changed row. Then reads the header again, for its totals.
    virtual void pannello_righeExit();
    /// Leads a new row to the next page.
    virtual void tab_control_righeExit();
    /// Before an insertion it asks controllo_edit(); before a change in the row panel, controllo_edit_righe().
    virtual void tabella_righe_dsStateChange();

    /// Clear `controllo_cancella_edit`, or throw, to refuse.
    virtual void controllo_edit_righe();
    /// The field checks before a row is stored.
    virtual void controllo_campi_righe() {}
    /// The grid was left for a new row, or on a stored one.
    virtual void azzera_valori_riga() {}
    virtual void salva_valori_riga() {}
    /// Both are skipped for one post by `no_eventi_post_righe`. The second reads the rows again, unless their controls
    /// are disabled, and stays on the stored one.
    virtual void before_post_righe();
    virtual void after_post_righe();
    /// F12.
    virtual void dati_extra_riga() {}
    virtual void dati_extra_dettaglio() {}

    void controllo_cancella_righe() override;
    void cancella_righe() override;
    void cancella_tutte_righe() override;
    virtual void before_delete_righe();
    virtual void after_delete_righe() {}

    // Copying: F7, in the programs that enable `tool_f7`.

    /// Stores a copy of the document under a new number, whole or not at all, and opens it. The copy has no link to
    /// the documents that the original came from, and its header fields named "totale" start from 0. completa_duplica()
    /// amends its header, completa_duplica_riga() each row, and the post hooks run as for new ones.
    void duplica() override;
    /// Copies the rows into the new header. Throws `Abort` while `tool_f7` is disabled.
    virtual void duplica_righe();
    virtual void completa_duplica_riga() {}

    // The panels.

    virtual void abilita_pannello_codice(bool attivo) { pannello_codice.set_enabled(attivo); }
    virtual void abilita_pannello_campi(bool attivo) { pannello_campi.set_enabled(attivo); }
    virtual void abilita_pannello_griglia_righe(bool attivo) { pannello_griglia_righe.set_enabled(attivo); }
    virtual void abilita_pannello_righe(bool attivo) { pannello_righe.set_enabled(attivo); }
    /// Lets the grid cover the header while `tool_altezza_righe` is down; and shows the header again.
    virtual void dimensiona_pannello_griglia_righe();
    virtual void ridimensiona_pannello_griglia_righe();

private:
    ui::ToolButton& bottone(QString nome, QString caption, QString hint, ui::Handler on_click);
    void componi_documento();
    void collega_eventi_righe();
    void abilita_bottoni(std::initializer_list<const ui::ToolButton*> attivi);
    void abilita_inserimento_righe(bool abilita);
    void mostra_modo(const QString& modo);
    bool nelle_righe() const;
    bool a_sole_righe() const;
    int progressivo_testata() const;

    void tasto_cambio_parte(ui::Key& key);
    void tasto_dati_extra(ui::Key& key);
    void tasto_nuova_riga(ui::Key& key);
    void sul_progressivo(const ui::Handler& azione);
    void v_bottone_nuovoEnter();
    void v_bottone_nuovoExit();
    void v_bottone_testataClick();
    void entra_in_testata();
    void esegui_richiesta_chiamante();

    void segui_testata(bool rileggi);
    int numero_nuova_riga(posizione_riga accoda);
    void riga_in_inserimento();
    void riga_in_modifica();
    void memorizza_riga();
    void elimina_riga();
    void apri_postit_riga();
    void scrivi_copia();

    void personalizza_righe();
    void imposta_righe_a_pieno(bool attivo);
    void visualizza_griglia_a_pieno_video();
    void esporta_query_righe();

    QStringList altri_utenti_dcm(int progressivo) const;

    /// The buttons that lead from one part to another.
    ui::Panel& pannello_passaggi = add<ui::Panel>("pannello_passaggi");
    /// The document being copied.
    sql::MemoryTable testata_originale, righe_originali;
};

} // namespace zt
