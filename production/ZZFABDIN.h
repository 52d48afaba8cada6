#pragma once

#include "core/database.h"

namespace zt {

/// The terms that make up the availability of an article.
struct termini_fabbisogno {
    bool esistenza = false;
    bool scorta_minima = false;
    /// Caps the requirement at the maximum stock.
    bool scorta_massima = false;
    /// Open customer-order rows and production-order rows.
    bool impegnato = false;
    /// Open supplier-order rows and production orders of the article.
    bool ordinato = false;
};

/// The terms that the company chose for the purchase requests of production orders.
termini_fabbisogno termini_fabbisogno_produzione();

/// The quantity to procure so that `quantita` is covered. With `scorta_massima` it is never more than the maximum
/// stock, also when that is 0.
double fabbisogno_netto(double quantita, double disponibilita, bool scorta_massima, double massimo);

/// What is wanted of an article in a warehouse type.
struct richiesta_fabbisogno {
    QString art_codice;
    QString tma_codice;
    double quantita = 0;
    /// The customer-order row and the production-order row being covered, which are not counted as committed; 0 for
    /// none.
    int id_ovr = 0;
    int id_opr = 0;
    /// Rows due after these days are not counted; an empty date counts them all.
    Date data_acquisti;
    Date data_vendite;
    Date data_produzione;
};

/// How much of an article has to be procured for a warehouse type, by the stock of the warehouse types grouped
/// under it (`tma_codice_genorda`), less the minimum stock and the quantities committed, plus those still to arrive,
/// of the warehouse types whose commitments it takes (`tma_codice_impegnato_ordinato`). An article with no stock row
/// in the warehouse type has availability 0. Database errors reach the caller.
class TFABDIN {
public:
    TFABDIN(sql::Connection& arcdit, termini_fabbisogno termini);

    double fabbisogno(const richiesta_fabbisogno& richiesta);

private:
    sql::Connection& arcdit;
    termini_fabbisogno termini;
    QString disponibilita;
};

} // namespace zt
