#include "production/etichetta_ordine.h"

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

} // namespace

etichetta_ordine assegna_etichetta_ordine(TMyConnection_zt& connessione, int progressivo, Date oggi) {
    sql::Transaction transazione(connessione);
    const auto ordine = connessione.select(
        "select id, progressivo_etichetta, data_etichetta from opt where progressivo = :progressivo for update",
        progressivo);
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

} // namespace zt
