#pragma once

#include "core/contatori.h"
#include "core/record.h"
#include "framework/GGBASE.h"
#include "framework/ricerca_articoli.h"

namespace zt {

struct opzioni_controllo {
    /// An empty code passes.
    bool accetta_vuoto = false;
    /// The field is being left, or the record saved. Without it the check only shows the description.
    bool blocco = false;
    /// For a key of several fields, those before the checked one: `.chiavi = {v_cms_codice.value()}`.
    Variant::List chiavi;
    /// For an article: this supplier's own article codes are understood too.
    QString frn_codice;
};

/// The base of every program: its row of `prg`, the user's rights, the tool bar, the status bar, the keys of linked
/// fields and the code check. A program declares its controls and lays them out in `corpo`:
///
///     class TSCEDEP : public TFORMBASE {
///         TMyQuery_zt tma{ARC.arcdit, "select descrizione from tma where codice = :codice"};
///         trzedit_zt& v_tma_codice = add<trzedit_zt>("v_tma_codice", {
///             .label = "deposito", .max_length = 4, .lookcoll = {.table = "tma", .visname = "TMA"},
///             .on_exit = [this] { tabella_controllo(tma, v_tma_codice, {.blocco = true}); }});
///         trzedit_zt& v_tma_descrizione = descrizione("v_tma_descrizione", tma);
///
///         void FormCreate() override {
///             TFORMBASE::FormCreate();
///             corpo.set_layout(Row{v_tma_codice, v_tma_descrizione});
///         }
///     };
class TFORMBASE : public TBASE {
public:
    /// The program's row of `prg` with its customisation `pgp`, whose texts and fonts win when set, and `abr_id`.
    /// It always has a row, of empty values for a program that is in neither table.
    TMyQuery_zt arc_prg{ARC.arc};
    QString descrizione_programma;

    /// On the company connection unless the program says otherwise. Give them their SQL before FormCreate.
    TMyQuery_zt tabella{ARC.arcdit}, tabella_righe{ARC.arcdit}, tabella_iva{ARC.arcdit}, tabella_dettaglio{ARC.arcdit};
    /// The tables that those four select from, as FormCreate finds them.
    QString tabella_tablename, tabella_righe_tablename, tabella_iva_tablename, tabella_dettaglio_tablename;
    TMyQuery_zt query{ARC.arcdit};
    /// The work table `nome_tabella`. Rows posted through it get the user's code.
    TMyQuery_zt sor{ARC.arcsor};
    QString nome_tabella;

    /// The part that holds the focus: "pannello_codice", "pannello_campi", "griglia_righe"...
    QString parte_attiva;
    /// The key fields of `tabella`, separated by ";", and their number.
    QString chiave;
    int campi_chiave = 0;
    /// The record read into `tabella` is a stored one.
    bool esiste = false;
    /// One value for each field of `tabella`, while a record is duplicated.
    Variant::List tabella_copia;

    /// The key of the focused field on its way to and from its lookup, and to its maintenance program.
    Variant codice_archivio;
    /// The key that the form hands to the programs it opens.
    Variant codice_passato;
    /// "nessuno" for none.
    QString programma_stampa;
    /// The form closes after the first save, and may be closed from any part.
    bool uscita_forzata_esc = false;
    /// Set before the form shows, it gets no button on the bar of open programs.
    bool no_programma_taskbar = false;

    ui::ToolBar& toolbar = add<ui::ToolBar>("toolbar");
    /// Everything between the tool bar and the status bar.
    ui::Panel& corpo = add<ui::Panel>("corpo");
    /// The panels of `statusbar`: the record's state or a progress bar, the field's hint, the row's state.
    enum pannello_statusbar { stato_testata, aiuto_campo, stato_righe };
    ui::StatusBar& statusbar = add<ui::StatusBar>("statusbar", {.panels = {16, 0, 16}});

    /// Names the file that an output wrote, in place of the field's hint until the focus moves on.
    void mostra_file_scritto(const QString& file);

    /// The user has a read-only right on this program (`abr`).
    bool sola_lettura() const { return arc_prg["abr_id"].integer() != 0; }

    /// Opens `interrogazione` on a key (one value, or a list in the order of its parameters) and is true when it has
    /// a row. Each value is converted to the kind of the field named as its parameter, or to null when it cannot be.
    static bool carica_parametro_query(TMyQuery_zt& interrogazione, const Variant& valore);

    /// Shows the post-its of a company record, to read and change.
    static void apri_postit(const QString& archivio, const Variant& id);
    /// The same, only when the record has one that the user may read.
    static void apri_postit_presente(const QString& archivio, const Variant& id);

    /// Enables the container and gives the first control in it that Tab would stop on, or null.
    static ui::Control* assegna_fuoco(ui::Container& contenitore);

protected:
    TFORMBASE();

    /// "gesarc", "gesdoc", "stampa", "elabora"...; set before FormCreate, which otherwise makes it "formbase".
    QString tipo_programma;
    /// The filters of the lookups that the form opens; they stay until changed, usually by a field's enter handler.
    Variant visarc_filtro_01, visarc_filtro_02, visarc_filtro_03;
    /// Cleared by a hook to refuse a change or a deletion.
    bool controllo_cancella_edit = true;
    /// Enter does not move to the next field.
    bool disabilita_return_tab = false;
    /// A field's value on entering it, to tell on leaving whether it changed.
    QString variato_stringa;
    double variato_importo = 0;
    Date variato_data;
    /// They start as the company's maximum decimals.
    int cifre_decimali_quantita = sessione.decimali_max_quantita;
    int cifre_decimali_prezzo = sessione.decimali_max_prezzo;
    int cifre_decimali_prezzo_acq = sessione.decimali_max_prezzo_acq;
    /// The number taken by esci_numero_documento() for a record that is not stored yet.
    double progressivo_cnt = 0;
    /// What the last blocking check of an article read from a barcode.
    lettura_barcode barcode;
    /// Set before the form shows: each of its moves runs visualizza_descrizioni_tabella_lookup_collegato().
    sql::Dataset* tabella_lookup_collegato = nullptr;

    /// The form has a control named "pannello_bottoni", with the buttons of its selection dialogs.
    bool pannello_bottoni_presente = false;
    /// The run is to show its selection dialogs. True whenever the form shows.
    bool richiesta_filtri = true;
    /// The run may be interrupted; it is under way; the user asked to stop it.
    bool interruzione_elaborazione = false, conferma_elaborazione = false, premuto_interruzione_elaborazione = false;

    /// The document that the next internal message may refer to; cleared by tool_invio_messaggioClick().
    QString messaggio_interattivo_modulo_documento, messaggio_interattivo_tipo_documento;
    int messaggio_interattivo_progressivo_documento = 0;

    ui::ToolButton& tool_f4 =
        strumento("tool_f4", "search", "ricerca nell'archivio collegato al campo [F4]", [this] { tool_f4Click(); });
    ui::ToolButton& tool_f5 = strumento("tool_f5", "pencil-square", "gestione dell'archivio collegato al campo [F5]",
                                        [this] { tool_f5Click(); });
    ui::ToolButton& tool_f6 = strumento("tool_f6", "card-list", "dati aggiuntivi dell'archivio collegato al campo [F6]",
                                        [this] { dati_aggiuntivi_collegato(); });
    ui::ToolButton& tool_invio_messaggio = strumento("tool_invio_messaggio", "chat-left-text", "messaggi interni",
                                                     [this] { tool_invio_messaggioClick(); });
    /// The menu of every data grid that has none of its own; a form may add to it.
    ui::Menu& popup_griglia = add<ui::Menu>("popup_griglia");

    /// Declares a tool, which the form then places: `toolbar.append(Row{tool_f7, tool_f8})`.
    ui::ToolButton& strumento(QString nome, QString icona, QString hint, ui::Handler on_click);
    /// Declares the description that stands beside a code, bound to a field of its check query.
    trzedit_zt& descrizione(QString nome, sql::Dataset& controllo_codice, QString campo = "descrizione");

    /// Loads `arc_prg`, sets the caption and the table names, and checks the user's rights, which may ask for the
    /// program's password. A refusal is shown and leaves `esegui_form` false.
    void FormCreate() override;
    void FormShow() override;
    /// Esc (sets `tasto_esc` and calls esci), F4, F5, F6.
    void FormKeyDown(ui::Key& key) override;
    /// Shows the field's hint and enables the F4, F5 and F6 tools by its `lookcoll`.
    void ActiveControlChange() override;
    void FormActivate() override;
    void FormClose() override;
    void FormDestroy() override;

    /// Closes the form and throws `Abort`, except for the maintenance and document kinds, where it does nothing.
    virtual void esci();

    /// Checks the fields of the active panel.
    virtual void controllo_campi() {}
    /// Runs controllo_campi() with `sessione.campi_in_controllo` raised, so that no post-it opens.
    void esegui_controllo_campi();

    // Hooks that show the descriptions beside the codes, by non-blocking calls of tabella_controllo().
    virtual void visualizza_descrizioni() {}
    virtual void visualizza_descrizioni_righe() {}
    virtual void visualizza_descrizioni_iva() {}
    virtual void visualizza_descrizioni_dettaglio() {}
    virtual void visualizza_stampa_elabora() {}
    virtual void visualizza_descrizioni_tabella_lookup_collegato() {}

    /// F4: the lookup of the focused edit, starting from `codice_archivio`. A plain result is written into the edit,
    /// whose on_change then runs; a key of several fields is left to get_codice_archivio().
    virtual void visualizza_collegato(bool obbligatorio);
    /// F5: the maintenance program of the focused edit's archive. A record inserted there comes back into the edit.
    virtual void gestione_collegato();
    /// F6: the record menu of the code in the focused edit.
    virtual void dati_aggiuntivi_collegato();
    /// Before F4, F5 and F6: a field that is part of a longer key puts that key into `codice_archivio`.
    virtual void set_codice_archivio() {}
    /// After F4, chosen or not, with the result in `codice_archivio`. Shows the descriptions of the active part.
    virtual void get_codice_archivio();

    virtual void tool_f4Click() { visualizza_collegato(false); }
    virtual void tool_f5Click() { gestione_collegato(); }
    virtual void tool_invio_messaggioClick();
    void apri_collegato_campo() override { visualizza_collegato(false); }
    /// With the user's `menu_popup_archivi`, the record menu of a linked edit that holds a code.
    bool menu_archivio_campo(trzedit_zt& campo) override;
    void prepara_controllo(ui::Control& elemento) override;

    /// The code check. Opens `controllo_codice` with the edit's code as its last parameter, so that the descriptions
    /// bound to it show the row, and is true when there is one or the code is empty and may be.
    ///
    /// With `blocco`, while `controllo` is true, it also:
    /// - completes a numeric code with zeros, and turns a barcode or another accepted key of an article into the
    ///   article's code (see `barcode`), and a lot's description into the lot's code;
    /// - refuses a code that is still not found, unless it is a lot: it shows a message, puts the focus on the edit
    ///   and opens its lookup. A choice is checked in its turn; leaving without one throws `Abort`;
    /// - warns when the row's `obsoleto` is "si", and shows its post-it with the company's `postit_in_ricerca`.
    bool tabella_controllo(TMyQuery_zt& controllo_codice, trzedit_zt& campo, const opzioni_controllo& opzioni = {});

    /// Fills the record menu for the current row of `record`, a row of `archivio`, and gives it to be popped up.
    /// `menu` is one of the pop_arc names; the programs under that name in `mnu` are offered on the row's code.
    ui::Menu& popup_dati_aggiuntivi(const QString& archivio, const QString& menu, const TMyQuery_zt& record,
                                    const dati_aggiuntivi& dati);

    /// On entering a document number: remembers it and, when it is 0, proposes the counter's next.
    void entra_numero_documento(trznumericedit_zt& numero, const contatore_documenti& contatore);
    /// On leaving it, while `controllo` is true: refuses 0, and takes a changed number from the counter. The number
    /// is given back if the changes of `tabella` are then cancelled.
    void esci_numero_documento(trznumericedit_zt& numero, const contatore_documenti& contatore);

private:
    void sorbeforepost();
    void carica_programma();
    void componi_popup_griglia();
    void abilita_strumenti_campo();
    void mostra_descrizioni_parte_attiva();
    void apri_menu_collegato(trzedit_zt& campo);
    bool risolvi_codice(TMyQuery_zt& controllo_codice, trzedit_zt& campo, const opzioni_controllo& opzioni);
    void rifiuta_codice(trzedit_zt& campo);
    void restituisci_numero_documento();

    ui::Menu& popup_archivio = add<ui::Menu>("popup_archivio");
    Subscription scorrimento_lookup_collegato;
    double numero_documento_iniziale = 0;
    contatore_documenti contatore_cnt;
    /// What mostra_file_scritto() shows, and the control that had the focus then.
    QString avviso_file;
    const ui::Control* controllo_avviso_file = nullptr;
};

} // namespace zt
