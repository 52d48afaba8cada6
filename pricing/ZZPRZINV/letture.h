#pragma once

#include "platform/base/date.h"
#include "pricing/ZZPRZINV/calcoli.h"

#include <optional>

/// What stock valuation reads from the current company. Unless said otherwise only the company's own warehouses and
/// the login's fiscal year count, and rows that are not "normale" (free goods) move quantity but no value.
namespace zt::inventario {

/// The warehouse's standard-cost list, else the company's; it may be empty.
QString listino_costo_standard(const QString& tma_codice = {});

struct prezzo_acquisto {
    double prezzo = 0;
    QString tsm_codice;

    double netto() const;
};

/// The article's row in a purchase list on that date.
std::optional<prezzo_acquisto> leggi_listino(const QString& art_codice, const QString& tla_codice, Date data);

/// The unit cost of the newest supplier-order row.
double costo_ultimo_ordine(const QString& art_codice);

/// The newest load with a cost, of any year.
quantita_valore ultimo_carico(const QString& art_codice, Date alla_data);

enum class valore_omaggi { contato, escluso };

/// The loads into any warehouse, of any year, newest first.
std::vector<quantita_valore> leggi_carichi(const QString& art_codice, Date alla_data, valore_omaggi omaggi);

/// What an average for that valuation kind is made of: up to the balance date, or between two dates. While last
/// year's stock is not closed, that year counts too.
quantita_valore entrate_bilancio(const QString& art_codice, const QString& tipo_inventario);
quantita_valore entrate_dinamiche(const QString& art_codice, const QString& tipo_inventario, Date dal, Date al);

/// The loads of the year's last month, without their charges, less the value decreases since `inizio_decrementi`.
quantita_valore entrate_ultimo_mese(const QString& art_codice, Date inizio_decrementi);

/// The months that had movements, in order. Here the warehouse is the header's.
std::vector<movimenti_mese> leggi_mesi(const QString& art_codice, Date alla_data);

/// The years before the login's, oldest first.
std::vector<chiusura_esercizio> leggi_chiusure(const QString& art_codice);

} // namespace zt::inventario
