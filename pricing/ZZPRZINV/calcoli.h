#pragma once

#include <QString>

#include <span>
#include <vector>

/// The arithmetic of stock valuation. Prices come out unrounded, and as 0 where there is nothing to divide by.
namespace zt::inventario {

struct quantita_valore {
    double quantita = 0;
    double valore = 0;

    double prezzo() const;
    quantita_valore operator+(const quantita_valore& altro) const;
    quantita_valore operator-(const quantita_valore& altro) const;
};

/// What a past fiscal year left of an article.
struct chiusura_esercizio {
    QString esercizio;
    double esistenza = 0;
    double prezzo_medio = 0;
    double quantita_acquisti = 0;
};

/// A LIFO layer: what is still there of a year's growth of the stock.
struct scaglione {
    QString esercizio;
    double quantita = 0;
    double prezzo = 0;
};

/// The layers left after those years, oldest first; the current year is the last of `esercizi`.
std::vector<scaglione> scaglioni_lifo(std::span<const chiusura_esercizio> esercizi);
double valore_scaglioni(std::span<const scaglione> scaglioni);

/// The stock is made of this year's `quantita_anno`, then of the purchases of the past years (given oldest first) from
/// the newest back. What they do not cover takes this year's price.
double prezzo_fifo(double esistenza, double quantita_anno, double prezzo_anno,
                   std::span<const chiusura_esercizio> passati);

/// The stock is made of the loads, given newest first. What they do not cover takes the price of the oldest.
double prezzo_ultimi_carichi(std::span<const quantita_valore> carichi, double esistenza);

struct movimenti_mese {
    /// Loads less value decreases.
    quantita_valore entrate;
    double variazione_esistenza = 0;
};

/// Each month's closing stock takes the average of its loads and of the stock that it opened with.
double media_mensile(std::span<const movimenti_mese> mesi);

} // namespace zt::inventario
