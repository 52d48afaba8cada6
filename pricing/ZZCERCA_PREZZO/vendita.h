#pragma once

#include "pricing/ZZCERCA_PREZZO/ricerca.h"

namespace zt::prezzi {

/// The chain that prices a sale. Each step overrides what the earlier ones found.
class catena_vendita {
public:
    explicit catena_vendita(const ricerca& in_corso);

    prezzo_trovato percorri();

private:
    /// Takes the price and discount of the article in that list, when it has any. True when the list's row rules out
    /// the customer's own discount.
    bool cerca_listino_vendita(const QString& tlv_codice);
    /// The same with the list's row found.
    bool applica_listino(const sql::Record& lsv);
    offerta offerta_di_listino(const sql::Record& lsv) const;
    bool puo_creare_scaglione(const sql::Record& lsv) const;
    /// Asks, and gives the new scale when the user made one.
    std::optional<offerta> crea_scaglione(const sql::Record& lsv) const;

    /// True when a special price applied, even one that changes nothing.
    bool cerca_listino_personalizzato();
    void cerca_contratto();
    void limita_sconto();
    void cerca_listino_promozioni();
    /// False when the promotion lost against the conditions reached so far.
    bool applica_promozione(const QString& operazione, offerta promozione);
    void applica_tre_per_due(int venduta, int addebitata);

    /// The row's quantity, packages or packs, whichever the scales of `riga` count.
    double quantita_contata(const sql::Record& riga) const;
    /// A condition has a price per sales unit only when it is for one article.
    bool in_unita_di_vendita(const sql::Record& riga) const;
    /// The price and discount of a special price or promotion, or of its scale.
    offerta offerta_di_condizione(const char* tabella, const sql::Record& riga) const;

    const ricerca& in_corso;
    const richiesta_prezzo& richiesta;
    cliente_vendita cli;
    /// Closed when the request brought the article.
    TMyQuery_zt art_letto;
    /// With the list's row, whose `id` is NULL when the article has no price in it.
    const sql::Dataset& art;
    /// Its article is the one whose prices this article uses (`art_codice_listino`), which is usually itself.
    chiave_condizione chiave;
    prezzo_trovato trovato;
    bool ignora_promozioni = false;
};

} // namespace zt::prezzi
