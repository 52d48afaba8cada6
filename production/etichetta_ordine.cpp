#include "production/etichetta_ordine.h"

#include "core/contatori.h"
#include "platform/base/error.h"

#include <algorithm>

namespace zt {

namespace {

/// The counter row of a year's labels: the last number drawn and its day. Its lock serialises the drawing.
constexpr auto contatore_etichette = "ETICHETTE ORDINI PRODUZIONE";

struct contatore_giorno {
    int id = 0;
    /// The last number drawn for the day; 0 when the counter last drew for another day.
    int ultimo = 0;
    Date giorno_contatore;
};

/// Locks the label counter of the day's year, creating it the first time.
contatore_giorno blocca_contatore(TMyConnection_zt& connessione, Date giorno) {
    const sql::Values chiave{{"anno", giorno.year()}, {"tipo", contatore_etichette}, {"serie", QString()}};
    connessione.execute("insert into cnt (anno, tipo, sottotipo, progressivo) values (:anno, :tipo, :serie, 0)"
                        " on duplicate key update id = id",
                        chiave);
    const auto riga = connessione.select("select id, progressivo, data_aggiornamento from cnt"
                                         " where anno = :anno and tipo = :tipo and sottotipo = :serie for update",
                                         chiave);
    const Date giorno_contatore = riga["data_aggiornamento"].date();
    return {.id = riga["id"].integer(),
            .ultimo = giorno_contatore == giorno ? riga["progressivo"].integer() : 0,
            .giorno_contatore = giorno_contatore};
}

etichetta_ordine assegna(TMyConnection_zt& connessione, int progressivo, Date oggi) {
    // The order is locked by its key alone. Locking it through the index of its number would take that index's
    // entries, and the gap next to them, which the insert of another user's new order may hold shared while it checks
    // that its number is free: each would then wait for the other. Its key is read before the transaction, so that
    // the orders of the day are read below as they stand once the counter is locked.
    const int id =
        connessione.value("select coalesce(max(id), 0) from opt where progressivo = :progressivo", progressivo)
            .integer();
    sql::Transaction transazione(connessione);
    const auto ordine = connessione.select(
        "select id, progressivo_etichetta, data_etichetta from opt where id = :id and progressivo = :progressivo"
        " for update",
        id, progressivo);
    if (ordine.empty())
        throw Error("l'ordine di produzione " + QString::number(progressivo) + " non esiste");

    etichetta_ordine etichetta{.numero = ordine["progressivo_etichetta"].integer(),
                               .data = ordine["data_etichetta"].date()};
    if (etichetta.data.empty())
        etichetta.data = oggi;
    if (etichetta.numero == 0) {
        // Two users who both found no order labelled that day would both take 1: the counter's lock makes them
        // draw one after the other, and its number is never given twice. The orders are read too, for the numbers
        // typed by hand. They are read without locks: a locking read would scan, and wait for, the orders that
        // other users are writing, while they wait for the counter.
        const contatore_giorno contatore = blocca_contatore(connessione, etichetta.data);
        const int massimo = connessione
                                .value("select coalesce(max(progressivo_etichetta), 0) from opt"
                                       " where data_etichetta = :giorno",
                                       etichetta.data)
                                .integer();
        etichetta.numero = std::max(contatore.ultimo, massimo) + 1;
        if (etichetta.data >= contatore.giorno_contatore)
            connessione.update("cnt", contatore.id,
                               {{"progressivo", etichetta.numero}, {"data_aggiornamento", etichetta.data}});
    }
    if (etichetta.numero != ordine["progressivo_etichetta"].integer() ||
        etichetta.data != ordine["data_etichetta"].date())
        connessione.update("opt", ordine["id"],
                           {{"progressivo_etichetta", etichetta.numero}, {"data_etichetta", etichetta.data}});
    transazione.commit();
    return etichetta;
}

} // namespace

etichetta_ordine assegna_etichetta_ordine(TMyConnection_zt& connessione, int progressivo, Date oggi) {
    // Nothing is asked inside: a transaction that the server chose to end in a conflict is simply run again.
    return con_tentativi(connessione, [&] { return assegna(connessione, progressivo, oggi); });
}

} // namespace zt
