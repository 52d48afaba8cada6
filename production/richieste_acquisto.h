#pragma once

#include "core/database.h"

#include <utility>
#include <vector>

namespace zt {

/// Purchase requests (`rda`) raised for the component rows of a production order, for the purchasing office to turn
/// into supplier orders. The routines ask nothing and open no transaction of their own: the caller asks first and
/// runs them in one transaction. Database errors reach the caller.

/// The quantity of a component row not yet used nor prepared: `quantita` − `quantita_evasa` −
/// `quantita_approntata`.
double quantita_residua(double quantita, double quantita_evasa, double quantita_approntata);

/// How much of the component of row `riga` of order `progressivo` is to be bought, by the availability terms the
/// company chose for production (`TFABDIN`): its remaining quantity less what its warehouse has for it, the row
/// itself not counted as committed. 0 when the row does not exist.
double fabbisogno_riga(sql::Connection& arcdit, int progressivo, int riga);

/// A production sub-order was opened for row `riga` of order `progressivo`.
bool esiste_ordine_semilavorato(sql::Connection& arcdit, int progressivo, int riga);

/// Anything was raised for the row: a request in any state or a supplier-order row bought for it. With `blocca` the
/// component row and what was raised are read under lock, for a caller that is about to add one.
bool esiste_acquisto_riga(sql::Connection& arcdit, int progressivo, int riga, bool blocca = false);

/// The note of a request: the order's number, series and date and its delivery date, the text the user gave
/// (omitted when empty), and the customer and city of the customer order it serves, when there is one. Lines are
/// broken by a carriage return.
struct testo_richiesta {
    qint64 numero_documento = 0;
    QString serie_documento;
    Date data_documento, data_consegna;
    QString note;
    /// The customer of the customer order that the order serves, when that order was found.
    bool con_cliente = false;
    QString cliente, citta;
};
QString nota_richiesta(const testo_richiesta& testo);

/// The unit cost of a request: the row's own cost; when 0, the purchase list price of the article's usual supplier,
/// net of its discounts; when still 0, the article's production valuation in the order's raw-materials warehouse.
/// To the company's purchase-price decimals.
double costo_richiesta(sql::Connection& arcdit, double costo_unitario, const QString& art_codice,
                       const QString& tma_codice, const QString& tma_codice_materie_prime);

/// One request for a component row.
struct richiesta_riga {
    int progressivo = 0, riga = 0;
    /// The user's text for the purchasing office.
    QString note;
    double quantita = 0;
    /// The delivery date asked for; empty for none.
    Date data_consegna;
};

/// Writes the request, unhandled (`situazione` empty), with the next value of the counter "rda_progressivo", and
/// gives that value. Authorised at once when the company's `richiesta_autorizzazione_rda` is "no". Raises when the
/// row does not exist or the quantity is not above 0.
int crea_rda(sql::Connection& arcdit, const richiesta_riga& richiesta);

/// Raises a request for every component row of order `progressivo` that is not semi-finished, has no open request
/// and no supplier-order row, and whose requirement is above 0, for that requirement and the order's delivery date.
/// Gives the number written. The rows are read and judged under lock, so two users running it at once never request
/// a row twice.
int crea_rda_ordine(sql::Connection& arcdit, int progressivo);

/// Deletes the requests of row `riga` of order `progressivo` that nobody has handled yet (`situazione` empty),
/// each read again under lock, and gives the message for each, in order: a warning for one that was handled, an
/// information for one deleted. For the caller to show once its transaction is committed.
std::vector<std::pair<int, QString>> annulla_rda(sql::Connection& arcdit, int progressivo, int riga);

} // namespace zt
