#pragma once

#include "core/database.h"
#include "pricing/ZZCERCA_PREZZO.h"
#include "pricing/ZZDICINT.h"
#include "pricing/ZZTOTACQ.h"
#include "pricing/famiglie.h"
#include "warehouse/writer/ZZMOVMAG.h"

#include <array>
#include <optional>

namespace zt {

/// Whether a kind of purchase document (`tda.tipo_documento`) takes its number from its document counter, quotes and
/// orders, rather than the number it is given. The others are duplicates only of the same supplier's.
bool numerato_dal_contatore(const QString& tipo_documento);

/// The withholding tax of a supplier invoice, from its taxable total and the withholding kind (`tpe`); both amounts
/// rounded by `arrotonda_importo`.
struct ritenuta_percipienti {
    double importo_non_imponibile = 0;
    double importo_ritenuta = 0;
};
ritenuta_percipienti calcola_ritenuta_percipienti(double imponibile, double abbattimento_irpef,
                                                  double percentuale_ritenuta);

/// Writes whole purchase documents (quotes requested, orders, DDTs, invoices and credit notes) into one company
/// database, for programs that need no window: the production programs write their subcontracting orders with it.
///
///     tdocacq documenti(ARC.arcdit);
///     documenti.tda_codice = "ORDA"; documenti.cfg_tipo = "F"; documenti.frn_codice = "F001";
///     documenti.data_documento = documenti.data_registrazione = today();
///     documenti.crea_testata({}, {});
///     documenti.art_codice = "A1"; documenti.quantita = 5; documenti.crea_riga({}, {});
///     documenti.crea_piede();
///
/// Fill the properties, then call `crea_testata`, `crea_riga` once per row and `crea_piede`; several documents may
/// follow one another. To add rows to a stored document set `progressivo`, `cfg_tipo` and `tda_codice` and skip
/// `crea_testata`. Each call empties the properties that it read (the header's all but `tda_codice`, `cfg_tipo`,
/// `frn_codice`, `data_documento`, `cms_codice`, `tipologia`, `situazione` and the options; the row's all but
/// `data_consegna_righe`).
///
/// The writer opens no transaction: header, rows, warehouse movement and postings are stored one by one, and a
/// database error raises out of the call leaving what was stored. With `tipo` "verifica" the codes are checked first
/// and each fault is shown (as a warning); otherwise nothing is checked, and only a number that exists already stops a
/// document, silently. A stopped or refused header sets `errore_generazione`, and the rows and footer that follow do
/// nothing until the next header.
class tdocacq {
public:
    /// `arcdit`: the company database written to; it may be another than the current company's.
    explicit tdocacq(TMyConnection_zt& arcdit);

    /// Points the queries at the tables of `tda_codice`'s kind and the party queries at `cfg_tipo`.
    void assegna_query();

    /// `campi` is not read; `tipo` "verifica" checks the codes before writing.
    void crea_testata(const QString& campi, const QString& tipo);
    /// Appends a row to `progressivo` with its warehouse row, analytic entries and job-order movement. With `tipo`
    /// "verifica" it only checks the row's codes.
    void crea_riga(const QString& campi, const QString& tipo);
    /// Recomputes the document's totals and, when asked by `esegui_calcolo_ritenuta` at the header, the withholding
    /// tax of a supplier invoice.
    void crea_piede();

    // Results and position.
    int progressivo = 0;
    /// The number of the last row written; 0 after a header.
    int riga = 0;
    bool errore_generazione() const { return errore; }
    int documenti_scritti() const { return numero_documenti; }
    int righe_scritte() const { return numero_righe; }

    // The header.
    QString tda_codice;
    /// "F" for a supplier; "C" writes for a customer and skips prices, payment, discounts, VAT and accounts.
    QString cfg_tipo = "F";
    QString frn_codice;
    QString tmo_codice, tma_codice, tmo_codice_collegato, tma_codice_collegato;
    /// `data_competenza_iva` goes only to a header table that has the column.
    Date data_documento, data_registrazione, data_competenza_iva, data_consegna, data_inizio_conteggio;
    double numero_documento = 0;
    QString numero_documento_alfa, serie_documento;
    QString tla_codice, listino_con_iva, tpa_codice, tva_codice;
    double tva_cambio = 0;
    QString riferimento;
    /// A date as typed ("31/12/2026"); what is no date leaves the column empty.
    QString data_riferimento;
    QString tsm_codice_sconto;
    /// The share of the price that the header discount leaves: 90 for a 10 % discount.
    double tsm_percentuale_sconto = 0;
    double importo_sconto = 0, importo_spese_extra = 0;
    QString modalita_ripartizione, reverse_charge, intra;
    QString tpo_codice, tsp_codice, tpe_codice;
    double importo_imponibile_percipienti = 0, importo_non_soggetto_percipienti = 0, importo_ritenuta_percipienti = 0;
    QString cms_codice, tipologia, cen_codice;
    QString indirizzo, descrizione1, descrizione2, via, cap, citta, provincia, tna_codice;
    double peso_lordo = 0, peso_netto = 0;
    QString note;
    /// Each goes only to a header table that has the column.
    int id_origine = 0, id_vtiger = 0;
    QString contatto_commerciale;
    QString situazione;

    /// The five charges of the header, index 0 for the columns ending in "_01" (`descrizione_spese_01`,
    /// `importo_spese_01`...) up to index 4 for those ending in "_05".
    struct spesa {
        QString descrizione;
        double importo = 0;
        /// Anything but "no" shares the charge's VAT out over the rows; "no" takes `tiv_codice`.
        QString iva_ripartita = "no";
        QString tiv_codice;
        /// Anything but "no" shares the cost out over the rows; "no" takes `gen_codice`.
        QString costo_ripartito = "no";
        QString gen_codice;
    };
    std::array<spesa, 5> spese;

    // Options.
    /// The supplier's discounts apply to the gross amount ("si"), as the row amounts are computed.
    QString sconto_imponibile_lordo = "no";
    /// An existing number stops the document; true again after each header.
    bool blocca_documenti_esistenti = true;
    /// Taken over by the next header, for its footer; false again after each header.
    bool esegui_calcolo_ritenuta = false;
    bool crea_movmag = false;
    bool crea_analitica = false;
    bool crea_commesse = false;

    // The row.
    QString art_codice, art_descrizione1, art_descrizione2;
    QString tma_codice_righe, tma_codice_collegato_righe, tum_codice_righe;
    double quantita = 0, tum_quantita_base = 0;
    int numero_colli = 0, numero_confezioni = 0;
    double prezzo = 0;
    /// The row takes `prezzo` and its discounts as given, 0 too, without searching the supplier's last purchase
    /// price: a subcontracting row priced by its caller. False again after each row.
    bool prezzo_dato = false;
    QString tsm_codice_sconto_righe, tsm_codice_righe;
    /// The share of the price that the row's discount leaves, as `tsm_percentuale_sconto`.
    double tsm_percentuale_righe = 0;
    QString tsm_codice_righe_art;
    double tsm_percentuale_righe_art = 0;
    double importo_sconto_righe = 0;
    /// The row's amount when it has no quantity or price.
    double importo = 0;
    /// On orders and quotes the row's account is only the one given here; the other documents take it from the
    /// counter-accounts when none is given.
    QString tiv_codice, gen_codice_righe, cen_codice_righe, tvc_codice_righe;
    /// "normale", "omaggio" or "sconto merce".
    QString tipo_movimento = "normale";
    QString cms_codice_righe, tipologia_righe;
    QString documento_origine;
    int doc_progressivo_origine = 0, doc_riga_origine = 0;
    QString saldo_acconto, ovr_tipo;
    int ovr_progressivo = 0, ovr_riga = 0, ovr_riga_cnf = 0;
    QString riga_ddt;
    Date data_consegna_righe;
    QString note_righe, note_interne_righe;

private:
    // The header's steps.
    bool documento_esistente(bool verifica);
    bool verifica_testata();
    void scrivi_testata();
    void assegna_tipo_e_fornitore();
    void assegna_contropartite();
    void assegna_numero();
    void assegna_condizioni_fornitore();
    void assegna_indirizzo_e_spese();
    void apri_movimento_magazzino();
    void azzera_testata();

    // The row's steps.
    bool verifica_riga();
    void scrivi_riga();
    void assegna_articolo();
    void assegna_prezzo_e_importi();
    /// The price and discounts given (also a price of 0 with `prezzo_dato`), or else the supplier's last purchase
    /// price and its discounts.
    void assegna_prezzo_riga();
    /// The row's account and its reversal account for gifts and discounts in kind; none on orders and quotes.
    void assegna_conti_riga();
    void scrivi_movimento_riga();
    void scrivi_analitica_riga();
    void scrivi_commessa_riga();
    /// The top-level kind of the row's account ("patrimoniale", "economico"...).
    QString tipo_conto_riga();
    void azzera_riga();

    void calcola_ritenuta();

    bool apri_fornitore();
    bool esiste(const QString& tabella, const QString& codice);

    TMyConnection_zt& arcdit;
    TDICINT dicint{"F"};
    TTOTACQ totacq;
    TCERCA_PREZZO cerca_prezzi;
    TMOVMAG movmag;

    famiglia_documenti famiglia;
    TMyQuery_zt tda{arcdit, "select * from tda where codice = :codice"};
    TMyQuery_zt fornitore{arcdit};
    TMyQuery_zt testata{arcdit};
    TMyQuery_zt righe{arcdit};
    TMyQuery_zt articolo{arcdit, "select descrizione1, descrizione2, tum_codice, tum_codice_acquisti,"
                                 " tiv_codice_acquisti, taq_codice from art where codice = :codice"};

    /// The type and party kind that the queries were last pointed at ("ORDA|F").
    QString query_assegnate;
    bool errore = false;
    bool ritenuta = false;
    int numero_documenti = 0, numero_righe = 0;
    int progressivo_mmr = 0, riga_mmr = 0;
};

} // namespace zt
