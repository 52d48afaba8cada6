#pragma once

#include <QString>

#include <optional>
#include <vector>

/// The arithmetic and the SQL texts of the movement form, over plain values.
namespace zt::movimenti {

/// What a row moves in and out of stock.
struct entrate_uscite {
    double quantita_entrate = 0;
    double quantita_uscite = 0;
};

/// The split of a row's quantity by the causale's effect on stock: "incrementa" all in, "decrementa" all out,
/// "ignora" neither. Nothing for any other value, which leaves the row's split as it is.
std::optional<entrate_uscite> movimento_quantita(const QString& esistenza, double quantita);

/// The condition that keeps the movements of one warehouse: `tma_codice = 'SEDE'`, the code as a quoted literal.
QString filtro_deposito(const QString& tma_codice);

/// The amounts of a row from which its job-order movement takes its value, all but the first in the company's currency.
struct importi_commessa {
    double importo = 0;
    double importo_euro = 0;
    double importo_spese_euro = 0;
};

/// The company currency value of a job-order movement: only the costs for the header row of a production order
/// (`solo_spese`), only the goods (`solo_materiale`), or both. Each is rounded by `arrotonda_importo`.
double importo_movimento_commessa(const importi_commessa& importi, bool solo_spese, bool solo_materiale);

/// The costs `totale` shared over rows of those amounts in proportion to their part of `base`: each share is rounded
/// to `decimali`, and the last row takes what the rounding left over, so that the shares add up to `totale`.
/// With `base` 0 every share but the last is 0.
std::vector<double> ripartisci_spese(const std::vector<double>& importi, double totale, double base, int decimali);

/// The movement that a header's `collegato` query means: the first that is not the component unload
/// `progressivo_dsb`, else the unload itself; 0 when there is none.
int movimento_collegato(const std::vector<int>& progressivi, int progressivo_dsb);

/// "carico" for a causale that increases stock, "scarico" for one that decreases it, else empty.
QString tipo_movimento_ubicazione(const QString& esistenza);

/// A component's quantity for a parent row: per parent × parent, rounded to the component unit's decimals.
double quantita_componente(double per_padre, double quantita_padre, int decimali);

/// The price kind to propose: a purchase list only for a supplier, a sales list only for a customer, otherwise the
/// last price of the same side.
QString tipo_prezzo_proposto(const QString& prezzo_proposto, const QString& cfg_tipo);

/// The labels that a row of that quantity asks for: one for an article labelled once, else the quantity rounded to a
/// whole number. A count below 1 asks for none.
int etichette_riga(double quantita, bool etichetta_singola);

/// The cost printed on a row's labels: its amount over its quantity, rounded to `decimali`; 0 without a quantity.
double costo_unitario(double importo, double quantita, int decimali);

/// A document series may not hold "/", "\", "-" or "_".
bool serie_consentita(const QString& serie);

} // namespace zt::movimenti
