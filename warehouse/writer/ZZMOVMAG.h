#pragma once

#include "core/database.h"

#include <memory>
#include <optional>

namespace zt {

struct origine_riga;

/// Writes warehouse movements: set the header's fields and call `crea_mmt`, then for each row set its fields and call
/// `crea_mmr`. The fields keep their values between calls, so set what differs.
///
/// It only inserts, holds no transaction and leaves the balances to the triggers, whose refusals raise. A linked
/// movement is the caller's to write. The rows of one header read their movement kind once. Inside the caller's
/// transaction a posting that needs the user (a job order, lots or a location to choose) opens its form once the
/// transaction has ended, and only if the row is still there.
class TMOVMAG {
public:
    /// `codice_ditta` owns the counter of the headers; empty for the current company.
    explicit TMOVMAG(TMyConnection_zt& arcdit, QString codice_ditta = {});
    ~TMOVMAG();
    TMOVMAG(const TMOVMAG&) = delete;
    TMOVMAG& operator=(const TMOVMAG&) = delete;

    /// Writes a header under a new number, `progressivo_mmt`, and makes it the current one.
    void crea_mmt();
    /// Writes a row, unless the article is not "fiscale" and `anche_non_fiscali` is not set, and is true when it did.
    /// With `esegui_commesse_lotti` it also posts the job order and the lots that the movement kind asks for, which may
    /// open their forms; with `progressivo_lotti` the lots are copied from the row of the same number in that movement.
    bool crea_mmr(bool esegui_commesse_lotti = false, int progressivo_lotti = 0);

    // The postings of the row that crea_mmr() has just written, for a caller that posts them one by one; each does
    // nothing after a row that was not written.
    /// The job-order movement, when the movement kind has `commesse`: amount and sign as the kind and the company say,
    /// on the row's job order when it has one, else on the header's.
    void crea_commessa_riga();
    /// The lots, when the movement kind and the article have `lotti`: with `lotto`, one lot movement of the whole
    /// quantity; without, the allocation or the form of the lots.
    void crea_lotti_riga(const QString& lotto = {});
    /// The location movement, when the quantity is not 0 and the company keeps locations: "carico" or "scarico" by
    /// the kind's `esistenza`, at the article's location type.
    void crea_ubicazioni_riga();

    /// A production load writes the row of what was produced whatever its article; such a row still moves no location
    /// unless its article is "fiscale".
    bool anche_non_fiscali = false;

    /// The current header, and the last row number that was handed out for it.
    int progressivo_mmt = 0, riga_mmr = 0;
    /// When not 0, the rows go to this stored header, whose kind then replaces `tmo_codice`.
    int progressivo = 0;
    /// When not 0, the number of the next row; `riga_mmr` does not move.
    int riga = 0;

    // The header: each goes to the column of `mmt` of its name.
    QString tmo_codice, tma_codice;
    QString tmo_codice_collegato, tma_codice_collegato;
    Date data_registrazione;
    double numero_documento = 0;
    QString serie_documento;
    Date data_documento;
    QString cfg_tipo, cfg_codice;
    QString ese_codice;
    QString tva_codice;
    double cambio = 0;
    QString tipo_documento;
    QString documento_origine;
    int doc_progressivo_origine = 0, doc_riga_origine = 0;
    int doc_riga_dettaglio_origine = 0, doc_riga_dettaglio_ult_origine = 0;
    int progressivo_collegato = 0, progressivo_collegato_dsb = 0;
    int opt_progressivo = 0, olt_progressivo = 0;
    /// On a production order's load: the unload of its components written by the same fulfilment.
    int progressivo_componenti = 0;
    QString descrizione;
    QString cms_codice, tipologia;
    /// Anything but "si" is written as "no".
    QString esportato_negozio;

    // The row: each goes to the column of `mmr` of its name, less the "mmr", "righe" or "riga" that tells it apart.
    QString art_codice;
    QString tma_codice_mmr;
    QString descrizione_mmr;
    QString tipo_movimento;
    double quantita = 0, prezzo = 0;
    QString tsm_codice, tsm_codice_art;
    double importo_sconto = 0;
    double importo = 0, importo_euro = 0;
    double importo_spese = 0, importo_spese_euro = 0;
    QString opt_tipo_articolo, olt_tipo_articolo;
    QString cms_codice_righe, tipologia_righe;
    QString punto_vendita;
    int mmr_doc_riga_origine = 0;
    int id_origine_riga = 0;
    /// What a production order's fulfilment took that its reversal gives back: on a component row the prepared
    /// quantity of the order row that it consumed; on the finished row the increase of the customer-order row's
    /// prepared quantity, in its unit and in the base unit.
    double quantita_approntata = 0, tum_quantita_approntata_base = 0;

private:
    struct riga_scritta;

    /// The movement kind of `tmo_codice`, read again only when the code changes or a header is written.
    const sql::Record& tipo_movimento_righe();
    void inserisci_mmr(const origine_riga& origine, const QString& esistenza) const;
    void crea_cmm_riga(const riga_scritta& scritta) const;
    void crea_ltm_riga(const riga_scritta& scritta, int progressivo_lotti, const QString& lotto = {}) const;

    TMyConnection_zt& arcdit;
    QString codice_ditta;
    TMyQuery_zt query_art{arcdit, "select tipo_articolo, lotti, tub_codice from art where codice = :codice"};
    TMyQuery_zt query_tmo{arcdit, "select descrizione, esistenza, commesse, lotti, tipo_movimento_commesse from tmo "
                                  "where codice = :codice"};
    sql::Record tmo_riga{query_tmo};
    /// The code that `query_tmo` was opened with; none before the first row of a header.
    std::optional<QString> tmo_letto;
    /// The last row written; none after a row that was not.
    std::unique_ptr<riga_scritta> ultima;
};

} // namespace zt
