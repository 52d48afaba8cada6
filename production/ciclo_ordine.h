#pragma once

#include "core/database.h"
#include "pricing/ZZCERCA_PREZZO.h"

#include <QString>

#include <optional>

namespace zt {

/// The work cycle, the costs and the linked records of a production order. The routines take the values of the
/// order at hand and read the rest; none opens a transaction, so that the caller's covers their writes, and none asks
/// the user anything. Database errors reach the caller.

/// What these routines need of the order at hand (the header as the form holds it).
struct ordine_produzione {
    int progressivo = 0;
    QString art_codice;
    QString art_codice_finito;
    Date data_documento;
    /// The order's `avanzamento_fasi`: whether phases are subcontracted.
    bool avanzamento_fasi = false;
    QString tma_codice_materie_prime;
};

/// Reads the header of order `progressivo`; all empty when there is none.
ordine_produzione leggi_ordine_produzione(sql::Connection& arcdit, int progressivo);

/// The cycle of the order's own article, or of a "livello distinta" article dissolved into it.
enum class modo_ciclo {
    /// The phases keep the sequence of the article's cycle.
    principale,
    /// The phases follow those already in the order, each with its next sequence.
    livello
};

/// The quantity of one phase for `quantita` pieces: "globale" the cycle line's own, "singola" `quantita` times the
/// line's quantity with operator "*" and divided by it with any other (0 when the line's quantity is 0), both to 4
/// decimals; "ignora", and a kind none of these, 0.
double quantita_fase(const QString& tipo_operazione, double quantita_ciclo, const QString& operatore, double quantita);

/// Appends to the phases `opc` of the order the cycle of `art_codice` for `quantita` pieces, each phase costed by
/// `TCALFAS`, and gives the number of phases written (0 when the article has no cycle). The subcontractor is written
/// only when the order's phases are subcontracted, but the cost takes it in any case. In main mode the user is told
/// that a cycle was generated, once the caller's transaction is over.
int genera_ciclo_lavorazione(sql::Connection& arcdit, const ordine_produzione& ordine, const QString& art_codice,
                             modo_ciclo modo, double quantita);

/// Multiplies by `rapporto` the quantity of each open "singola" phase of order `progressivo` and costs it again, with
/// the article, finished article and date of that order.
void aggiorna_costo_fasi(sql::Connection& arcdit, int progressivo, double rapporto);

/// A purchase price proposed for an article by its usual supplier.
struct proposta_acquisto {
    /// "costo": the last purchase price, from the supplier's own list; "rda": the purchase list `tla_codice`.
    QString tipo = "costo";
    QString art_codice;
    QString tma_codice;
    /// For "rda": the list of the supplier row at hand.
    QString tla_codice;
};

/// The price and both discount codes, in the company currency; price 0 when none was found or the article has no
/// supplier.
prezzo_trovato proposta_prezzo(sql::Connection& arcdit, const proposta_acquisto& proposta);

/// The net price of `prezzo` after the discount codes, to the company's purchase-price decimals.
double prezzo_scontato(double prezzo, const QString& tsm_codice_art, const QString& tsm_codice);

/// The article's production valuation in the order's raw-materials warehouse today, by its inventory kind for
/// production; 0 when it has none.
double valore_produzione(sql::Connection& arcdit, const QString& art_codice, const QString& tma_codice_materie_prime);

/// The unit cost proposed for a component: the last purchase price net of its discounts, or else the article's
/// production valuation in the order's raw-materials warehouse. 0 when neither gives one.
double costo_componente(sql::Connection& arcdit, const QString& art_codice, const QString& tma_codice_materie_prime);

/// A non-conformity that the user linked to a component row, waiting for the row to be saved.
struct non_conformita_in_attesa {
    /// The non-conformity; 0 when none is waiting.
    int progressivo_nca = 0;
    QString tac_codice_nca;
};

/// Adds the action row for the component row `riga` of the order, dated on the order's document date, shows the
/// non-conformity on it and clears the pending link. Nothing happens when none is pending.
void crea_riga_non_conformita(non_conformita_in_attesa& in_attesa, const ordine_produzione& ordine, int riga);

/// A return that the user linked to a new order, waiting for the order to be saved.
struct rma_in_attesa {
    /// The return; 0 when none is waiting.
    int progressivo_rma = 0;
};

/// The order's document as a return remembers it.
struct documento_ordine {
    qint64 numero_documento = 0;
    QString serie_documento;
    QString lot_codice;
};

/// Adds to the return the step of this order (row 0), with the order's lot, shows the return on it and clears the
/// pending link. Nothing happens when none is pending.
void crea_righe_rma(rma_in_attesa& in_attesa, const ordine_produzione& ordine, const documento_ordine& documento);

/// Asks for the values of the formula variables of the order's article, starting from the order's `formula`, and
/// gives the text to store in it; nullopt when the user left without confirming. With `formula_visualizza` the
/// variables are only shown.
std::optional<QString> assegna_formula(sql::Connection& arcdit, const QString& art_codice, const QString& formula,
                                       bool formula_visualizza);

/// When the current component row has a picked substitute `art_codice_prelevato`, makes it the row's article,
/// keeping the old one in `art_codice_standard`, and posts the row. False when there was none.
bool scambia_articolo_prelevato(sql::Dataset& righe);

} // namespace zt
