#include "pricing/ZZCERCA_PREZZO/ricerca.h"

#include "core/importi.h"
#include "core/messaggi.h"
#include "core/numeri.h"

namespace zt::prezzi {

namespace {

/// Every row that some combination could choose, newest first. The key is the first five columns.
QString select_candidate(const archivio_condizioni& archivio) {
    const bool clienti = archivio.parte == controparte::cliente;
    return QString("select %3, %5, %4, art_codice, ts3_codice, id, prezzo, tsm_codice, %2 from %1"
                   " where %3 in (:nominativo, '') and %4 in (:categoria, '') and art_codice in (:art_codice, '')"
                   " and ts3_codice in (:ts3_codice, '') and :data between data_inizio and data_fine"
                   " order by data_inizio desc, id desc")
        .arg(archivio.tabella, archivio.colonne, clienti ? "cli_codice" : "frn_codice",
             clienti ? "ts1_codice" : "ts2_codice", clienti ? "ind_codice" : "''");
}

} // namespace

double ricerca::arrotonda_prezzo(double prezzo) const {
    return arrotonda(richiesta.cifre_decimali_prezzo, prezzo);
}

double ricerca::converti(double prezzo, double cambio_origine) const {
    return arrotonda_prezzo(prezzo * richiesta.cambio / (cambio_origine != 0 ? cambio_origine : 1));
}

double ricerca::converti_da_valuta(double prezzo, const QString& tva_codice) const {
    if (prezzo == 0 || tva_codice == richiesta.tva_codice)
        return prezzo;
    return converti(prezzo, cambio_valuta(tva_codice, richiesta.data_prezzo));
}

TMyQuery_zt ricerca::riga_listino(const char* righe, const char* testate, const QString& codice_listino,
                                  const QString& art_codice, const char* altre_colonne) const {
    return arcdit.select_prepared(
        QString("select r.id, r.prezzo, r.tsm_codice, r.escludi_sconto_incondizionato,"
                " t.tva_codice%3 from %1 r"
                " join %2 t on t.codice = r.%2_codice where r.art_codice = :art_codice"
                " and r.%2_codice = :listino and r.data_inizio <= :data and r.data_fine >= :data"
                " order by r.data_inizio desc limit 1")
            .arg(righe, testate, altre_colonne),
        art_codice, codice_listino, richiesta.data_prezzo);
}

TMyQuery_zt ricerca::scaglione(const char* tabella, const sql::Record& riga, double quantita) const {
    return arcdit.select_prepared(
        QString("select * from %1sc where id_%1 = :id and quantita <= :quantita order by quantita desc limit 1")
            .arg(tabella),
        riga["id"], quantita);
}

std::optional<TMyQuery_zt> ricerca::condizione(const archivio_condizioni& archivio, const QStringList& ordine,
                                               const chiave_condizione& chiave) const {
    TMyQuery_zt righe =
        arcdit.select_prepared(select_candidate(archivio), chiave.nominativo, chiave.categoria_nominativo,
                               chiave.articolo, chiave.categoria_articolo, richiesta.data_prezzo);
    std::vector<chiave_condizione> candidate;
    for (const auto& riga : righe)
        candidate.push_back({riga.field(0).text(), riga.field(1).text(), riga.field(2).text(), riga.field(3).text(),
                             riga.field(4).text()});
    const std::optional<int> scelta = scegli_condizione(archivio.parte, ordine, chiave, candidate);
    if (!scelta)
        return std::nullopt;
    righe.move_to(*scelta);
    return righe;
}

void ricerca::applica_personalizzato(prezzo_trovato& trovato, const offerta& personalizzato, double importo_extra,
                                     const QString& tva_codice) const {
    if (personalizzato.prezzo != 0)
        trovato.prezzo = converti_da_valuta(personalizzato.prezzo, tva_codice);
    if (personalizzato.prezzo != 0 || !personalizzato.tsm_codice.isEmpty())
        trovato.tsm_codice = personalizzato.tsm_codice;
    // The rounding only drops the binary noise of the sum.
    trovato.prezzo = arrotonda(9, trovato.prezzo + importo_extra);
}

void ricerca::notifica(const QString& testo) const {
    if (notifiche)
        messaggio(msg::informazione, testo);
}

} // namespace zt::prezzi
