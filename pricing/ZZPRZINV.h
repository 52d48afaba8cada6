#pragma once

#include "platform/base/date.h"

namespace zt {

/// The stock to value.
struct richiesta_valorizzazione {
    QString art_codice;
    /// Only its own standard-cost list matters: movements count in all the company's warehouses.
    QString tma_codice;
    /// "costo standard", "costo ordine", "costo preventivo", "ultimo costo", "prezzo medio", "prezzo medio anno",
    /// "prezzo medio mensile", "l.i.f.o.", "l.i.f.o. ultimo mese", "f.i.f.o." or "fifo a scatti" ("f.i.f.o. a scatti").
    QString tipo_inventario;
    /// Movements count from the start of this year, and are always those of the login's. Empty for the login's.
    QString ese_codice;
    /// Today and the year's balance date take the balance figures, any other date the movements up to it.
    Date alla_data;
    /// The quantity that LIFO and FIFO value.
    double esistenza = 0;
    /// Writes the LIFO layers into the user's rows of the work table `stainv_lifo`.
    bool storico = false;
};

struct valore_inventario {
    /// The kind actually used, such as "prezzo medio bilancio".
    QString tipo_inventario;
    /// Per unit, in the company currency.
    double prezzo_inventario = 0;
};

/// The valuation of an article's stock in the current company. It shows no message: what is missing gives 0.
class TPRZINV {
public:
    /// A kind that gives 0 falls back on the standard cost, and that on the company's valuation list.
    valore_inventario przinv(const richiesta_valorizzazione& richiesta);

    /// The management value: the same, less the year's discounts of the article's usual supplier, each taken on the
    /// undiscounted value. It never writes the LIFO layers.
    valore_inventario przinv_gestionale(richiesta_valorizzazione richiesta);

    /// The average rolled month by month from the start of the fiscal year.
    double prezzo_medio_mensile(const QString& art_codice, Date alla_data) const;

    /// The average of the loads of the year's last month, less the value decreases since the start of the year last
    /// valued.
    double prezzo_medio_ultimo_mese(const QString& art_codice) const;

private:
    valore_inventario valuta_per_tipo(const richiesta_valorizzazione& richiesta) const;
    double calcola_lifo(const richiesta_valorizzazione& richiesta, double prezzo_corrente) const;

    Date data_inizio_inventario;
};

} // namespace zt
