// The purchase price: the supplier's list, discount and special price, or else those of the article's usual supplier.

#include "core/sessione.h"
#include "pricing/ZZCERCA_PREZZO/ricerca.h"

namespace zt::prezzi {

namespace {

constexpr archivio_condizioni listini_fornitore{"fls", controparte::fornitore, "importo_extra, note"};

bool vuoto(const prezzo_trovato& trovato) {
    return trovato.prezzo == 0 && trovato.tsm_codice.isEmpty();
}

/// Purchase scales always count the row's quantity.
offerta offerta_della_riga(const ricerca& in_corso, const char* tabella, const sql::Dataset& riga) {
    const auto scaglione = in_corso.scaglione(tabella, riga, in_corso.richiesta.quantita);
    const sql::Dataset& origine = scaglione.empty() ? riga : scaglione;
    return {origine["prezzo"].number(), origine["tsm_codice"].text()};
}

QString testo_notifica(const sql::Record& fls) {
    const QString note = fls["note"].text();
    return "utilizzate le condizioni (prezzo o sconto) del listino personalizzato (tabella FLS)\rfornitore: " +
           fls["frn_codice"].text() + "\rarticolo: " + fls["art_codice"].text() +
           "\rcategoria sconti fornitori: " + fls["ts2_codice"].text() +
           "\rcategoria sconti articoli: " + fls["ts3_codice"].text() +
           (note.trimmed().isEmpty() ? QString() : "\r\r" + note);
}

std::optional<TMyQuery_zt> cerca_listino_personalizzato_fornitore(const ricerca& in_corso,
                                                                  const chiave_condizione& chiave) {
    return in_corso.condizione(listini_fornitore, sessione.listini_frn, chiave);
}

prezzo_trovato cerca_listino_acquisto(const ricerca& in_corso, const QString& frn_codice, const sql::Record& art) {
    const richiesta_prezzo& richiesta = in_corso.richiesta;
    const auto frn = in_corso.arcdit.select("select frn.tla_codice, frn.tsm_codice, frn.ts2_codice, nom.tva_codice"
                                            " from frn join nom on nom.codice = frn.codice where frn.codice = :codice",
                                            frn_codice);
    prezzo_trovato trovato;
    const auto lsa = in_corso.riga_listino(
        "lsa", "tla", richiesta.listino.isEmpty() ? frn["tla_codice"].text() : richiesta.listino, richiesta.art_codice);
    if (!lsa.empty()) {
        const offerta di_listino = offerta_della_riga(in_corso, "lsa", lsa);
        trovato = {in_corso.converti_da_valuta(di_listino.prezzo, lsa["tva_codice"].text()), di_listino.tsm_codice};
    }
    if (lsa["escludi_sconto_incondizionato"] != "si" && frn["tsm_codice"] != "")
        trovato.tsm_codice = frn["tsm_codice"].text();

    const auto fls = cerca_listino_personalizzato_fornitore(in_corso, {.nominativo = frn_codice,
                                                                       .categoria_nominativo = frn["ts2_codice"].text(),
                                                                       .articolo = richiesta.art_codice,
                                                                       .categoria_articolo = art["ts3_codice"].text()});
    if (fls) {
        in_corso.applica_personalizzato(trovato, offerta_della_riga(in_corso, "fls", *fls),
                                        (*fls)["importo_extra"].number(), frn["tva_codice"].text());
        in_corso.notifica(testo_notifica(*fls));
    }
    return trovato;
}

} // namespace

prezzo_trovato cerca_condizioni_acquisto(const ricerca& in_corso) {
    const richiesta_prezzo& richiesta = in_corso.richiesta;
    if (richiesta.cfg_tipo != "F")
        return {};
    const auto art = in_corso.arcdit.select(
        "select frn_codice, ts3_codice, tum_codice_acquisti from art where codice = :codice", richiesta.art_codice);
    prezzo_trovato trovato = cerca_listino_acquisto(in_corso, richiesta.cfg_codice, art);

    const QString abituale = art["frn_codice"].text();
    if (vuoto(trovato) && !abituale.isEmpty() && abituale != richiesta.cfg_codice) {
        trovato = cerca_listino_acquisto(in_corso, abituale, art);
        if (!vuoto(trovato))
            in_corso.notifica("i valori di prezzo e sconto proposti sono quelli del fornitore standard\r\n"
                              "dell'articolo [" +
                              abituale + "]");
    }

    const QString unita_acquisto = art["tum_codice_acquisti"].text();
    if (!richiesta.tum_codice.isEmpty() && !unita_acquisto.isEmpty() && richiesta.tum_codice != unita_acquisto)
        trovato.prezzo = in_corso.arrotonda_prezzo(trovato.prezzo * richiesta.tum_coefficiente);
    return trovato;
}

} // namespace zt::prezzi
