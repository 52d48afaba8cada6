#pragma once

#include "core/lookup.h"
#include "forms/GGGESDOC.h"
#include "pricing/ZZCERCA_PREZZO.h"
#include "warehouse/writer/ZZMOVMAG.h"

namespace zt {

/// GESMOV: warehouse movements entered by hand, a header in `mmt` and its rows in `mmr`.
///
/// Each header and each row is stored by itself; the triggers keep the stock and the header's totals. After a row is
/// stored the form writes what hangs on it, each pointing back to the row as "movimenti magazzino": its lots, locations
/// and job-order movement, its toll processing, the fulfilment of the production or work order it serves, the change
/// to the same row of the linked movement, and the purchase price lists of a load. A new movement gets its linked
/// movement and its bill-of-materials component unload once, when the user goes back to the code panel or closes the
/// form: each in a transaction of its own, whole or not at all, run again after a lock conflict; a failure is told
/// and leaves the source as it was stored. No transaction encloses the rest: a posting that fails leaves what was
/// written before it.
class TGESMOV : public TGESDOC {
public:
    TGESMOV();

    /// True when the movement may not be changed: another fiscal year, a closed one, printed on the stock register,
    /// or coming from another document and not confirmed by the user. Shows its reasons. False for a new movement.
    bool controllo_esercizio_giornale();

private:
    // The header's code checks.
    TMyQuery_zt tmo{ARC.arcdit, "select * from tmo where codice = :codice"};
    TMyQuery_zt tma{ARC.arcdit, "select descrizione from tma where codice = :codice"};
    TMyQuery_zt tmo_collegato{ARC.arcdit, "select descrizione from tmo where codice = :codice"};
    TMyQuery_zt tma_collegato{ARC.arcdit, "select descrizione from tma where codice = :codice"};
    TMyQuery_zt cfg{ARC.arcdit, "select obsoleto, concat(trim(descrizione1), ' ', citta) descrizione "
                                "from cli where codice = :codice"};
    TMyQuery_zt tva{ARC.arcdit, "select descrizione, decimali_prezzo_acq, decimali_importo, decimali_prezzo "
                                "from tva where codice = :codice"};
    TMyQuery_zt cms{ARC.arcdit,
                    "select descrizione1 descrizione, tma_codice, chiusa, "
                    "(select tipologia from cmt where cms_codice = cms.codice order by 1 limit 1) cmt_codice "
                    "from cms where codice = :codice"};
    TMyQuery_zt cmt{
        ARC.arcdit,
        "select descrizione, tma_codice from cmt where cms_codice = :cms_codice and tipologia = :tipologia"};

    // The row's code checks and lookups.
    TMyQuery_zt tabella_controllo_art{ARC.arcdit, "select codice, concat(trim(descrizione1), ' ', descrizione2) "
                                                  "descrizione, obsoleto, tum_codice, tub_codice, tipo_articolo "
                                                  "from art where codice = :codice"};
    TMyQuery_zt art{ARC.arcdit, "select * from art where codice = :codice"};
    TMyQuery_zt tma_righe{ARC.arcdit, "select descrizione from tma where codice = :codice"};
    TMyQuery_zt tsm{ARC.arcdit, "select descrizione from tsm where codice = :codice"};
    TMyQuery_zt tsm_art{ARC.arcdit, "select descrizione from tsm where codice = :codice"};
    TMyQuery_zt esistenza_deposito{ARC.arcdit,
                                   "select esistenza from mag where art_codice = :codice and tma_codice = :codice1"};
    TMyQuery_zt esistenza_totale{ARC.arcdit, "select sum(mag.esistenza) esistenza from mag mag "
                                             "left outer join tma tma on (mag.tma_codice = tma.codice) "
                                             "where art_codice = :codice and tma.proprieta = 'si' group by art_codice"};
    TMyQuery_zt collegato{ARC.arcdit, "select progressivo from mmt where documento_origine = 'movimenti magazzino' "
                                      "and doc_progressivo_origine = :progressivo order by progressivo"};

    // The header.
    trzdbedit_zt& v_tmo_codice;
    trzedit_zt& v_tmo_descrizione = descrizione("v_tmo_descrizione", tmo);
    trzdbedit_zt& v_tma_codice;
    trzedit_zt& v_tma_descrizione = descrizione_corta("v_tma_descrizione", tma, 16);
    trzdbdatetimeedit_zt& v_data_registrazione;
    trzdbdatetimeedit_zt& v_giorno;
    trzdbcombobox_zt& v_tipo_documento;
    trzdbnumericedit_zt& v_numero_documento;
    trzdbedit_zt& v_serie_documento;
    trzdbdatetimeedit_zt& v_data_documento;
    trzdbcombobox_zt& v_cfg_tipo;
    trzdbedit_zt& v_cfg_codice;
    trzedit_zt& v_cfg_descrizione = descrizione("v_cfg_descrizione", cfg);
    trzdbedit_zt& v_tmo_codice_collegato;
    trzedit_zt& v_tmo_descrizione_collegato = descrizione_corta("v_tmo_descrizione_collegato", tmo_collegato);
    trzdbedit_zt& v_tma_codice_collegato;
    trzedit_zt& v_tma_descrizione_collegato = descrizione_corta("v_tma_descrizione_collegato", tma_collegato);
    trzdbedit_zt& v_tva_codice;
    trzedit_zt& v_tva_descrizione = descrizione_corta("v_tva_descrizione", tva);
    trzdbnumericedit_zt& v_cambio;
    trzdbedit_zt& v_ese_codice;
    trzdbcombobox_zt& v_stampa_giornale;
    trzdbnumericedit_zt& v_totale_quantita;
    trzdbnumericedit_zt& v_importo_totale_documento;
    trzdbnumericedit_zt& v_importo_totale_spese;
    ui::Page& tab_pagina_commessa;
    trzdbedit_zt& v_cms_codice;
    trzedit_zt& v_cms_descrizione = descrizione("v_cms_descrizione", cms);
    trzdbedit_zt& v_tipologia;
    trzedit_zt& v_cmt_descrizione = descrizione("v_cmt_descrizione", cmt);

    // The row.
    trzdbedit_zt& v_art_codice;
    trzedit_zt& v_art_descrizione = descrizione("v_art_descrizione", tabella_controllo_art);
    trzedit_zt& v_art_tum_codice = add<trzdbeditdescrizione_zt>(
        "v_art_tum_codice", {.hint = "unità di misura", .data = {tabella_controllo_art, "tum_codice"}, .width = 5});
    trzedit_zt& v_art_tub_codice = add<trzdbeditdescrizione_zt>(
        "v_art_tub_codice", {.hint = "ubicazione abituale", .data = {tabella_controllo_art, "tub_codice"}, .width = 8});
    trzdbedit_zt& v_tma_codice_righe;
    trzedit_zt& v_tma_descrizione_righe = descrizione("v_tma_descrizione_righe", tma_righe);
    trzdbnumericedit_zt& v_quantita;
    trzdbnumericedit_zt& v_quantita_prelevata;
    trznumericedit_zt& v_esistenza_deposito;
    trznumericedit_zt& v_esistenza_totale;
    trzdbnumericedit_zt& v_prezzo;
    trzdbedit_zt& v_tsm_codice;
    trzedit_zt& v_tsm_descrizione = descrizione_corta("v_tsm_descrizione", tsm, 10);
    trzdbedit_zt& v_tsm_codice_art;
    trzedit_zt& v_tsm_descrizione_art = descrizione_corta("v_tsm_descrizione_art", tsm_art, 10);
    trzdbnumericedit_zt& v_importo_sconto;
    trzdbnumericedit_zt& v_importo;
    trzdbnumericedit_zt& v_importo_spese;
    trzdbcombobox_zt& v_tipo_movimento;
    trzdbedit_zt& v_descrizione_riga;

    // The row's actions, each with its key while the rows grid has the focus.
    ui::ToolButton& v_commesse;
    ui::ToolButton& v_conto_terzi;
    ui::ToolButton& v_lettore;
    ui::ToolButton& v_crea_listino_vendita;
    ui::ToolButton& v_crea_listino_fornitore;
    ui::ToolButton& v_lotti;
    ui::ToolButton& v_trasporto;
    ui::ToolButton& v_ubicazioni;

    // The side actions, which leave the stock alone (azioni.cpp).
    ui::ToolButton& tool_etiart;
    ui::ToolButton& tool_assegna_immagine;
    ui::ToolButton& tool_visualizza_immagine;
    ui::ToolButton& v_documento_origine;
    ui::ToolButton& v_articolo_fornitore;
    ui::ToolButton& v_crea_non_conformita;
    ui::ToolButton& v_cruscotto_articolo;
    ui::ToolButton& v_scheda_articolo;
    ui::ToolButton& v_carico_mercatino;

    TMOVMAG movmag{ARC.arcdit};
    TCERCA_PREZZO cerca_prezzi{ARC.arcdit};

    // Copied from the causale.
    QString tmo_esistenza, tmo_valorizzazione, aggiorna_listini_acquisti, aggiorna_listini_vendita;
    QString controllo_esistenza, valorizzazione, commesse, conto_terzi, lotti;
    QString sconto_imponibile_lordo = "no";
    /// Proposed for the next new movement.
    QString tmo_codice_proposto;
    Date data_registrazione_proposta;
    QString tma_codice_agente;
    QString gestione_lotto_singolo, listini_scaglioni;
    /// The decimals of the document currency's prices and amounts.
    int decimali_prezzo = 6, decimali_importo = 2;
    /// The row's quantity decimals.
    int decimali_quantita_riga = 4;

    /// The header as the code panel was left, for the comparisons of its save.
    struct valori_testata {
        Date data_registrazione, data_documento;
        double numero_documento = 0;
        QString serie_documento, cfg_tipo, cfg_codice;
    } vecchio_testata;
    /// The row before its edit; cleared for a new one.
    struct valori_riga {
        QString art_codice;
        double quantita = 0, prezzo = 0;
        QString tsm_codice, tsm_codice_art, tipo_movimento;
        double importo = 0, importo_euro = 0, spese = 0, spese_euro = 0;
        QString tma_codice, cms_codice, tipologia;
    } vecchio_riga;

    /// A new movement was stored whose linked movement and component unload are still to be written.
    int progressivo_da_collegare = 0;
    bool generazione_collegato = false;
    /// The linked movement to which the change or deletion of a row carries over; 0 for none.
    int progressivo_collegato_modifica = 0;
    int riga_origine_modifica = 0;
    QString codice_lotto_matricola_singolo;
    /// The weight that a weight barcode gave the row's article, until the quantity takes it.
    double peso_letto = 0;
    bool assegna_spese_trasporto = false;
    /// Set while the header's new job order is given to its rows.
    bool riassegnazione_commessa = false;
    bool lettore = false;
    /// The non-conformity that Alt+F8 chose for the row being entered, and the action taken on it, until the row is
    /// stored; 0 and empty when there is none.
    int progressivo_nca = 0;
    QString tac_codice_nca;
    /// The text of a code field as it was entered.
    QString valore_entrata;
    double numero_entrata = 0;

    // The window (finestra.cpp).
    /// A description that leaves room for a second code on its line.
    trzedit_zt& descrizione_corta(const QString& nome, sql::Dataset& controllo_codice, int larghezza = 22) {
        return add<trzdbeditdescrizione_zt>(nome, {.data = {controllo_codice, "descrizione"}, .width = larghezza});
    }
    void componi_finestra();
    void FormCreate() override;
    void FormKeyDown(ui::Key& key) override;
    void FormClose() override;
    void applica_importi_magazzino();
    void abilitazioni_righe() override;
    void v_griglia_righeEnter() override;
    void v_griglia_righeExit() override;
    void stampa() override;
    void dati_extra_testata() override;
    void dati_extra_riga() override;
    void apri_righe() override;
    void set_codice_archivio() override;
    void tabellaAfterScroll() override;
    void tabella_righeAfterScroll() override;

    // The side actions (azioni.cpp).
    ui::ToolButton& azione(QString nome, QString caption, QString hint, QString icona, ui::Handler on_click);
    /// Those that depend on the movement shown, on the code panel and after each move of the header.
    void abilitazioni_testata();
    void etichette_riga();
    /// Replaces the user's label list with the rows of the movement: one for each lot movement of a row when the
    /// causale's `stampa_lotto_etichette` is "si", else one for the row. False when it has none. The caller holds the
    /// list (uso_elenco_etichette) through this and the print.
    bool prepara_etichette(int progressivo);
    void stampa_elenco_etichette(const QString& stampa_lotto_etichette);
    /// The labels of a new movement, whose causale prints them at once.
    void etichette_movimento_nuovo(int progressivo);
    void assegna_immagine();
    void visualizza_immagine();
    void apri_documento_origine();
    void articolo_fornitore();
    void crea_non_conformita();
    void assegna_non_conformita();
    /// The action row of the noted non-conformity, for the row just stored.
    void registra_non_conformita();
    void apri_programma_articolo(const QString& programma);
    void stampa_carico_mercatino();

    // The header (testata.cpp).
    void pannello_codiceEnter() override;
    void pannello_codiceExit() override;
    void pannello_campiEnter() override;
    /// A stored movement keeps its causale, warehouses and currency; a new one gets them typed. The agent's warehouse
    /// is always its own.
    void blocca_testata(bool bloccati);
    void azzera_valori_testata() override;
    void salva_valori_testata() override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;
    void controllo_edit() override;
    void controllo_cancella() override;
    void before_post() override;
    void after_post() override;
    bool tmo_controllo(bool blocco);
    void tma_controllo(bool blocco);
    void tmo_collegato_controllo(bool blocco);
    void tma_collegato_controllo(bool blocco);
    void cfg_controllo(bool blocco);
    void tva_controllo(bool blocco);
    void cms_controllo(bool blocco);
    void cmt_controllo(bool blocco);
    void data_registrazione_controllo();
    void data_documento_controllo(bool uscita);
    void assegna_dati_causale();
    void imposta_holder();
    void v_tmo_codiceExit();
    void svuota_deposito_collegato();
    void v_cfg_tipoExit();
    void v_cfg_codiceEnter();
    void v_cfg_codiceExit();
    void v_tva_codiceExit();
    void v_cambioExit();
    void v_serie_documentoExit();
    void v_cms_codiceExit();
    void v_tipologiaExit();
    void proponi_deposito_commessa(const QString& domanda, const QString& deposito);
    void aggiorna_cambio();
    void regola_cambio();
    void aggiorna_registrazioni_righe();
    void riassegna_righe(const char* campo, const QString& vecchio, const QString& avviso);
    /// The header's job order and sub-order as stored before the save in progress.
    QString cms_codice_salvato, tipologia_salvata;

    // The rows (righe.cpp).
    void pannello_righeEnter() override;
    void azzera_valori_riga() override;
    void salva_valori_riga() override;
    void controllo_edit_righe() override;
    void controllo_cancella_righe() override;
    void visualizza_descrizioni_righe() override;
    void controllo_campi_righe() override;
    void before_post_righe() override;
    void art_controllo(bool blocco);
    void v_art_codiceExit();
    void completa_da_barcode();
    /// Shared by the quantity and the quantity drawn: both look at `quantita`. Only leaving the quantity itself
    /// offers the single lot, which would otherwise be asked twice.
    void v_quantitaEnter();
    void v_quantitaExit(bool scegli_lotto);
    void v_prezzoEnter();
    void v_prezzoExit();
    void v_scontoExit(trzedit_zt& campo, TMyQuery_zt& controllo);
    void v_importoExit();
    void v_importo_speseExit();
    void leggi_esistenze();
    /// What the linked movement, written when the user leaves the movement, will add to the article's stock in the
    /// linked warehouse, if that is one of the company's own: the stored rows' quantity, by the linked causale.
    double esistenza_collegato_in_attesa(const QString& articolo);
    void avviso_esistenza();
    void regola_quantita_zero();
    void regola_prezzo_zero();
    bool domanda_quantita_zero();
    void scegli_lotto_singolo();
    void proponi_prezzo();
    void calcola_importi();
    void abilita_importo();
    void nota_collegato();
    void carica_righe_lettore();
    void v_griglia_righeKeyPress(QChar& carattere) override;
    void cerca_codice_partner();
    void listini_vendita(bool aggiorna);
    void listini_acquisto();
    void ripartisci_spese_accessorie();

    // The postings (registrazioni.cpp).
    void after_post_righe() override;
    /// A stored row whose article changed: its lots, locations and job costs are deleted, the locations rewritten.
    void riallinea_articolo_variato();
    /// A stored row of the same article: the job costs, lots, locations and toll processing follow what changed.
    void riallinea_riga_variata();
    /// A new row: its job costs, lots, locations and toll processing.
    void registra_riga_nuova();
    void before_delete_righe() override;
    void after_delete_righe() override;
    void crea_commesse_riga(const QString& modo, sql::Dataset& testata, sql::Dataset& riga, int progressivo = 0,
                            int numero_riga = 0, const QString& tmo_codice = {});
    void crea_lotti_riga(sql::Dataset& testata, sql::Dataset& riga, bool esisteva);
    void crea_ubicazioni_riga(sql::Dataset& testata, sql::Dataset& riga);
    void gestione_conto_terzi_riga();
    void aggiorna_listini_riga();
    void evadi_ordine(const QString& tabella_ordine, const QString& art_codice, bool storna, double quantita);
    void aggiorna_movimento_collegato(const QString& modo);
    void aggiorna_disposto_giro(double variazione);
    void scrivi_lotto_singolo();
    void lotti_seguono_deposito();

    // The linked movement and the component unload (collegato.cpp).
    void crea_movimento_collegato();
    // Each runs inside the transaction of its movement, and reads the source movement (`id`, `progressivo`) under
    // its lock.
    /// The number of the linked movement written; 0 when the source has gone or has no rows.
    int scrivi_movimento_collegato(int id, int progressivo, const QString& tmo_collegata, const QString& tma_collegato);
    void scrivi_scarico_componenti(int id, int progressivo, const QString& tmo_dsb, const QString& tma_dsb);
    void testata_scrittore(const sql::Dataset& testata);
};

} // namespace zt
