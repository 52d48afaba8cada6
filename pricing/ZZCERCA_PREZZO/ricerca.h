#pragma once

#include "pricing/ZZCERCA_PREZZO.h"
#include "pricing/ZZCERCA_PREZZO/calcoli.h"

/// The inside of the pricing engine.
namespace zt::prezzi {

/// What a sale reads of its customer, for the code and date that it was read for.
struct cliente_vendita {
    bool letto = false;
    QString codice;
    Date data;
    QString tlv_codice, tsm_codice, ts1_codice, tva_codice;
    /// The codes of its contracts, in their order.
    Variant::List contratti;
    /// False when no special price, or no promotion, is for the customer, its category or everybody on the date.
    bool personalizzati = true, promozioni = true;
};

/// A table of dated conditions that is searched by key combinations.
struct archivio_condizioni {
    const char* tabella;
    controparte parte;
    /// What its users read, besides the key, `id`, `prezzo` and `tsm_codice`.
    const char* colonne;
};

/// One search, and the readings and conversions that every price type shares.
struct ricerca {
    sql::Connection& arcdit;
    /// With its codes completed, a currency, and a rate other than 0.
    richiesta_prezzo richiesta;
    bool notifiche = false;
    /// Where a sale's customer, read for an earlier search, is kept; none when each search reads its own.
    cliente_vendita* cliente_ricordato = nullptr;

    double arrotonda_prezzo(double prezzo) const;
    /// Into the document's currency, rounded, from one with that rate (0 counts as 1).
    double converti(double prezzo, double cambio_origine = 1) const;
    /// The same at the day's rate of that currency; a price already in the document's currency stays as it is.
    double converti_da_valuta(double prezzo, const QString& tva_codice) const;

    /// The row of list `codice_listino` that is valid on the date, with the list's `tva_codice`: from "lsv" and
    /// "tlv", or "lsa" and "tla". Of several, the newest. Each of `altre_colonne` is written ", r.name".
    TMyQuery_zt riga_listino(const char* righe, const char* testate, const QString& codice_listino,
                             const QString& art_codice, const char* altre_colonne = "") const;
    /// The scale of a row of `tabella` that has the largest threshold not above the quantity; empty when none has.
    TMyQuery_zt scaglione(const char* tabella, const sql::Record& riga, double quantita) const;
    /// The condition that applies, as the current row of its query.
    std::optional<TMyQuery_zt> condizione(const archivio_condizioni& archivio, const QStringList& ordine,
                                          const chiave_condizione& chiave) const;

    /// A special price of a customer or supplier, in that party's currency, over the conditions reached so far.
    /// Its price brings its own discount code, even an empty one; `importo_extra` is added unconverted.
    void applica_personalizzato(prezzo_trovato& trovato, const offerta& personalizzato, double importo_extra,
                                const QString& tva_codice) const;
    void notifica(const QString& testo) const;
};

prezzo_trovato cerca_costo_standard(const ricerca& in_corso);
prezzo_trovato cerca_prezzo_medio(const ricerca& in_corso);
prezzo_trovato cerca_fifo_a_scatti(const ricerca& in_corso);

prezzo_trovato cerca_ultimo_acquisto(const ricerca& in_corso);
prezzo_trovato cerca_ultimo_del_cliente(const ricerca& in_corso);
prezzo_trovato cerca_ultima_vendita(const ricerca& in_corso);

/// These two find nothing for the other kind of party.
prezzo_trovato cerca_condizioni_acquisto(const ricerca& in_corso);
prezzo_trovato cerca_condizioni_vendita(const ricerca& in_corso);

} // namespace zt::prezzi
