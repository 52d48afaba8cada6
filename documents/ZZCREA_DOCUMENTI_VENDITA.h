#pragma once

#include "core/database.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA/anagrafiche.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA/docven.h"
#include "documents/ZZPROVV.h"
#include "documents/ZZSPESCO.h"
#include "pricing/ZZCERCA_PREZZO.h"
#include "pricing/ZZDICINT.h"
#include "pricing/ZZTOTVEN.h"
#include "pricing/famiglie.h"
#include "warehouse/writer/ZZMOVMAG.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zt {

/// What a header takes from the caller, emptied once it is written. "Given" means not empty, not 0, not the empty
/// date: what is not given comes from the document type, the party, its agent, its address and the company.
struct proprieta_testata {
    /// Read back from the header after it is written.
    QString tmo_codice, tma_codice, tmo_codice_collegato, tma_codice_collegato;
    QString cli_codice_fatturazione;
    Date data_consegna, data_validita;
    /// The proposal; 0 for the counter's next.
    double numero_documento = 0;
    /// "si" writes no number, "ni" writes `numero_documento` without the counter; else the counter numbers it.
    QString salta_numerazione;
    /// "no" numbers without asking about gaps and earlier dates (so does an unattended run).
    QString avviso_numerazione;
    QString tag_codice, tag_codice_ca, tlv_codice, listino_con_iva;
    QString riferimento;
    /// A date as text, "31/12/2026"; one that does not convert is not written.
    QString data_riferimento;
    QString nostro_riferimento;
    /// A header discount by its code, or by the percentage it takes off (or leaves).
    QString tsm_codice_sconto;
    double tsm_percentuale_sconto = 0;
    QString tsm_codice_sconto_cassa;
    double importo_sconto = 0, importo_bollo = 0, importo_spese_incasso = 0, importo_spese_trasporto = 0;
    double importo_spese_extra = 0;
    QString spese_manuali_trasporto, spese_manuali_incasso, spese_manuali_bollo;
    QString codice_cup, codice_cig, codice_abi, codice_cab, tba_codice, conto_corrente, cin, iban, bic;
    QString tpa_codice, tva_codice;
    double tva_cambio = 0;
    double importo_incassato = 0;
    QString tpo_codice, tsp_codice;
    double peso_lordo = 0, peso_netto = 0;
    /// "si" with `importo_ritenuta` given writes both.
    QString ritenuta_manuale;
    double importo_ritenuta = 0;
    /// Either one writes both; with neither the declarations of intent decide the exemption.
    int lti_progressivo = 0;
    QString tiv_codice_testata;
    QString cen_codice_testata, tcc_codice;
    /// A delivery address by its code; else, with `via` given, these fields; else the party's own.
    QString indirizzo, descrizione1, descrizione2, via, via_01, cap, citta, provincia, tna_codice;
    QString note, id_ecommerce, codice_ecommerce;
    int id_origine = 0, id_vtiger = 0;
    QString contatto_commerciale;
    Date data_inizio_conteggio, data_competenza_iva, data_inizio_trasporto;
    int ora_inizio_trasporto = 0, minuto_inizio_trasporto = 0;
    int percentuale_ecobonus = 0, pnr_progressivo = 0;
    QString id_sdi_integrazione, gestione_alimentari, iva_sospensione;
    /// The total that the document must show, by a correction of its last VAT line; 0 for the computed one.
    double importo_totale = 0;
};

/// What a row takes from the caller, emptied once it is written.
struct proprieta_riga {
    /// Empty for a description row.
    QString art_codice, art_descrizione1, art_descrizione2;
    /// The header's warehouses when empty.
    QString tma_codice_righe, tma_codice_collegato_righe;
    QString tum_codice_righe;
    int numero_colli = 0, numero_confezioni = 0;
    double quantita = 0, quantita_approntata = 0;
    /// A price given (even 0), or an amount given, is kept instead of the price list's.
    double prezzo = 0;
    double prezzo_netto = 0;
    /// The row's discounts by code or by percentage, when a price or an amount is given.
    QString tsm_codice_righe;
    double tsm_percentuale_righe = 0;
    QString tsm_codice_righe_art;
    double tsm_percentuale_righe_art = 0;
    /// Wins over both of the above.
    QString tsm_codice_sconto_righe;
    double importo_sconto_righe = 0;
    /// Kept when quantity or price is 0.
    double importo = 0;
    QString no_fattura = "no";
    /// "normale", "omaggio", "sconto merce"...; empty for the article's `tipo_vendita`. It is empty only until the
    /// first row of the object: each row resets it to "normale".
    QString tipo_movimento = "normale";
    /// Win over the computed VAT code and over both accounts.
    QString tiv_codice, gen_codice;
    QString cms_codice_righe, tipologia_righe;
    QString punto_vendita;
    QString note_righe, note_interne_righe;
    QString documento_origine;
    int doc_progressivo_origine = 0, doc_riga_origine = 0;
    QString saldo_acconto, codice_ecommerce_righe, id_ecommerce_righe, no_impegnato, riga_ddt;
    Date data_consegna_righe, data_inizio_competenza_righe, data_fine_competenza_righe;
    int id_origine_righe = 0;
    /// Two more columns of the row, by name, with a value as text of the kind "data", "int", "num" or other (text).
    QString campo_extra_righe_01, tipo_campo_extra_righe_01, valore_extra_righe_01;
    QString campo_extra_righe_02, tipo_campo_extra_righe_02, valore_extra_righe_02;
};

/// Writes sales documents of any kind (the family of tables follows the type's `tipo_documento`) for a customer, or
/// for a supplier with `cfg_tipo` "F": set the header's properties and call `crea_testata`, then for each row its
/// properties and `crea_riga`, then `crea_piede`. Further documents may follow on the same object. To add a row to a
/// stored document set `progressivo`, `riga` with `riga_fissa`, `cfg_tipo`, `tdo_codice` and call `crea_riga` alone;
/// to add to a stored row, `riga_esistente`.
///
/// Codes are not verified: what is missing leaves its columns empty. It holds no transaction, so what was written
/// before a failure stays; database errors raise.
class tdocven : public proprieta_testata, public proprieta_riga {
public:
    explicit tdocven(TMyConnection_zt& arcdit);
    ~tdocven();

    void crea_testata();
    /// The row's amount as stored (that of a kit row before its components).
    double crea_riga();
    /// Recomputes the totals, forces `importo_totale` when it was given, and closes the document.
    void crea_piede();

    // Kept until changed.
    QString tdo_codice;
    /// "F" for a supplier; anything else for a customer.
    QString cfg_tipo;
    QString cli_codice;
    Date data_documento;
    // Kept until the next row is written.
    QString cms_codice, tipologia;
    // Kept until `crea_piede`: "evaso" on a kind that moves goods writes the warehouse movement with the document.
    QString situazione;
    bool crea_movmag = false;

    /// The document's key and the last row written.
    int progressivo = 0;
    int riga = 0;
    /// The next row takes `riga` as it is, not `riga` + 10.
    bool riga_fissa = false;
    /// The row to add to, instead of a new one.
    int riga_esistente = 0;
    double numero_documento_assegnato = 0;
    /// The type's numbering series, given by the last header.
    QString serie_documento;

    /// Documents and rows written, kits' included.
    int documenti_scritti = 0, righe_scritte = 0;

    /// The header of the current document as stored, and its last row as written, with the id that it was given.
    const sql::Dataset& testata() const { return query_testata; }
    const sql::Dataset& righe() const { return query_righe; }

private:
    struct riga_scritta;
    struct riga_kit;

    /// Reads the type, again when asked or when its code changed, and points the queries at its family.
    void prepara_tipo_documento(bool rileggi = false);
    /// The row writer of the totals, for the reduced-rate part of significant goods.
    void scrivi_riga_agevolata(TMyConnection_zt& connessione, const riga_agevolata& agevolata);
    void leggi_parte(const QString& codice);

    // The header, by subject (testata.cpp).
    /// The type's codes, movements and warehouses, with the date and the numbering series.
    void assegna_tipo_testata(const sql::Record& tdo);
    /// The professionals' invoice and its withholding tax, manual when given with an amount.
    void assegna_ritenuta(const sql::Record& tdo);
    /// The delivery and validity dates (an order's from the type's days) and the bank details given.
    void assegna_date_e_banca(const sql::Record& tdo);
    /// The customer's price list, billing party, payment and cash discount.
    void assegna_condizioni_cliente(const sql::Record& parte);
    /// Carriage and shipping, and whether the transport costs are charged.
    void assegna_trasporto(const sql::Record& parte);
    /// The exemption given, or that of the declarations of intent; after the delivery address.
    void assegna_esenzione_testata();
    /// The caller's columns that nothing else decides.
    void assegna_campi_liberi_testata();
    /// The state (which may move the goods), the costs, what a deferred invoice leaves empty, and the intra flag.
    void assegna_situazione_e_spese(const QString& tipo_documento, const sql::Record& parte);
    /// After the header is stored: counts it, points the rows at it and empties the header's properties.
    void prepara_righe_documento();
    void numera_testata();
    void assegna_dati_cliente();
    void assegna_indirizzo_consegna();
    void crea_movimento_testata();

    // The row (righe.cpp).
    /// Reads the header and the party when they changed, then appends the next row or edits `riga_esistente`.
    void posiziona_riga();
    /// An article row's warehouses, descriptions, unit, classes and added quantities; true for a kit.
    bool assegna_articolo_riga();
    /// Where an article row comes from, its delivery date and notes; a row added to clears its origin instead.
    void assegna_origine_riga();
    void leggi_articolo(const QString& codice);
    /// False when there is no such agent. Each is read once for a header.
    bool leggi_agente(const QString& codice);
    /// The price request for the current row at the header's warehouse and date; `prezza_riga` puts the row's own
    /// warehouse, date and packages over it.
    richiesta_prezzo richiesta_prezzo_riga(double quantita_riga) const;
    void prezza_riga();
    void assegna_conti_riga();
    void calcola_importi();
    /// Each code's percentage is read once for a document.
    const Variant& percentuale_iva_documento(const QString& tiv_codice);
    void assegna_campi_extra();
    void assegna_provvigioni_riga();
    void crea_movimento_riga(double quantita, double importo, double importo_euro);
    void crea_commessa_riga(double quantita, double importo);
    void azzera_riga();

    // The kit (kit.cpp).
    void esplodi_kit();
    /// Makes the stored kit row the head of its components, emptied of its prices when the components carry them.
    void marca_riga_kit(double quantita_kit, bool prezzi_componenti);
    /// Appends the component row `numero`: its article, its quantity for the kit's, and the kit's header values.
    void assegna_componente(const sql::Record& componente, const riga_kit& kit, int numero);
    /// The component's accounts, when the document type posts.
    void assegna_conti_componente();
    /// The component's price, the kit's discounts, its net price, amounts and commissions.
    void prezza_riga_componente(const sql::Record& componente, const riga_kit& kit);
    void prezza_componente(const sql::Record& componente);

    TMyConnection_zt& arcdit;
    tspesco spesco;
    TDICINT dicint{"C"};
    TTOTVEN totven;
    TCERCA_PREZZO cerca_prezzi;
    TPROVV provv;
    TMOVMAG movmag;

    famiglia_documenti famiglia;
    /// The header table that `query_testata` and `query_righe` read.
    QString famiglia_preparata;
    TMyQuery_zt query_tdo{arcdit}, query_parte{arcdit}, query_indirizzo{arcdit}, query_art{arcdit};
    TMyQuery_zt query_testata{arcdit}, query_righe{arcdit};
    TMyQuery_zt query_tag{arcdit}, query_conti{arcdit};

    /// While the totals write a row: it gets no warehouse movement, job cost or kit.
    bool riga_derivata = false;
    /// The document that `riga` belongs to.
    int progressivo_riga = 0;
    double importo_totale_documento = 0;
    std::map<QString, Variant> percentuali_iva;
    /// The warehouse movement of the document, while `crea_movmag` holds.
    int progressivo_mmr = 0, riga_mmr = 0;
};

/// Imports DOCVEN.TXT (docs/docven.md). A first pass checks every record and writes nothing; only when nothing was
/// wrong, a second pass creates or updates the customers and articles and writes the documents, leaving out, with a
/// warning of the first pass, those that exist already. Imported documents move no goods. Every message and the
/// summary are boxes, or in an unattended run lines of `log_importazione_documenti.txt` in the company folder.
///
/// A file that cannot be read raises before anything is written. A failure of the second pass (a database error, a
/// document that its settings cannot total) stops it with a message: the document being written is not stored, and
/// what was written before it stays.
class importazione_docven {
public:
    /// With `analisi_art_cli`, the customers and articles created are listed in the user's work tables.
    importazione_docven(TMyConnection_zt& arcsor, TMyConnection_zt& arcdit, bool analisi_art_cli = false);

    /// Called after each line of each pass with the lines read and the lines of both passes.
    std::function<void(int letta, int totale)> avanzamento;
    /// Where the messages of an interactive run go, with their `messaggio` type; boxes when empty.
    anagrafiche_importate::avviso avvisa;

    /// Imports the company folder's DOCVEN.TXT, or that file.
    void importa(const QString& percorso = {});

    /// Of the last import. `errore` when a check of the first pass failed or the second pass stopped.
    bool errore = false;
    int numero_clienti = 0, numero_articoli = 0, numero_documenti = 0, numero_righe = 0;

    /// The closing lines of the log and of the form: "1 cliente", "0 articoli", "2 documenti con 1 riga".
    QStringList riepilogo() const;

private:
    /// A document of the file that exists already.
    struct estremi_doc {
        QString tdo_codice;
        double numero = 0;
        QString riferimento;
        bool operator==(const estremi_doc&) const = default;
    };

    /// What the import has created so far.
    struct conteggi {
        int clienti = 0, articoli = 0, documenti = 0, righe = 0;
    };

    void prima_passata(const QStringList& righe);
    /// A document is a header, its rows and a footer: a row or a footer outside one, or a header without its footer,
    /// fails the check.
    void verifica_ordine(docven::tipo_record tipo, int numero_riga, int& testata_aperta);
    void seconda_passata(const QStringList& righe);
    /// Writes one line's record; `documento_aperto` holds the open document's transaction.
    void scrivi_record(const QString& riga, std::optional<sql::Transaction>& documento_aperto);
    conteggi conteggi_correnti() const;
    void verifica_testata(const docven::record_testata& record);
    void verifica_riga(const docven::record_riga& record);
    void scrivi_testata(const docven::record_testata& t);
    void scrivi_riga(const docven::record_riga& record);
    /// A failed check: reported, unless one failed before.
    void segnala_errore(const QString& testo);
    void segnala_messaggio(int tipo, const QString& testo);

    TMyConnection_zt& arcdit;
    tdocven documento;
    anagrafiche_importate anagrafiche;
    docven::lettore lettore;
    std::vector<estremi_doc> documenti_da_scartare;
    bool f_salta_documento = false;
    QString file_log;
    int righe_lette = 0, righe_totali = 0;
};

} // namespace zt
