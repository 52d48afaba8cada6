#pragma once

#include "platform/base/date.h"
#include "pricing/ZZCERCA_PREZZO.h"

/// What the two forms of a configured article share: the document row they price for, the amounts of a line and the
/// totals of the configuration.
namespace zt {

/// The sales document whose row holds the configured article.
struct documento_configurazione {
    QString cli_codice;
    /// The customer's branch.
    QString ind_codice;
    /// The document's sales list and currency.
    QString tlv_codice, tva_codice;
    double cambio = 1;
    /// Prices are searched at this date.
    Date data_documento;
    /// The warehouse of the row.
    QString tma_codice;
    QString tdo_codice;
    QString tipo_prezzo;
    /// "si": a line's net price is its gross one, whatever its discounts.
    QString prezzo_netto_sconti;
    /// The configured article.
    QString art_codice;

    /// The search of a line's price for the customer, at the price decimals of the document's currency.
    richiesta_prezzo richiesta(const QString& articolo, double quantita, int decimali_prezzo) const;
};

/// A line of components or of labour, as its amount and net price are worked out.
struct linea_configurazione {
    QString tum_codice;
    double quantita = 0;
    double prezzo = 0;
    QString tsm_codice, tsm_codice_art;
    /// The stored amount, which stays when quantity or price is 0.
    double importo = 0;
};

/// Quantity times price less both discounts, rounded as an amount; a unit counted in minutes reads the quantity as
/// hours.minutes.
double importo_linea(const linea_configurazione& linea);
/// The price less both discounts, to the company's maximum price decimals.
double prezzo_netto_linea(const linea_configurazione& linea);

struct totali_configurazione {
    double importo_materiale = 0, costo_materiale = 0;
    double importo_manodopera = 0, costo_manodopera = 0;

    double totale_costo() const;
    double totale_importo() const;
    double profitto() const;
    /// The profit as a percentage of the cost, to 2 decimals; 0 without cost.
    double margine() const;
};

/// The statements of the totals, with the parameters `:configurazione` and, where lists are read, `:oggi`.
namespace totali_cnf {
/// `importo_manodopera` and `costo_manodopera`: a line's unit cost is its own, or else the purchase-list price of its
/// phase's article from its supplier's list. Lines whose phase is unknown count for nothing.
extern const char* const manodopera;
/// `costo_materiale` of the components.
extern const char* const costo_materiale;
} // namespace totali_cnf

} // namespace zt
