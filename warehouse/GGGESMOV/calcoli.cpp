#include "warehouse/GGGESMOV/calcoli.h"

#include "core/numeri.h"
#include "platform/sql/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zt::movimenti {

std::optional<entrate_uscite> movimento_quantita(const QString& esistenza, double quantita) {
    if (esistenza == "incrementa")
        return entrate_uscite{.quantita_entrate = quantita};
    if (esistenza == "decrementa")
        return entrate_uscite{.quantita_uscite = quantita};
    if (esistenza == "ignora")
        return entrate_uscite{};
    return std::nullopt;
}

QString filtro_deposito(const QString& tma_codice) {
    return "tma_codice = " + sql::quote(tma_codice);
}

double importo_movimento_commessa(const importi_commessa& importi, bool solo_spese, bool solo_materiale) {
    if (solo_spese)
        return arrotonda_importo(importi.importo_spese_euro);
    if (solo_materiale)
        return arrotonda_importo(importi.importo_euro);
    return arrotonda_importo(importi.importo_euro + importi.importo_spese_euro);
}

std::vector<double> ripartisci_spese(const std::vector<double>& importi, double totale, double base, int decimali) {
    std::vector<double> quote;
    quote.reserve(importi.size());
    double somma = 0;
    for (const double importo : importi) {
        const double quota = base == 0 ? 0 : arrotonda(decimali, importo * totale / base);
        quote.push_back(quota);
        somma = arrotonda(decimali, somma + quota);
    }
    if (!quote.empty() && somma != arrotonda(decimali, totale))
        quote.back() = arrotonda(decimali, quote.back() + totale - somma);
    return quote;
}

int movimento_collegato(const std::vector<int>& progressivi, int progressivo_dsb) {
    const auto altro = std::find_if(progressivi.begin(), progressivi.end(),
                                    [&](int progressivo) { return progressivo != progressivo_dsb; });
    if (altro != progressivi.end())
        return *altro;
    return progressivi.empty() ? 0 : progressivi.front();
}

QString tipo_movimento_ubicazione(const QString& esistenza) {
    if (esistenza == "incrementa")
        return "carico";
    if (esistenza == "decrementa")
        return "scarico";
    return {};
}

double quantita_componente(double per_padre, double quantita_padre, int decimali) {
    return arrotonda(decimali, per_padre * quantita_padre);
}

QString tipo_prezzo_proposto(const QString& prezzo_proposto, const QString& cfg_tipo) {
    if (prezzo_proposto == "listino acquisto" && cfg_tipo != "F")
        return "ultimo prezzo acquisto";
    if (prezzo_proposto == "listino vendita" && cfg_tipo != "C")
        return "ultimo prezzo vendita";
    return prezzo_proposto;
}

bool serie_consentita(const QString& serie) {
    return std::none_of(serie.begin(), serie.end(), [](QChar c) { return QStringLiteral("/\\-_").contains(c); });
}

int etichette_riga(double quantita, bool etichetta_singola) {
    const double etichette = etichetta_singola ? 1 : arrotonda(0, quantita);
    return etichette < 1 ? 0 : static_cast<int>(std::min<double>(etichette, std::numeric_limits<int>::max()));
}

double costo_unitario(double importo, double quantita, int decimali) {
    return quantita == 0 ? 0 : arrotonda(decimali, importo / quantita);
}

} // namespace zt::movimenti
