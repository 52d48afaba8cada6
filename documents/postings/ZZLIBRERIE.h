#pragma once

#include "core/database.h"
#include "forms/details/dettagli.h"

#include <functional>

/// The postings that hang on a document row.
///
/// Each routine writes on `ARC.arcdit`, inside the caller's transaction when there is one, or, when the user has to
/// choose, opens the row-detail form and leaves the writing to it. Triggers keep the balances. Database errors raise.
///
/// A caller that writes inside a transaction names the table of its row in `tabella_riga`: the form is then held back
/// until the transaction has ended, so that nobody waits on its locks while the user chooses, and opens only if the
/// row is still there, since the transaction may have been rolled back.
namespace zt {

/// Opens a row-detail form with `apri`: at once, or, with `tabella_riga` inside a transaction, once the transaction
/// has ended and only when that table still has the row (`progressivo`, `riga` of `origine`).
void apri_finestra_riga(const origine_riga& origine, const QString& tabella_riga, std::function<void()> apri);

struct opzioni_analitica {
    /// The caller's centre, which takes the whole amount; may be empty.
    QString cen_codice;
    /// In an automatic split the article's item, then the account's, come before it.
    QString tvc_codice;
    QString csp_codice;
    /// The row has entries already: no split, and the form opens.
    bool esiste_documento_origine = false;
    /// Does nothing unless the account is split automatically.
    bool solo_automatica = false;
    /// The whole amount goes to `cen_codice` as a split of 100 %, whatever the account says. Raises without a centre.
    bool ripartizione_fissa = false;
};

/// The analytic entries (`cem`) of an amount. An account with `analitica_automatica` is split by the percentages of the
/// article (`cac`), or else by its own (`cgc`), unrounded. Without a split the amount goes to the caller's centre, and
/// without that the form opens. Mind that `dati.importo_dare` and `importo_avere` are in the company's currency.
void scrivi_analitica(const origine_riga& origine, dati_centri dati, const opzioni_analitica& opzioni = {});

struct opzioni_commessa {
    /// Opens the form even when job order and sub-order are given.
    bool mostra_dialogo = false;
    int doc_riga_dettaglio_origine = 0;
    /// +1 or -1; it multiplies amount and quantity.
    int segno = 1;
    /// The table of the row: held back within a transaction (see above).
    QString tabella_riga;
};

/// The job-order movement (`cmm`) of a row; without job order or sub-order the form opens instead.
void crea_cmm(const origine_riga& origine, dati_commesse dati, const opzioni_commessa& opzioni = {});

struct opzioni_lotti {
    /// The caller's lot, which takes the whole quantity.
    QString lotto;
    /// Allocates whatever the movement, the article's `scarico_lotti_automatico` and the lots that the row has.
    bool forza_automatico = false;
    /// Asks before allocating; within the caller's transaction it allocates, and tells once that has ended.
    bool chiedi_conferma = false;
    /// An allocation that falls short opens no form.
    bool accetta_parziale = false;
    /// An unload takes only what is not prepared for others.
    bool escludi_approntato = false;
    /// The table of the row: held back within a transaction (see above).
    QString tabella_riga;
};

/// The lot movements (`ltm`) of a row; nothing when `dati.esistenza` is "ignora". An unload or a reservation without
/// lots takes them from the warehouse's stock, by expiry or by age, as the article says: read under a lock and taken
/// within the caller's transaction, or one of their own, so that users who take at once wait for one another. A form
/// opens, after that, unless it covered the quantity and the article asks for no confirmation.
void crea_movimenti_lotti(const origine_riga& origine, const dati_lotti& dati, const opzioni_lotti& opzioni = {});
/// Its two halves, for a caller that holds locks of its own: the automatic allocation, which opens no form and is true
/// when the row needs none, and the form of the lots (or of the serial numbers), to open once those locks are gone.
[[nodiscard]] bool assegna_lotti_automatici(const origine_riga& origine, const dati_lotti& dati,
                                            const opzioni_lotti& opzioni = {});
void apri_finestra_lotti(const origine_riga& origine, const dati_lotti& dati);

/// One lot movement of the row, for the whole of `dati.quantita`, with no check and no form.
void scrivi_movimento_lotto(const origine_riga& origine, const dati_lotti& dati, const QString& lotto);

struct opzioni_ubicazioni {
    /// The row's warehouse. Its default location, if it has one, wins over `dati.tub_codice`.
    QString tma_codice;
    /// Writes without asking even when the location is not the article's only one.
    bool forza_scrittura = false;
    /// The table of the row: held back within a transaction (see above).
    QString tabella_riga;
};

/// The location movement (`ubm`) of a row, when the company has `ubicazione_multipla` and there is a `tipo_movimento`.
/// Quantity 0 deletes all those of the row. The form opens when several locations may apply, or when the row already
/// has movements of this kind.
void crea_ubicazioni(const origine_riga& origine, const dati_ubicazioni& dati, const opzioni_ubicazioni& opzioni);

/// A purchase price to record, and what to do with it.
struct prezzo_acquisto {
    QString frn_codice, art_codice;
    /// The supplier's and the article's discount on `prezzo`.
    QString tsm_codice, tsm_codice_art;
    double prezzo = 0;
    /// The price that sales prices are worked out from; callers pass `prezzo`.
    double prezzo_base = 0;
    /// The load's date, on which new prices start.
    Date data;
    /// The supplier's purchase list.
    QString tla_codice;
    /// "nessuno" (the user chooses), "listino fornitori", "listino acquisti" or "costo standard". Any other value
    /// leaves the choice to `tipo_aggiornamento`.
    QString aggiorna_listini_acquisti;
    /// "fls", "lsa" or "standard", when `aggiorna_listini_acquisti` does not settle it.
    QString tipo_aggiornamento;
    /// "si": the sales lists updated from costs follow.
    QString aggiorna_listini_vendita;
    /// "no": sales prices start from the price net of both discounts.
    QString usa_prezzo_lordo_listini_vendita;
};

struct listino_aggiornato {
    /// A supplier's (`fls`) or a purchase list's (`lsa`) price was written.
    bool scritto = false;
    /// The kind of upkeep that was done: "fls", "lsa", "standard", or empty.
    QString tipo_aggiornamento;
    /// The key of the price written: supplier, article and date for "fls"; article, list and date for "lsa".
    Variant codice;
};

/// Records the purchase price of a load where the upkeep asks, and then, when it was a supplier's or a purchase
/// list's price, passes it on to every sales list updated automatically from costs (`tlv.aggiornamento_automatico`)
/// that has a mark-up category of its own, or of the article's discount category or goods group: marked up,
/// rounded by its bands and with VAT where the list includes it. A list whose category has no mark-up row is priced
/// by hand in GESLSV. A price of the same day is overwritten only when the user agrees; otherwise nothing changes.
/// The standard cost is written on the company's standard-cost list and never passed on. Database errors raise.
listino_aggiornato aggiorna_listini_da_acquisto(const prezzo_acquisto& dati);

/// Creates or changes the toll-processing job of goods received from a customer, in its form.
void apri_lavorazione_conto_terzi(const origine_riga& origine, const dati_lavorazione& dati);

/// The statement that splits the accruals and deferrals (`rtr`) of the current fiscal year at the parameter `data`:
/// all of them, or with `progressivo` only that one. It has no order.
QString testo_ratei_risconti(int progressivo);
/// Opens `query` on it, by kind, account and centre.
void apri_ratei_risconti(TMyQuery_zt& query, int progressivo, Date data);

/// A forecast accrual or deferral: a competence row (`rtr`) that no journal row has taken yet, split at its end.
struct rateo_previsionale {
    int progressivo = 0;
    /// "ratei passivi", "ratei attivi", or a deferral kind that begins with "risconti".
    QString tipo;
    /// Its account, and the accrual or deferral account that takes the share outside the year.
    QString gen_codice, gen_codice_rtr;
    QString cen_codice, tvc_codice;
    double importo_dare_euro = 0, importo_avere_euro = 0;
    /// The shares of the current fiscal year.
    double importo_dare = 0, importo_avere = 0;
    /// What lies outside it, rounded: a passive forecast's on the cost side, an active one's on the revenue side.
    double fuori_dare = 0, fuori_avere = 0;

    bool ha_quota_fuori_esercizio() const { return fuori_dare != 0 || fuori_avere != 0; }
};

/// Reads a forecast as it stands now. Raises when it is gone, or another journal row has taken it.
rateo_previsionale leggi_rateo_previsionale(int progressivo);

struct chiusura_rateo {
    /// The forecast.
    int progressivo = 0;
    /// The journal row that takes it, with its date and amounts.
    int pnr_progressivo = 0, pnr_riga = 0;
    Date data_registrazione;
    double importo_dare = 0, importo_avere = 0;
    /// True: the forecast keeps the year's part up to the date, as closed; false: it is deleted.
    bool sostituisci = true;
};

struct rateo_chiuso {
    /// As it was read under the lock.
    rateo_previsionale rateo;
    /// The journal entry written; 0 when no share lay outside the year, and nothing was written.
    int pnt_progressivo = 0;
};

/// Closes a forecast from a journal row: the entry of its share outside the fiscal year, a header and two mirrored
/// rows on the accrual account and on the forecast's, and the change or the deletion of the forecast, all in one
/// transaction (the caller's, or one of its own). The forecast is read again under a lock, so that of two users who
/// close it at once the second is refused, and nothing of his is written. It shows nothing: the caller asks first,
/// and writes the analytic entries with scrivi_analitica_rateo() once the transaction has ended.
rateo_chiuso chiudi_rateo_previsionale(const chiusura_rateo& chiusura);

/// The analytic entries of the two rows of that entry, on the forecast's centre and item, where its reason asks for
/// them and the row's account is of an income statement group. It may open the form of the centres.
void scrivi_analitica_rateo(const rateo_chiuso& chiuso, Date data_registrazione);

/// The sequence code proposed for a new phase of a production order: the one after its highest, compared as text
/// ("21" after "20", "F10" after "F09", "C" after "B"), and one that the order does not have yet.
QString prossima_sequenza_fase(int progressivo);

} // namespace zt
