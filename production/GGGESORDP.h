#pragma once

#include "core/lookup.h"
#include "forms/GGGESDOC.h"
#include "production/ZZNCA.h"
#include "production/ciclo_ordine.h"
#include "production/esplosione_distinta.h"

#include <set>

namespace zt {

namespace regole_ordine {
struct stato_ordine;
}

/// GESORDP: a production order, its header in `opt` and its component rows in `opr`.
///
/// The header says which article is produced, how many, from which warehouses and for whom. Saving a new order
/// generates its work cycle and explodes the article's bill of materials into the rows; a semi-finished row of a
/// kind that generates sub-orders opens another of these forms, which saves its own order and closes. Headers and
/// rows are stored one by one; two changes of the header run in a transaction of their own once it is stored: a new
/// raw-materials warehouse posts again the rows that took the old one, and a new quantity rescales the rows, their
/// sub-orders and their phases.
///
/// Opened with an order's key, or for a new order pre-filled from `sessione.valori_passati` (article, quantity,
/// customer-order row, dates, notes, formula, job order, origin, tree, type, variant): see leggi_valori_passati().
/// Opened for a customer order, it hands back the first order it saved as the first passed value.
class TGESORDP : public TGESDOC {
public:
    TGESORDP();

    /// Multiplies by `rapporto` the quantities of order `progressivo` (`riga` 0), or of every open sub-order of its
    /// row `riga`, with their rows, the sub-orders of those rows and their open phases, each to its article's unit
    /// decimals. A prepared quantity above a new quantity comes down to it, and the warnings that say so are given
    /// back, for the caller to show once its transaction is committed. Writes no transaction of its own and asks
    /// nothing.
    QStringList modifica_quantita(int progressivo, int riga, double rapporto);

    /// True when the order shown may not be changed: it is no longer "inserito" (unless this form's explosion or
    /// fulfilment is writing), or the user, told that a supplier order exists, declines. Warns, without refusing,
    /// when the current row has a sub-order. False for a new order.
    bool controllo_situazione(sql::Dataset& testata, sql::Dataset* righe);

    // The header's values on entry, for what its save compares (salva_valori_testata).
    Date vecchio_data_documento;
    qint64 vecchio_numero_documento = 0;
    QString vecchio_tma_codice_finiti, vecchio_tmo_codice_finiti, vecchio_art_codice_finiti, vecchio_frn_codice;
    double vecchio_quantita_finiti = 0;
    QString vecchio_tmo_codice_materie_prime, vecchio_tma_codice_materie_prime;
    // The row's values on entry (salva_valori_riga).
    QString vecchio_art_codice_materie_prime, vecchio_tma_codice;
    double vecchio_quantita_materie_prime = 0;

    // The company's defaults, read at creation.
    QString tmo_codice_finiti, tma_codice_finiti, tmo_codice_materie_prime, tma_codice_materie_prime;
    QString tipo_esplosione, costo_produzione, varia_dsb_ordp;
    /// The two purchase discount articles of the company and their purchase VAT code.
    QString art_codice_sconto_acquisti, taq_codice_sconto_acquisti;
    QString art_codice_sconto_acquisti_2, taq_codice_sconto_acquisti_2;

    // The values a caller passed for a new order, until the key panel is left (leggi_valori_passati()).
    QString art_codice_gesven;
    double quantita_gesven = 0;
    int ovr_progressivo_gesven = 0, ovr_riga_gesven = 0;
    Date data_consegna_gesven;
    QString note_gesven, note_interne_gesven, formula_gesven, cms_codice_gesven, tipologia_gesven;
    QString documento_origine_gesven;
    int doc_progressivo_origine_gesven = 0, doc_riga_origine_gesven = 0;
    QString art_codice_semilavorato_gesven, tipo_esplosione_gesven, lot_codice_gesven;
    /// The top of the tree of sub-orders: its article and its order.
    QString codice_finito;
    int progressivo_finito = 0;
    /// The finished-goods warehouse that a sub-order takes in place of the company's.
    QString tma_codice_finiti_gesven;
    QString top_codice_passato, tvr_codice_passato, art_codice_variante_passato;
    /// The bill-of-materials variant of the order being saved.
    QString tvr_codice, art_codice_variante;
    /// The type and date of the last order saved here, proposed for the next.
    QString top_codice_precedente;
    Date data_documento_precedente;

    /// Set while an explosion writes the rows, and while the explosion or a fulfilment of this form writes at all.
    bool creazione_automatica = false;
    bool esplosione = false;
    /// Set while the terminal import replaces the rows: their supplier-order rows keep their link, for the
    /// realignment that follows.
    bool azzeramento_lettore = false;
    /// The first order saved in this run, when opened for a customer order.
    int primo_progressivo = 0;
    /// A return and a non-conformity waiting for the order or the row to be saved.
    rma_in_attesa rma_collegato;
    non_conformita_in_attesa nca_collegato;
    /// The non-conformities of the rows.
    tnca tnca_ordine;
    /// The formula dialog only shows the variables ("visualizza variabli").
    bool formula_visualizza = false;
    /// The header being posted carries a new quantity, which the rows and sub-orders follow by this ratio.
    bool riproporzione_in_corso = false;
    double rapporto_quantita = 1;
    QStringList avvisi_riproporzione;
    /// While the rows take a new raw-materials warehouse: those whose prepared lots are to follow it.
    std::optional<std::vector<int>> righe_da_allineare;
    /// A sub-order opened by its parent closes once saved.
    bool chiudi_dopo_memorizzazione = false;
    /// The unit decimals of the order's article and of the row's.
    int decimali_finito = 4, decimali_componente = 4;

protected:
    // The header's code checks and stock queries (campi.cpp reads them).
    TMyQuery_zt top{ARC.arcdit, "select * from top where codice = :codice"};
    TMyQuery_zt tmo_finiti{ARC.arcdit, "select descrizione, lotti, esistenza from tmo where codice = :codice"};
    TMyQuery_zt tma_finiti{ARC.arcdit, "select descrizione from tma where codice = :codice"};
    TMyQuery_zt tmo_materie_prime{ARC.arcdit, "select descrizione, lotti, esistenza from tmo where codice = :codice"};
    TMyQuery_zt tma_materie_prime{ARC.arcdit, "select descrizione from tma where codice = :codice"};
    TMyQuery_zt art_finiti{ARC.arcdit,
                           "select art.codice, concat(trim(art.descrizione1), ' ', art.descrizione2) descrizione,"
                           " art.obsoleto, art.lotti, art.tipo_articolo, art.frn_codice, art.tum_codice,"
                           " frn.tma_codice_conto_terzi, (select min(id) from arv where arv.art_codice = art.codice)"
                           " arv_id from art left join frn on frn.codice = art.frn_codice where art.codice = :codice"};
    TMyQuery_zt frn{ARC.arcdit, "select concat(trim(descrizione1), ' ', citta) descrizione, obsoleto,"
                                " tma_codice_conto_terzi from frn where codice = :codice"};
    TMyQuery_zt cms{ARC.arcdit,
                    "select descrizione1 descrizione, tma_codice, chiusa,"
                    " (select tipologia from cmt where cms_codice = cms.codice order by 1 limit 1) cmt_codice"
                    " from cms where codice = :codice"};
    TMyQuery_zt cmt{
        ARC.arcdit,
        "select descrizione, tma_codice from cmt where cms_codice = :cms_codice and tipologia = :tipologia"};
    TMyQuery_zt art_materie_prime{ARC.arcdit,
                                  "select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione, obsoleto,"
                                  " lotti, tipo_articolo, tcn_codice, tum_codice from art where codice = :codice"};
    TMyQuery_zt tma_righe{ARC.arcdit, "select descrizione from tma where codice = :codice"};
    TMyQuery_zt quantita_ordinata{ARC.arcdit, "select sum(quantita) quantita from oar where documento_origine ="
                                              " 'produzione' and doc_progressivo_origine = :progressivo"};
    // The stock of the finished article and of the component: in the order's warehouse, in all the company's own
    // and in the main one.
    TMyQuery_zt esistenza_finiti{ARC.arcdit,
                                 "select esistenza from mag where art_codice = :codice and tma_codice = :codice1"};
    TMyQuery_zt esistenza_totale_finiti{ARC.arcdit, "select sum(mag.esistenza) esistenza from mag join tma on"
                                                    " tma.codice = mag.tma_codice and tma.proprieta = 'si'"
                                                    " where mag.art_codice = :codice"};
    TMyQuery_zt esistenza_principale_finiti{
        ARC.arcdit, "select esistenza from mag where art_codice = :codice and tma_codice = :codice1"};
    TMyQuery_zt esistenza_materie_prime{
        ARC.arcdit, "select esistenza from mag where art_codice = :codice and tma_codice = :codice1"};
    TMyQuery_zt esistenza_totale_materie_prime{ARC.arcdit, "select sum(mag.esistenza) esistenza from mag join tma on"
                                                           " tma.codice = mag.tma_codice and tma.proprieta = 'si'"
                                                           " where mag.art_codice = :codice"};
    TMyQuery_zt esistenza_principale_materie_prime{
        ARC.arcdit, "select esistenza from mag where art_codice = :codice and tma_codice = :codice1"};

    /// A description that leaves room for a second code on its line.
    trzedit_zt& descrizione_corta(const QString& nome, sql::Dataset& controllo_codice) {
        return add<trzdbeditdescrizione_zt>(nome, {.data = {controllo_codice, "descrizione"}, .width = 16});
    }

    // The header, first page.
    trzdbedit_zt& v_top_codice;
    trzdbedit_zt& v_serie_documento;
    trzedit_zt& v_top_descrizione = descrizione_corta("v_top_descrizione", top);
    trzdbdatetimeedit_zt& v_data_documento;
    trzdbnumericedit_zt& v_numero_documento;
    trzdbcombobox_zt& v_tipo_esplosione;
    trzdbedit_zt& v_tmo_codice_finiti;
    trzedit_zt& v_tmo_descrizione_finiti = descrizione_corta("v_tmo_descrizione_finiti", tmo_finiti);
    trzdbedit_zt& v_tma_codice_finiti;
    trzedit_zt& v_tma_descrizione_finiti = descrizione_corta("v_tma_descrizione_finiti", tma_finiti);
    trzdbedit_zt& v_tmo_codice_materie_prime;
    trzedit_zt& v_tmo_descrizione_materie_prime =
        descrizione_corta("v_tmo_descrizione_materie_prime", tmo_materie_prime);
    trzdbedit_zt& v_tma_codice_materie_prime;
    trzedit_zt& v_tma_descrizione_materie_prime =
        descrizione_corta("v_tma_descrizione_materie_prime", tma_materie_prime);
    trzdbedit_zt& v_art_codice_finiti;
    trzedit_zt& v_art_descrizione_finiti = descrizione("v_art_descrizione_finiti", art_finiti);
    trzdbnumericedit_zt& v_quantita_finiti;
    trzdbdatetimeedit_zt& v_data_consegna;
    trzdbedit_zt& v_frn_codice;
    trzedit_zt& v_frn_descrizione = descrizione_corta("v_frn_descrizione", frn);
    trzdbedit_zt& v_lot_codice;
    trzdbnumericedit_zt& v_quantita_evasa;
    trznumericedit_zt& v_quantita_ordinata;
    ui::CheckBox& v_avanzamento_fasi;
    ui::CheckBox& v_esiste_oat;
    ui::CheckBox& v_fasi_non_sequenziali;
    ui::CheckBox& v_abilita_evasione;
    trzdbcombobox_zt& v_priorita;
    trzdbedit_zt& v_fas_codice;
    trzdbmemo_zt& v_descrizione;
    trznumericedit_zt& v_esistenza_finiti;
    trznumericedit_zt& v_esistenza_totale_finiti;
    trznumericedit_zt& v_esistenza_principale_finiti;
    // Second page, "commessa".
    ui::Page& tab_pagina_commessa;
    trzdbedit_zt& v_cms_codice;
    trzedit_zt& v_cms_descrizione = descrizione("v_cms_descrizione", cms);
    trzdbedit_zt& v_tipologia;
    trzedit_zt& v_cmt_descrizione = descrizione("v_cmt_descrizione", cmt);
    trzdbedit_zt& v_documento_origine;
    trzdbnumericedit_zt& v_doc_progressivo_origine;
    trzdbnumericedit_zt& v_doc_riga_origine;
    trzdbedit_zt& v_cli_descrizione;

    // The row.
    trzdbedit_zt& v_art_codice_materie_prime;
    trzedit_zt& v_art_descrizione_materie_prime = descrizione("v_art_descrizione_materie_prime", art_materie_prime);
    trzdbnumericedit_zt& v_quantita_materie_prime;
    trzdbedit_zt& v_tma_codice;
    trzedit_zt& v_tma_descrizione_righe = descrizione_corta("v_tma_descrizione_righe", tma_righe);
    trzdbnumericedit_zt& v_costo_unitario;
    trzdbnumericedit_zt& v_sequenza;
    ui::CheckBox& v_semilavorato;
    ui::CheckBox& v_assistenza_tecnica;
    trzdbnumericedit_zt& v_quantita_evasa_righe;
    trzdbnumericedit_zt& v_quantita_spedita;
    trzdbnumericedit_zt& v_quantita_approntata;
    trzdbnumericedit_zt& v_numero_colli;
    trzdbnumericedit_zt& v_numero_confezioni;
    trzdbedit_zt& v_formula_riga;
    trzdbmemo_zt& v_note_riga;
    trznumericedit_zt& v_esistenza_materie_prime;
    trznumericedit_zt& v_esistenza_totale_materie_prime;
    trznumericedit_zt& v_esistenza_principale_materie_prime;

    // The buttons of the header and of the order (azioni.cpp opens what each leads to).
    ui::ToolButton& v_evasione;
    ui::ToolButton& v_evasione_fasi;
    ui::ToolButton& v_storno_evasione;
    ui::ToolButton& v_evasione_saldo;
    ui::ToolButton& v_cancella_collegati;
    ui::ToolButton& v_cambia_deposito;
    ui::ToolButton& v_aggiorna_dsb;
    ui::ToolButton& v_opc;
    ui::ToolButton& v_date_lavoro;
    ui::ToolButton& v_aggiorna_data_consegna;
    ui::ToolButton& v_formula;
    ui::ToolButton& v_visequ;
    ui::ToolButton& v_lotti_globali;
    ui::ToolButton& v_lettore;
    ui::ToolButton& v_ordine;
    ui::ToolButton& v_ddt_fornitore;
    ui::ToolButton& v_ordine_cliente;
    ui::ToolButton& v_documento_originale;
    /// The same from the toolbar.
    ui::ToolButton& v_gestione_collegato;
    ui::ToolButton& v_gestione_movimenti_carico;
    ui::ToolButton& v_analisi;
    ui::ToolButton& v_totalizza;
    ui::ToolButton& tool_lavorazione_presso_terzi;
    ui::ToolButton& tool_ddt_lavorazione_presso_terzi;
    ui::ToolButton& tool_movmag;
    ui::ToolButton& v_storno_movimenti;
    ui::ToolButton& tool_staordfas;
    ui::ToolButton& tool_distinta;
    ui::ToolButton& tool_documenti_allegati;
    ui::ToolButton& tool_etiart;
    ui::ToolButton& v_stampa_etichetta;
    // The buttons of the current row, usable while the rows grid has the focus.
    ui::ToolButton& tool_rda_totale;
    ui::ToolButton& tool_rda;
    ui::ToolButton& v_annulla_rda;
    ui::ToolButton& v_non_conformita;
    ui::ToolButton& v_cruscotto;
    ui::ToolButton& v_genera_ordine_produzione;
    ui::ToolButton& v_lotti;
    ui::ToolButton& v_gestione_movimenti_scarico;
    ui::ToolButton& v_equivalenti;
    ui::ToolButton& v_equivalenti_finito;

    // The window and its life (finestra.cpp).
    trzdbedit_zt& campo_codice(QString nome, sql::Dataset& dati, QString campo, opzioni_campo opzioni);
    trzdbnumericedit_zt& campo_quantita(QString nome, sql::Dataset& dati, QString campo, QString etichetta,
                                        ui::Handler on_exit = {});
    trznumericedit_zt& campo_esistenza(QString nome, QString etichetta);
    ui::CheckBox& casella(QString nome, sql::Dataset& dati, QString campo, QString etichetta, QString hint);
    ui::ToolButton& azione(QString nome, QString caption, QString hint, ui::Handler on_click);
    void componi_finestra();
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void FormClose() override;
    /// Reads the caller's values for a new order from `sessione.valori_passati`, or clears them.
    void leggi_valori_passati();
    /// Clears them once the key panel has applied them.
    void azzera_valori_passati();
    void leggi_impostazioni_ditta();
    void v_progressivoEnter() override;
    void set_codice_archivio() override;
    void stampa() override;
    void refresh() override;
    void dati_extra_testata() override;
    void dati_extra_riga() override;

    // The header's checks and fields (campi.cpp).
    void pannello_codiceExit() override;
    void pannello_campiEnter() override;
    void pannello_campiExit() override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;
    void tabellaAfterScroll() override;
    void controllo_top_codice(bool blocco);
    void controllo_tmo_codice_finiti(bool blocco);
    void controllo_tma_codice_finiti(bool blocco);
    void controllo_tmo_codice_materie_prime(bool blocco);
    void controllo_tma_codice_materie_prime(bool blocco);
    void controllo_art_codice_finiti(bool blocco);
    void controllo_frn_codice(bool blocco);
    void controllo_cms_codice(bool blocco);
    void controllo_tipologia(bool blocco);
    void controllo_data_documento();
    void controllo_numero_documento();
    void controllo_quantita_finiti();
    void assegna_valori_top();
    /// Offers the warehouses of the order's job order and sub-job; also run by every save.
    void proponi_depositi_commessa();
    void leggi_esistenze_finiti();
    void v_top_codiceEnter();
    void v_top_codiceExit();
    void v_data_documentoExit();
    void v_numero_documentoEnter();
    void v_numero_documentoExit();
    void v_art_codice_finitiEnter();
    void v_art_codice_finitiExit();
    void v_quantita_finitiEnter();
    void v_quantita_finitiExit();
    void v_frn_codiceEnter();
    void v_frn_codiceExit();
    /// The current phase in aqua, in lime when it is the cycle's last, uncoloured when there is none; it follows the
    /// header as it moves.
    void v_fas_codiceChange();
    void tool_invio_messaggioClick() override;
    void v_cms_codiceEnter();
    void v_cms_codiceExit();
    void v_tipologiaEnter();
    void v_tipologiaExit();
    void v_aggiorna_data_consegnaClick();
    void v_bottone_nuovoClick() override;
    /// Alt+F9 on the finished article of a new order: a return to link.
    void scegli_rma();

    // The row's checks and fields (campi.cpp).
    void pannello_righeEnter() override;
    void pannello_righeExit() override;
    void controllo_campi_righe() override;
    void visualizza_descrizioni_righe() override;
    void tabella_righeAfterScroll() override;
    void controllo_art_codice_materie_prime(bool blocco);
    void controllo_tma_codice_righe(bool blocco);
    void controllo_quantita_materie_prime();
    void leggi_esistenze_materie_prime();
    void v_art_codice_materie_primeEnter();
    void v_art_codice_materie_primeExit();
    void v_quantita_materie_primeExit();
    void v_quantita_approntataExit();
    /// F9 on the component quantity: the typed quantity for one piece times the order's.
    void moltiplica_quantita_materie_prime();
    /// Alt+F8 on the row article: a non-conformity to link.
    void assegna_non_conformita();
    void scelta_equivalenti(bool filtro_finito);
    void v_griglia_righeDblClick();
    void v_griglia_righeDrawColumnCell(ui::GridCell& cella) override;
    void colora_esistenza(trznumericedit_zt& campo);

    // The enabling rules (abilitazioni.cpp).
    void abilitazioni() override;
    void abilitazioni_righe() override;
    void abilita_annulla_rda();
    /// The buttons that need a stored order, disabled when the header is left; those of the current row stay.
    void disabilita_bottoni_ordine();

    // The life cycle of the header and rows (ciclo.cpp).
    void salva_valori_testata() override;
    void azzera_valori_testata() override;
    void salva_valori_riga() override;
    void azzera_valori_riga() override;
    void controllo_edit() override;
    void controllo_edit_righe() override;
    void controllo_cancella() override;
    void controllo_cancella_righe() override;
    /// A changed quantity is posted with the rescaling it leads to, in one transaction.
    void scrivi_record() override;
    void memorizza() override;
    void before_post() override;
    void after_post() override;
    void dopo_inserimento_testata();
    void dopo_modifica_testata();
    void after_post_righe() override;
    void before_delete() override;
    void before_delete_righe() override;
    /// The open orders of the same article, offered before a new one is inserted; false when the user declines.
    bool conferma_ordini_esistenti();
    void assegna_lotto_automatico();
    /// The variant of the bill of materials, asked when the company uses variants and none was passed.
    void scegli_variante();
    /// The rows that took the old raw-materials warehouse take the new one, in one transaction.
    void riassegna_deposito_righe();
    /// The rows, sub-orders and phases follow the new finished quantity, with the header, in one transaction.
    void riproporziona_quantita();
    /// Creates the lot of the finished article when it does not exist yet.
    void crea_lotto_finito();
    void realizza_lotti_riga();
    void avviso_carico_produzione();
    ordine_produzione ordine_corrente() const;

    // The explosion and the sub-orders (esplosione.cpp).
    /// Explodes the saved order's bill of materials, then opens the sub-orders of its semi-finished rows.
    void esplosione_distinta_base();
    /// Opens this form modally on a new order for a semi-finished row, which saves itself and closes.
    void crea_ordine_semilavorato(const sottordine_da_aprire& sottordine);

    // The orders linked to the rows, and the bill of materials written back from the order (collegati.cpp,
    // distinta.cpp).
    /// What a deletion of an order with its sub-orders decided before its transaction, and what it has to say after.
    struct cancellazione_collegati {
        /// The orders that the state check refused.
        std::set<int> rifiutati;
        /// The warnings and the notices, with their message kind, in the order they arose.
        std::vector<std::pair<int, QString>> messaggi;
    };
    /// True when the current row has sub-orders.
    bool esistono_ordini_derivati();
    /// Where a sub-order of this order loads what it produces: this order's raw-materials warehouse, or, with a
    /// subcontractor, that of the document type or else the company's.
    QString deposito_finiti_sottordine() const;
    void verifica_ordine_collegati(int progressivo, cancellazione_collegati& cancellazione);
    /// Deletes order `progressivo`, each row after the sub-orders of that row still "inserito", inside the caller's
    /// transaction; an order that may not go stays, with a warning, and the rest of the tree goes on. Reads under
    /// lock what it deletes, asks nothing and raises on database errors.
    void cancella_ordine_collegati(int progressivo, cancellazione_collegati& cancellazione);
    void v_semilavoratoClick();

    // The actions (azioni.cpp).
    void v_evasioneClick();
    void mostra_ordine_riletto();
    void v_evasione_fasiClick();
    void v_storno_evasioneClick();
    void v_evasione_saldoClick();
    void v_cancella_collegatiClick();
    void v_cambia_depositoClick();
    void v_aggiorna_dsbClick();
    void v_opcClick();
    void v_date_lavoroClick();
    void v_formulaClick();
    void v_visequClick();
    void v_lotti_globaliClick();
    void v_lettoreClick();
    void v_ordineClick();
    void v_ddt_fornitoreClick();
    void v_ordine_clienteClick();
    void v_documento_originaleClick();
    void v_gestione_movimenti_caricoClick();
    void v_gestione_movimenti_scaricoClick();
    void v_analisiClick();
    void v_totalizzaClick();
    // The purchase requests (richieste_acquisto.cpp).
    void tool_rdaClick();
    void tool_rda_totaleClick();
    void v_annulla_rdaClick();
    /// True, with a warning, when anything was raised for the current row.
    bool controllo_rda_riga();
    void v_non_conformitaClick();
    void v_cruscottoClick();
    void v_genera_ordine_produzioneClick();
    void v_lottiClick();
    /// The lot lookup lists the lots of the article to produce.
    void v_lot_codiceEnter() { visarc_filtro_01 = v_art_codice_finiti.text(); }
    void tool_lavorazione_presso_terziClick();
    void tool_ddt_lavorazione_presso_terziClick();
    void tool_movmagClick();
    void v_storno_movimentiClick();
    void tool_staordfasClick();
    void tool_distintaClick();
    void tool_documenti_allegatiClick();
    void tool_etiartClick();
    void v_stampa_etichettaClick();
    void apri_sull_ordine(const QString& programma);
    /// Opens the movements of the order by kind, the loads or the unloads of the article, one after another.
    void apri_movimenti(const QString& tmo_codice, const QString& art_codice, const QString& testo_plurale,
                        const QString& testo_numero);

    // What the fields and the enabling rules add (campi.cpp, abilitazioni.cpp).
    /// The user may not write here: a read-only program, a user who may change nothing, or the history year.
    bool scrittura_vietata() const;
    regole_ordine::stato_ordine stato_abilitazioni();
    /// The current row has purchase requests of its own.
    bool righe_con_rda() const;
    void pannello_codiceEnter() override;
    void v_griglia_righeEnter() override;
    void v_griglia_righeExit() override;
    /// The current user may only use the document types listed for them (`utntop`).
    bool utente_con_tipi_documento() const;
    contatore_documenti contatore_ordini() const;
    void assegna_fornitore_articolo();
    // End of what the fields and the enabling rules add.

private:
    /// The domande_esplosione answered by this form's dialogs.
    class domande_ordine;
};

} // namespace zt
