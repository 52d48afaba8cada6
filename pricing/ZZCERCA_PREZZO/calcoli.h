#pragma once

#include <QStringList>

#include <optional>
#include <span>

/// The rules of the pricing engine that need no database.
namespace zt::prezzi {

/// Whom and what a special price or promotion is for. An empty part stands for any.
struct chiave_condizione {
    QString nominativo;
    QString filiale;
    QString categoria_nominativo;
    QString articolo;
    QString categoria_articolo;

    bool operator==(const chiave_condizione&) const = default;
};

enum class controparte { cliente, fornitore };

/// The index of the candidate that applies to `riga`: the first one of the first combination in `ordine`
/// ("cliente/articolo", "tutti"...) that has any. Texts that name no combination are skipped.
std::optional<int> scegli_condizione(controparte parte, const QStringList& ordine, const chiave_condizione& riga,
                                     std::span<const chiave_condizione> candidate);

/// A price with its discount code, and the percentage of the price that the code leaves.
struct offerta {
    double prezzo = 0;
    QString tsm_codice;
    double residuo = 100;
};

/// Whether an "ottimizza" promotion applies: its net price is lower or, when it has no price, its discount deeper.
/// One that has neither changes nothing, and so applies.
bool promozione_conviene(const offerta& attuale, const offerta& promozione);

/// A row under a "sold n, charged m" promotion.
struct vendita_promozionale {
    double quantita = 0;
    double prezzo = 0;
    /// The percentages that the row's two discount codes leave.
    double residuo = 100;
    double residuo_art = 100;
    int quantita_venduta = 1;
    int quantita_addebitata = 1;
};

/// The value of what is given away with the whole lots in the quantity.
double sconto_tre_per_due(const vendita_promozionale& vendita);

} // namespace zt::prezzi
