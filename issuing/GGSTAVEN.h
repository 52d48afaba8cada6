#pragma once

#include "core/importi.h"
#include "forms/GGSTAMPA.h"
#include "issuing/riga_stampa.h"
#include "issuing/tipi_stampa_vendita.h"
#include "pricing/ZZCALSCA.h"
#include "pricing/ZZTOTACQ.h"
#include "selection/criteri.h"
#include "warehouse/writer/ZZMOVMAG.h"

#include <map>
#include <memory>
#include <set>

namespace zt {

/// Issues the sales documents of one kind (docs/issuing.md): chooses them by ranges and filters, numbers those that
/// have no number yet, in date order, lays each into the print table `staven`, prints them, and then marks them
/// "evaso" and posts their warehouse movements, lots, locations and job orders, one document at a time.
///
/// A program of the issuing derives from it and only sets `tipo_documento` (and `fattura_professionisti`) in its
/// constructor, before the form is created.
///
/// The work is in the files of GGSTAVEN/ by subject: the form and its fields (finestra, campi, filtri), the selection
/// (selezione), the numbering (numerazione), the header of each document (testata, importi, indirizzi, lingua), its
/// rows and extra lines (righe, conai, origine), the updates after the print (aggiornamenti, movimenti), the
/// report's events (report) and the output of each document on its own, by mail or as a PDF (invio).
class TSTAVEN : public TSTAMPA {
public:
    // What the caller gives.
    /// The kind of every document of the run: see tipi_stampa_vendita().
    QString tipo_documento;
    /// "si" for the professional (withholding-tax) variant.
    QString fattura_professionisti = "no";

    // What the other parts of the issuing read.
    /// The one document handed to the program; 0 when it chooses by ranges.
    double progressivo_passato = 0;
    /// That document's party: "C" or "F", and its code.
    QString cfg_tipo_passato, cfg_codice_passato;
    /// The language columns of the user's language table, for the texts that the report prints by language.
    QString lingua_01, lingua_02, lingua_03, lingua_04, lingua_05;

protected:
    TSTAVEN();

    /// The kind's facts; set at creation.
    const tipo_stampa_vendita* tipo = nullptr;
    QString tipo_numerazione, tipo_esistenza;
    QString stampa_ddt_articoli_non_fiscali;
    /// The article and VAT code of contract advances (the company's `tcr`).
    QString art_codice_acconto_contratti, tiv_codice_acconto_contratti;
    QString tipo_documento_nmldoc;

    // The parameters.
    trznumericedit_zt& v_dal_numero_documento = add<trznumericedit_zt>(
        "v_dal_numero_documento",
        {.label = "dal documento", .hint = "numero documento di inizio selezione [F4]", .width = 10, .max_length = 9});
    trzedit_zt& v_dalla_serie_documento =
        add<trzedit_zt>("v_dalla_serie_documento",
                        {.label = "/", .hint = "serie documento di inizio selezione", .width = 8, .max_length = 8});
    trznumericedit_zt& v_al_numero_documento =
        add<trznumericedit_zt>("v_al_numero_documento", {.label = "al documento",
                                                         .hint = "numero documento di fine selezione [F4]",
                                                         .width = 10,
                                                         .max_length = 9,
                                                         .on_enter = [this] { v_al_numero_documentoEnter(); },
                                                         .on_exit = [this] { v_al_numero_documentoExit(); }});
    trzedit_zt& v_alla_serie_documento =
        add<trzedit_zt>("v_alla_serie_documento", {.label = "/",
                                                   .hint = "serie documento di fine selezione",
                                                   .width = 8,
                                                   .max_length = 8,
                                                   .on_enter = [this] { v_alla_serie_documentoEnter(); },
                                                   .on_exit = [this] { v_alla_serie_documentoExit(); }});
    trzdatetimeedit_zt& v_dalla_data_documento = add<trzdatetimeedit_zt>(
        "v_dalla_data_documento", {.label = "dalla data documento",
                                   .hint = "data documento di inizio selezione [Alt+Giù per aprire il calendario]",
                                   .on_exit = [this] { v_dalla_data_documentoExit(); }});
    trzdatetimeedit_zt& v_alla_data_documento = add<trzdatetimeedit_zt>(
        "v_alla_data_documento", {.label = "alla data documento",
                                  .hint = "data documento di fine selezione [Alt+Giù per aprire il calendario]",
                                  .on_enter = [this] { v_alla_data_documentoEnter(); },
                                  .on_exit = [this] { v_alla_data_documentoExit(); }});
    trzdatetimeedit_zt& v_data_consegna = add<trzdatetimeedit_zt>(
        "v_data_consegna", {.label = "alla data consegna",
                            .hint = "data consegna di fine selezione [Alt+Giù per aprire il calendario]",
                            .on_exit = [this] { v_data_consegnaExit(); }});
    trzdatetimeedit_zt& v_data_validita = add<trzdatetimeedit_zt>(
        "v_data_validita", {.label = "alla data validità",
                            .hint = "data validità di fine selezione [Alt+Giù per aprire il calendario]",
                            .on_exit = [this] { v_data_validitaExit(); }});
    trzcombobox_zt& v_tipo_stampa =
        add<trzcombobox_zt>("v_tipo_stampa", {.label = "tipo stampa",
                                              .hint = "stampa documenti inseriti o ristampa documenti già evasi",
                                              .items = {"stampa", "ristampa"},
                                              .on_exit = [this] { v_tipo_stampaExit(); },
                                              .on_change = [this] { v_tipo_stampaChange(); }});
    trzcombobox_zt& v_scheda_trasporto = add<trzcombobox_zt>(
        "v_scheda_trasporto", {.label = "scheda trasporto",
                               .hint = "modalità di stampa scheda trasporto per vettore",
                               .items = {"non stampare", "al termine del documento", "solo scheda trasporto"},
                               .on_change = [this] { v_tipo_stampaChange(); }});
    trzcombobox_zt& v_ordinamento = add<trzcombobox_zt>(
        "v_ordinamento", {.label = "campo ordinamento",
                          .hint = "eventuale campo ordinamento di stampa",
                          .text = "descrizione cliente",
                          .items = {"data documento", "descrizione cliente", "agente", "cliente", "zona",
                                    "zona spedizione", "ubicazione", "nominativo raggruppamento"},
                          .enabled = false,
                          .on_change = [this] { v_ordinamentoChange(); }});
    trzcombobox_zt& v_ordinamento_numerazione = add<trzcombobox_zt>(
        "v_ordinamento_numerazione", {.label = "ordinamento numerazione",
                                      .hint = "ordinamento di assegnazione del numero documento",
                                      .items = {"descrizione cliente", "codice cliente", "progressivo"}});
    TMyQuery_zt nom{ARC.arcdit, "select codice, concat(trim(descrizione1), ' ', citta) descrizione, obsoleto from nom "
                                "where codice = :codice"};
    trzedit_zt& v_nom_codice_raggruppamento = add<trzedit_zt>(
        "v_nom_codice_raggruppamento", {.label = "nominativo raggruppamento",
                                        .hint = "codice nominativo [F4 F5 F6] [spazio=tutti]",
                                        .max_length = 8,
                                        .lookcoll = {.table = "nom", .visname = "NOM", .program = "GESNOM"},
                                        .on_exit = [this] { v_nom_codice_raggruppamentoExit(); }});
    trzedit_zt& v_nom_descrizione = descrizione("v_nom_descrizione", nom);
    TMyQuery_zt tiv{ARC.arcdit, "select codice, descrizione from tiv where codice = :codice"};
    trzedit_zt& v_tiv_codice = add<trzedit_zt>(
        "v_tiv_codice",
        {.label = "presenza codice iva",
         .hint = "selezione dei soli documenti che contengono il codice iva indicato [F4 F5 F6] [spazio=tutti]",
         .max_length = 4,
         .lookcoll = {.table = "tiv", .visname = "TIV", .program = "GESTIV"},
         .on_exit = [this] { v_tiv_codiceExit(); }});
    trzedit_zt& v_tiv_descrizione = descrizione("v_tiv_descrizione", tiv);
    TMyQuery_zt tcdc{ARC.arcdit, "select codice, descrizione from tcdc where codice = :codice"};
    trzedit_zt& v_tcdc_codice =
        add<trzedit_zt>("v_tcdc_codice", {.label = "codice stampa",
                                          .hint = "codice stampa da memorizzare per i documenti stampati [F4 F5 F6]",
                                          .max_length = 4,
                                          .lookcoll = {.table = "tcdc", .visname = "TCDC", .program = "GESTCDC"},
                                          .on_enter = [this] { v_tcdc_codiceEnter(); },
                                          .on_exit = [this] { v_tcdc_codiceExit(); }});
    trzedit_zt& v_tcdc_descrizione = descrizione("v_tcdc_descrizione", tcdc);
    ui::CheckBox& v_aggiorna_numerazione =
        add<ui::CheckBox>("v_aggiorna_numerazione",
                          {.caption = "aggiorna numerazione",
                           .hint = "spunta per aggiornare la numerazione documenti se non assegnata in caricamento",
                           .checked = true,
                           .on_click = [this] { v_aggiorna_numerazioneClick(); }});
    ui::CheckBox& v_stampa_cliente =
        add<ui::CheckBox>("v_stampa_cliente", {.caption = "stampa per cliente",
                                               .hint = "spunta per indicare che la stampa viene inviata al fornitore"});
    ui::CheckBox& v_stampa_allegati = add<ui::CheckBox>(
        "v_stampa_allegati", {.caption = "stampa allegati",
                              .hint = "spunta per indicare che durante la stampa viene eseguita la gestione degli "
                                      "allegati con possibilità di stampa"});
    ui::CheckBox& v_stampa_italiano = add<ui::CheckBox>(
        "v_stampa_italiano", {.caption = "stampa in italiano",
                              .hint = "spunta per indicare che la stampa viene effettuata sempre in italiano anche "
                                      "per clienti esteri"});
    ui::CheckBox& v_prezzo_ddt = add<ui::CheckBox>(
        "v_prezzo_ddt",
        {.caption = "stampa prezzo",
         .hint = "spunta per stampare il prezzo su bolle e ddt, anche se non previsto in anagrafica cliente"});
    ui::CheckBox& v_controllo_totale = add<ui::CheckBox>(
        "v_controllo_totale", {.caption = "controllo totale documento",
                               .hint = "spunta per effettuare il controllo sui documenti con totale = 0",
                               .checked = true});
    ui::CheckBox& v_cancella_mmt_vuoti = add<ui::CheckBox>(
        "v_cancella_mmt_vuoti",
        {.caption = "cancella movimenti magazzino senza righe",
         .hint = "spunta per effettuare la cancellazione dei movimenti di magazzino senza righe di dettaglio"});
    ui::CheckBox& v_autorizzazione_email = add<ui::CheckBox>(
        "v_autorizzazione_email",
        {.caption = "stampa anche clienti con autorizzazione invio email",
         .hint = "spunta per stampare su carteceo i documenti anche dei clienti con autorizzazione email",
         .checked = true});
    ui::CheckBox& v_fattura_conto_vendita = add<ui::CheckBox>(
        "v_fattura_conto_vendita",
        {.caption = "stampa fatture di bolle evasione conto vendite",
         .hint = "spunta per stampare solamente le fatture di bolle che evadono ddt di conto vendita"});
    ui::CheckBox& v_stampa_prezzo_netto = add<ui::CheckBox>(
        "v_stampa_prezzo_netto",
        {.caption = "stampa prezzo netto", .hint = "spunta per stampare il prezzo netto senza indicare lo sconto"});
    ui::Button& v_selcli = add<ui::Button>(
        "v_selcli", {.caption = "filtro clienti", .enabled = false, .on_click = [this] { v_selcliClick(); }});
    ui::Button& v_selfrn = add<ui::Button>(
        "v_selfrn", {.caption = "filtro fornitori", .enabled = false, .on_click = [this] { v_selfrnClick(); }});
    ui::Button& v_selnom = add<ui::Button>(
        "v_selnom", {.caption = "filtro nominativi", .enabled = false, .on_click = [this] { v_selnomClick(); }});
    ui::Button& v_seltag = add<ui::Button>(
        "v_seltag", {.caption = "filtro agenti", .enabled = false, .on_click = [this] { v_seltagClick(); }});

    /// The filters of customers, names, suppliers and agents, as their selection dialogs left them.
    selezione_archivio selezione_cli, selezione_nom, selezione_frn, selezione_tag;

    // The documents of the kind: by `progressivo`; the rows also by `riga`.
    TMyQuery_zt testata{ARC.arcdit}, righe{ARC.arcdit}, righe_situazione{ARC.arcdit},
        pagamento_personalizzato{ARC.arcdit};
    /// The company's row of `tr0`.
    TMyQuery_zt tr0{ARC.arcdit, "select * from tr0 where codice = :codice"};
    /// The fixed words of a language (`deslin`), on the system database.
    TMyQuery_zt query_descrizioni_lingua{ARC.arc, "select * from deslin where codice = :codice"};
    /// The transport schedule of the document handed to the program.
    TMyQuery_zt schtrs{ARC.arcdit};
    /// For the copy into a linked company.
    QString testata_collegato, righe_collegato;

    /// Their lifetime is the form's.
    std::unique_ptr<TMOVMAG> movmag;
    std::unique_ptr<TCALSCA> calsca;
    std::unique_ptr<TTOTACQ> totacq;

    // The run. `query` holds one record for each row of each chosen document, all of a document's rows together.
    /// The print row being composed; made at each run.
    std::unique_ptr<riga_stampa> riga;
    /// The key of the document whose header was laid last.
    double test_codice = 0;
    /// False while the current document is left out.
    bool prosegui_durc = true;
    /// The current document's totals and VAT lines.
    double totale = 0, totale_imponibile = 0, totale_iva = 0, totale_imponibile_euro = 0, totale_iva_euro = 0;
    double importo_conai = 0;
    std::array<QString, 7> tiv_codice, tiv_descrizione;
    std::array<double, 7> percentuale_iva{}, imponibile{}, iva{};
    /// Its instalments.
    std::vector<scadenze> tabella_scadenze;
    /// What the rows of the current document accumulate, cleared at its header.
    double totale_progressivo = 0, totale_progressivo_quantita = 0, importo_acconto_contratti = 0;
    QString test_documento_origine, test_riferimento_origine, test_note_origine, test_note_conto_vendita;
    /// The number that the header of the current document prints: drawn at print, or the stored one.
    double numero_documento = 0;
    /// The warehouse movements that the current document's update wrote: its own, the linked one, the unload.
    int progressivo_mmt = 0, progressivo_mmt_collegato = 0, progressivo_mmt_dsb = 0;
    int riga_mmt = 0, riga_mmt_collegato = 0, riga_mmt_dsb = 0;

    // The form (finestra.cpp, campi.cpp, filtri.cpp).
    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
    void controllo_campi() override;
    void visualizza_stampa_elabora() override;
    void v_al_numero_documentoEnter();
    void v_al_numero_documentoExit();
    void v_alla_serie_documentoEnter();
    void v_alla_serie_documentoExit();
    void v_alla_data_documentoEnter();
    void v_dalla_data_documentoExit();
    void v_alla_data_documentoExit();
    void v_data_consegnaExit();
    void v_data_validitaExit();
    void v_tipo_stampaChange();
    void v_tipo_stampaExit();
    void v_ordinamentoChange();
    void v_aggiorna_numerazioneClick();
    void v_nom_codice_raggruppamentoExit();
    void v_tiv_codiceExit();
    void v_tcdc_codiceEnter();
    void v_tcdc_codiceExit();
    void v_selcliClick();
    void v_selfrnClick();
    void v_selnomClick();
    void v_seltagClick();
    /// The sort of the print is locked on "data documento" over a range of days, unless it is a reprint.
    void regola_ordinamento();
    /// While the documents go out by mail or as PDFs per recipient, "tipo stampa" cannot be changed, nor the paper
    /// print with its PDF be chosen.
    void tool_emailClick() override;
    void tool_email_interattivoClick() override;
    void tool_pdfClick() override;
    void regola_modi_invio();
    void richiesta_filtro_clienti();
    void richiesta_filtro_fornitori();
    void richiesta_filtro_nominativi();
    void richiesta_filtro_agenti();
    /// The code checks of three fields; `blocco` refuses a code that does not exist.
    void controllo_nominativo_raggruppamento(bool blocco);
    void controllo_codice_iva(bool blocco);
    void controllo_codice_stampa(bool blocco);
    /// The defaults and bounds that the range fields take when they are left, and again at "Conferma".
    void completa_al_numero_documento();
    void completa_alla_serie_documento();
    void correggi_dalla_data_documento();
    void correggi_alla_data_documento();
    void completa_data_aperta(trzdatetimeedit_zt& data);
    /// Prints the carrier's transport schedule of the documents in `schtrs`, when it holds any.
    void apri_scheda_trasporto();

    // The document-number lookups of the ranges (ricerca_documenti.cpp).
    /// F4 on the number of either end of the range lists the documents of the run's kind, and the one chosen gives
    /// that end its number, series and date; on any other field, the field's own lookup.
    void visualizza_collegato(bool obbligatorio) override;
    /// The toolbar's F4 serves those two fields too.
    void ActiveControlChange() override;

    // The selection (selezione.cpp, selezione_controlli.cpp).
    /// The statement that chooses the rows of the run, in its clauses, so that an output per recipient can take its
    /// FROM and WHERE and write its own select and order. Every value is one of `valori`.
    struct parti_selezione {
        QString select;
        /// "from fvr fvr ...": the rows table under its own name, then the joins.
        QString from;
        /// "where ...".
        QString where;
        QString order;
        sql::Values valori;

        QString testo() const { return select + from + where + order; }
    };
    parti_selezione selezione;

    /// Turns the parameters into `query` and prints.
    void selezione_documenti();
    /// The text with the kind's header, rows and VAT lines in place of x1x1, x2x2 and x3x3.
    QString tabelle_del_tipo(QString testo) const;
    /// Composes `selezione` from the parameters, and opens it as `query`.
    void componi_selezione();
    void apri_selezione();
    /// The conditions of the number, series and date ranges on the header x1x1; their values go to `valori`.
    QString condizioni_intervalli(sql::Values& valori) const;
    /// The conditions on the headers that the state, the ranges, the grouping name and the party filters choose, for
    /// the checks made before the selection.
    QString condizioni_documenti(sql::Values& valori) const;
    /// The conditions of the party and agent filters, and their values; the filters' descriptions go to the print.
    QString condizioni_filtri(sql::Values& valori) const;
    /// The documents of one print model; false when they have more than one, after saying so.
    bool controllo_modello();
    /// The documents of total zero may be printed; false when the user says no.
    bool controllo_totale_zero();
    /// The single document may be numbered without breaking the date order.
    bool controllo_numerazione_data();
    /// Says which documents of the ranges are left out because their type, name, nation, customer or supplier, or
    /// the customer's account, does not exist.
    void avviso_documenti_incompleti();

    // The build (stampa.cpp): numbering first, then one pass over `query` that lays each document into `staven`.
    /// One run of a user at a time: a second one, from another workstation or while a preview is open, is refused
    /// rather than emptying the rows that the first one prints.
    void stampa() override;
    /// The documents that this run numbered, which a failed print leaves numbered, and how to print them. A run that
    /// prints document by document tells it in its own account of the run.
    QString fatto_prima_della_stampa() const override;
    /// Leaves out of the run, with a message, each document whose carrier's DURC has expired.
    void controllo_durc();
    /// The first record of each document of `query`, in its order.
    std::vector<sql::Record> documenti_selezionati() const;
    /// A row that a deferred invoice leaves out: an empty one of a customer who groups by article, or the detail of
    /// a delivery note for a customer who wants none.
    bool riga_omessa_fattura_differita();
    /// Warns of a delivery below the customer's minimum amount; the document is printed all the same.
    void controllo_spedizione_minima();
    /// Draws the numbers of the run's unnumbered documents, in date order (then the print order), each in a
    /// transaction of its own. A number that would come after a later-dated one of
    /// the same counter is refused, and that document is left out. A failure rolls back, gives back no other
    /// document's number, says so, and gives false: the run stops before anything is printed.
    bool numera_documenti();
    /// Gives back to its counter the number drawn for the document whose numbering failed, only when `testata` holds
    /// that document, and only while the number is still the counter's last.
    void storna_numero_documento();
    /// The header of the current document, on its first row.
    void intestazione_documento();
    /// Before each insert into `staven`: the document's barcode and the print order's key.
    void query_sorBeforeExecute();

    /// The numbers drawn in this run, by document key.
    std::map<int, double> numeri_assegnati;
    /// The documents that this run leaves out: an expired DURC, a number refused against the date order.
    std::set<int> documenti_esclusi;
    /// The document being numbered, and the number drawn for it; 0 outside the numbering.
    int progressivo_in_numerazione = 0;
    double numero_in_numerazione = 0;

    // The header's parts (testata.cpp, importi.cpp, indirizzi.cpp, lingua.cpp), in the order in which they are laid.
    /// The payment terms, the agents and the note texts of the current document, read once for it.
    void archivi_testata();
    /// The header columns copied from the selection or the archives: key, number, VAT lines and totals, party,
    /// payment terms, separators, currency, print code, agents and notes.
    void colonne_intestazione();
    void apri_descrizioni_lingua(const QString& codice_lingua);
    /// The current document's language code, "01" to "05", or empty for the base texts.
    QString lingua_documento;
    /// The text of `base` in the document's language: the variant named `varianti` + the code, when it is not empty.
    QString testo_lingua(const sql::Dataset& fonte, const QString& base, const QString& varianti) const;
    /// A fixed word of the document's language (`deslin`); empty when the language has none.
    QString parola_lingua(const QString& colonna) const;
    /// The archives of the current document's header, read once for it.
    TMyQuery_zt tpa{ARC.arcdit, "select * from tpa where codice = :codice"};
    TMyQuery_zt tag_agente{ARC.arcdit,
                           "select descrizione, e_mail, tag_codice_capo_area from tag where codice = :codice"},
        tag_capo_area{ARC.arcdit, "select descrizione from tag where codice = :codice"};
    TMyQuery_zt tcd_cli{ARC.arcdit, "select * from tcd where codice = :codice"},
        tcd_ape{ARC.arcdit, "select * from tcd where codice = :codice"},
        tcd_chi{ARC.arcdit, "select * from tcd where codice = :codice"};
    TMyQuery_zt tva_documento{ARC.arcdit, "select simbolo_valuta from tva where codice = :codice"};
    /// The document type's mail texts and accounts.
    TMyQuery_zt tdo_posta{ARC.arcdit, "select * from tdo where codice = :codice"};
    void azzera_totali_iva();
    /// VAT lines, totals, CONAI and the company-currency totals.
    void importi_documento();
    /// Header notes, paid and due amounts, due dates.
    void scadenze_documento();
    /// Customer, intent, destination, delivery and legal addresses; transport, carrier, banks.
    void indirizzi_documento();
    /// The mail's texts and account.
    void posta_documento();

    // The rows (righe.cpp, conai.cpp, origine.cpp).
    /// The row columns of the current record, and its inserts: the row itself, or its share of the CONAI summary,
    /// then the lines that follow it.
    void righe_documento();
    /// Empties the row columns before an extra line, keeping the document's columns and the row's location.
    void azzera_parametri_riga();
    void riferimenti_documento_origine(const QString& tipo_origine, int progressivo_origine);
    void oscillazione_cambio_riga();
    /// Clears what the rows of a document carry from one to the next; the builder calls it at each header.
    void azzera_stato_righe();
    /// Notes the reference date of the CONAI price from an ordinary record; the builder calls it for every record,
    /// also one that it leaves out.
    void annota_data_riferimento_conai();
    /// Every line of the rows is written here.
    void inserisci_riga();
    void documento_origine_riga();
    void articolo_riga(bool articolo);
    void descrizioni_riga(bool articolo);
    void note_riga(bool articolo);
    void prezzi_riga(bool articolo);
    void lotti_riga(bool articolo);
    void conto_terzi_riga();
    void conai_riga();
    /// The lot movements of the current row, in lot order.
    std::vector<sql::Record> movimenti_lotti_riga();
    /// A summarised CONAI row: added to its article's summary line, which the summary heading precedes.
    void riepilogo_conai();
    /// The price of the CONAI article of the current row; 0 when the company's CONAI list has none.
    double prezzo_conai();
    /// The consignment note, further lots and configuration components that follow a row.
    void righe_aggiuntive();
    /// Empties the line and gives it the key of the current row, with `riga` as given.
    void nuova_riga_aggiuntiva(const QString& riga_stampa);
    /// The CONAI price's reference date, and the CONAI quantity summarised so far in the document.
    Date data_riferimento_conai;
    double quantita_conai_riepilogata = 0;
    /// The lot movements and toll-processing loads of all the rows of one source document, read at its first row.
    TMyQuery_zt lotti_documento{ARC.arcdit}, carichi_documento{ARC.arcdit};
    QString chiave_lotti_documento, chiave_carichi_documento;
    /// The header of the source document that the last row referred to, read once for its run of rows.
    TMyQuery_zt documento_origine{ARC.arcdit};
    QString chiave_documento_origine;

    // After the print (aggiornamenti.cpp, movimenti.cpp).
    /// A document of the print, as the pass after it reads it from the print table: its printed values and the rows
    /// that its lines stand for.
    struct documento_stampato {
        int progressivo = 0;
        double numero_documento = 0;
        QString serie_documento, cli_codice, tdo_codice;
        Date data_documento;
        /// The transport start printed: the carrier's when it has a date, else the document's.
        Date data_inizio_trasporto;
        int ora_inizio_trasporto = 0, minuto_inizio_trasporto = 0;
        /// The rows of its lines of "fiscale" articles, each once, in the order printed.
        std::vector<int> righe;
    };

    /// A document whose postings cannot be made without asking the user: it is rolled back and left out.
    struct documento_escluso {
        QString motivo;
    };
    /// The print lines of the current user grouped by document, the documents in the order in which their first
    /// line was laid: a print sorted by location interleaves the lines of several documents, and each must still be
    /// handled whole, once.
    static std::vector<documento_stampato> documenti_stampati();
    /// Marks the printed documents issued and posts them, each in a transaction of its own, in the order in which
    /// they were laid and with all the lines of a document together, whatever the order of the print. The header is
    /// read again under a lock and updated only while it is still "inserito", so that of two users who print the
    /// same documents only one issues them. Quotes and orders get their number and printed mark, in one transaction
    /// for the run. A document whose postings would need a question is left out, and the user told at the end.
    void aggiornamenti_dopo_stampa();
    /// What the pass has to tell the user once it has ended: documents issued by another user meanwhile, held in a
    /// document form, or left out.
    QStringList avvisi_aggiornamento;
    /// The pass itself; a failure has been shown, stops it and gives false.
    bool aggiorna_documenti_stampati(const std::vector<documento_stampato>& documenti);
    /// One document, within its transaction: nothing when it is no longer "inserito", or was issued before.
    void aggiorna_documento(const documento_stampato& documento);
    /// The number, printed mark and contact of a quote or order, within the run's transaction.
    void aggiorna_preventivo_ordine(const documento_stampato& documento);
    /// The contact record of an issued document.
    void registra_contatto(const documento_stampato& documento, const QString& ttc_codice);
    /// The warehouse movements of one row of the document whose header is `testata_documento`: its own, the linked
    /// one and the unload of its components, with their locations, lots and job orders. A row that the warehouse
    /// does not move gets its row numbers but no movement row and no posting.
    void registra_movimenti_riga(const sql::Record& testata_documento, const sql::Record& riga_documento);
    /// The movement kinds that the pass has read, by code: the same few serve every row of the run.
    std::map<QString, sql::Query> causali_lette;
    /// The kind's settings that the postings read, from `causali_lette` or else from `tmo`.
    sql::Record causale(const QString& tmo_codice);
    /// Its three movements, each with the kind that the header names: `tmo` is the main kind's record.
    void registra_movimento_riga(const sql::Record& testata_documento, const sql::Record& riga_documento,
                                 const sql::Record& tmo);
    void registra_movimento_collegato_riga(const sql::Record& testata_documento, const sql::Record& riga_documento,
                                           const QString& tmo_codice_dsb);
    void registra_componenti_riga(const sql::Record& testata_documento, const sql::Record& riga_documento,
                                  const sql::Record& tmo);
    /// The postings of the movement row that `movmag` has just written: job order, lots, location. They are
    /// answered from the row, never asked: a row that would need the user's choice raises `documento_escluso`.
    void crea_commesse_movimento();
    void crea_lotti_movimento();
    void crea_ubicazioni_movimento();
    /// Writes the number given to the document in `testata` into the postings that its rows made before it had one.
    void aggiorna_numero_collegati(double numero);
    /// Deletes those of the current document's three movement headers that have no row.
    void cancella_movimenti_vuoti();

    // The report's events (report.cpp). Each document is a group on `codice`, whose pages are numbered on their own.
    /// The returnable containers of the document being closed: pipeline "pp_vuoti" of the templates.
    TMyQuery_zt vuodoc{ARC.arcdit};
    /// The number format and currency in force before the report, put back after it.
    QString separatore_decimali, separatore_migliaia, simbolo_valuta;
    /// The login's display format of quantities.
    QString formato_quantita;
    /// The styles that the template gives the description, the note and the quantity of a row.
    report::FontStyle font_ddt, font_memo1, font_subtotale;
    /// The captions of the address blocks in the document's language.
    QString spettabile, destinatario;
    /// The brand picture in use and the document type it was read for.
    QString test_marchio_percorso, test_tdo_codice_logo;
    /// Where the template puts the lines of the address blocks: the destination block moves up into the legal one's
    /// place when that is hidden, and the lines below an empty one close up.
    std::map<QString, double> posizioni_indirizzi;
    /// The components of the address blocks that the frame hides before the print (on pre-printed paper), which
    /// stay hidden.
    std::set<QString> indirizzi_nascosti;

    /// Connects the handlers below to the document frame and gives it the containers' pipeline; once, at creation.
    void collega_eventi_documenti();
    void ppReport_documentiBeforePrint() override;
    void ppReport_documentiAfterPrint();
    void ppHeaderBand_documenti_01BeforePrint() override;
    void ppGroupHeaderBand1BeforePrint();
    void ppGroupFooterBand1BeforePrint();
    void ppDetailBand_documenti_01BeforePrint();
    void ppFooterBand_documenti_01BeforePrint();
    /// The page header's steps: captions in the document's language, and which address blocks show.
    void didascalie_documento();
    void blocchi_indirizzo();
    /// Reopens `vuodoc` on the document of the current record.
    void vuoti_documento();

    // One document handed to the program (documento_singolo.cpp).
    /// Shows the document whose key is in `codice`: its number, series and dates locked, "stampa" or "ristampa" by
    /// its state, the options that its type and party give. Opens `testata` and `schtrs` on it. A key without a
    /// document is said so, and leaves the form open on that key, so that a confirmation chooses nothing; a document
    /// of another kind sharing the tables is refused, and the form closes.
    void mostra_documento_singolo();
    /// Then, when there is a document: the party's way of sending it, its type's model, the attachments tick, and
    /// the print itself at once when the user has a fixed printer or a direct PDF print is asked for, after which
    /// the form closes; otherwise the focus waits on "Conferma".
    void completa_documento_singolo();
    /// The document has a header: `testata` holds it.
    bool documento_singolo_trovato() const;
    /// The party's sending mode for the kind: "stampa", "mail diretta", "mail interattiva", or empty for none.
    QString modalita_invio_passata;
    /// The type of the document handed over.
    TMyQuery_zt tdo_passato{ARC.arcdit, "select stampa_immediata, template, documento_allegato, "
                                        "cartella_allegati_automatici from tdo where codice = :codice"};

    // The output per recipient (invio.cpp): a message, or a PDF, for each document.
    /// With a mail or PDF mode on, or a PDF after the paper print, numbers the whole selection in date order and then
    /// prints each document on its own for its recipient; otherwise prints the selection at once. Then it opens the
    /// attachments of an output that sent no mail.
    void esegue_stampa() override;
    void tool_stampa_pdfClick();
    /// The user's account can send mail: it has a host and a sender.
    static bool posta_utente();
    /// While "tipo stampa" and "stampa per cliente" follow the mail and PDF buttons.
    void regola_stampa_cliente(bool premuto, bool mantieni_spunta);
    /// Set while the documents go out one at a time: the run is held and the whole selection numbered already.
    bool invio_per_documento = false;
    /// The DURC check and the numbering of the whole selection, made before its first print (stampa.cpp).
    bool prepara_numerazione();
    /// A document of the selection as its dispatch reads it, copied out of `query` before that is filtered on it.
    struct documento_invio {
        int progressivo = 0;
        QString cli_codice, tdo_codice, indirizzo, cli_codice_fatturazione, serie_documento;
        QString invio_pec, user_host_pec, e_mail_conoscenza, nom_email_conoscenza_vendite, tdo_e_mail_conoscenza;
        QString contatto_commerciale, tag_codice;
        Date data_documento;
        /// The number it prints: drawn in this run, or its own.
        double numero_documento = 0;
    };
    /// What the dispatch tells the user when it ends: each mail sent or not, the folders of the PDFs.
    struct esito_invio {
        QStringList inviati, non_inviati, non_autorizzati, cartelle_pdf;
        QString documento_interrotto;
    };
    /// The recipients, each with the documents of the selection that go to it, in the order of its first one.
    void invio_documenti(bool posta);
    /// The documents of the selection by party, and the parties in the order of each one's first document.
    struct documenti_destinatari {
        std::vector<QString> ordine;
        std::map<QString, std::vector<documento_invio>> per_codice;
    };
    documenti_destinatari documenti_invio() const;
    /// Numbers, in date order, the documents of the recipients that are served, and gives their numbers to
    /// `documenti`; the documents of a party that did not consent go to `esito`. False when the numbering failed.
    bool numera_serviti(const std::map<QString, sql::Record>& destinatari, documenti_destinatari& documenti, bool posta,
                        std::vector<QString>& serviti, esito_invio& esito);
    /// The recipients query: the party's addresses and authorisation, by code; empty after saying so.
    std::map<QString, sql::Record> destinatari_invio(sql::Query& destinatari, bool posta);
    /// A mail goes only to a party that consented to it, unless the type of its first document ignores that.
    bool autorizzato(const sql::Record& destinatario, const documento_invio& primo, bool posta) const;
    /// The addressee and the mail fields of a recipient, from its first document.
    void imposta_destinatario(const sql::Record& destinatario, const documento_invio& primo);
    /// Prints and sends one document; false when its print failed and the run has to stop.
    bool invia_documento(const documento_invio& documento, const QString& nom_descrizione, esito_invio& esito);
    /// The addresses of the contacts registered for this kind of document, joined by ";".
    QString indirizzi_nmldoc(const documento_invio& documento) const;
    /// The copy list of a document: the billing customer, its header's own, the customer's, the agent or contact.
    QString indirizzi_conoscenza(const documento_invio& documento) const;
    /// "fattura immediata n. 42 serie A/1 del 10/03/2025, cliente C-07 BETA & C. S.N.C."
    QString nome_documento_invio(const documento_invio& documento, const QString& nom_descrizione) const;
    void mostra_esito_invio(const esito_invio& esito, bool posta);

    // The names of the PDFs of documents, and their upload to the FTP server (nomi_pdf.cpp, ftp.cpp).
    /// Builds `nome_file_email_pdf` for the document, from the company's five name parts (nome_pdf_documento()), and
    /// sets `cfg_tipo_pdf` and `cfg_codice_pdf`. `documento` gives `progressivo`, `cli_codice`, `nom_descrizione`,
    /// `data_documento`, `numero_documento` and `serie_documento`; a document stored without a number is named by the
    /// number that this run has drawn for it, once drawn.
    void componi_nome_file_email_pdf(const sql::Record& documento);
    /// Uploads the PDFs staged in the company's FTP folder, whoever staged them, each to the server of the document
    /// type noted when it was staged (one without a note to that of the current record of `query`), and deletes each
    /// one sent. One that fails stays, and the user is told, file by file; then how many went to each server.
    void invia_file_ftp();

    // The attachments (allegati.cpp).
    /// Gathers the attachments of the last document laid into `lista_allegati`, and lets the user choose among them.
    void raccogli_allegati();
    /// After an output that sent no mail, opens each attachment chosen.
    void apri_allegati();

    // The cash-register receipt (scontrino.cpp).
    /// The receipt of a cash sale handed to the program and printed for the first time, when its type issues one:
    /// written before the print. False when the receipt was not issued: then the run stops, and the sale, neither
    /// printed nor issued, may be sent again.
    bool emetti_scontrino();

    // The copy into a linked company (collegata.cpp).
    /// After the print of the one document handed to the program, while it is still "inserito": its copy into the
    /// company that its type links for its customer, when the link names a supplier and a purchase type there.
    void copia_documento_collegato();
    /// Asks, and copies the document into the linked company as the purchase document of the supplier that stands
    /// for this company there, in one transaction of that company's own, with a record of the copy whose key stops a
    /// second one: a document is copied once, also when its issue fails afterwards or two users print it at once.
    /// What cannot be copied (a missing purchase type, supplier or fiscal year) is named, and nothing is written; a
    /// copy made is told with its type, number and date there. A failure rolls back, gives back an order's or quote's
    /// number, and raises.
    void importa_documento_collegato(const sql::Record& testata_vendita);
    /// The link of a document type for a customer: the type's own when it names both company and customer, else the
    /// row of `tdocoll`.
    TMyQuery_zt tdo_collegato{
        ARC.arcdit,
        "select if(tdo.dit_codice_collegato <> '' and tdo.cli_codice_collegato <> '', tdo.dit_codice_collegato, "
        "tdocoll.dit_codice) dit_codice_collegato, "
        "if(tdo.dit_codice_collegato <> '' and tdo.cli_codice_collegato <> '', tdo.fornitore_collegato, "
        "tdocoll.codice_fornitore) fornitore_collegato, "
        "if(tdo.dit_codice_collegato <> '' and tdo.cli_codice_collegato <> '', tdo.documento_acquisto_collegato, "
        "tdocoll.codice_documento) documento_acquisto_collegato "
        "from tdo left join tdocoll on tdocoll.tdo_codice = tdo.codice and tdocoll.cli_codice = :cli_codice "
        "where tdo.codice = :tdo_codice"};
    /// The linked company's database; it stays connected after the copy.
    TMyConnection_zt arcdit_collegata;
};

/// What the issuing needs of the transport schedule's print, the form registered as "TSTASCHTRS".
class finestra_scheda_trasporto {
public:
    /// The statement of the schedule, on the parameter `:progressivo`.
    QString testo_query;
    /// The document.
    int progressivo_passato = 0;

protected:
    ~finestra_scheda_trasporto() = default;
};

} // namespace zt
