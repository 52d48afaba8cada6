#include "pricing/ripartizione.h"

#include "core/numeri.h"

namespace zt::totali {

std::vector<double> quote_proporzionali(double importo, double totale, std::span<const quota_riga> righe) {
    std::vector<double> quote(righe.size(), 0.0);
    if (totale == 0)
        return quote;
    for (std::size_t i = 0; i < righe.size(); ++i)
        if (righe[i].partecipa)
            quote[i] = arrotonda_importo(righe[i].base * importo / totale);
    return quote;
}

bool assegna_resto(std::vector<double>& quote, double obiettivo, std::optional<std::size_t> riga_resto,
                   std::span<const double> esclusi) {
    double somma = 0;
    for (std::size_t i = 0; i < quote.size(); ++i)
        somma = arrotonda_importo(quote[i] + somma + (i < esclusi.size() ? esclusi[i] : 0.0));
    if (arrotonda_importo(somma) == arrotonda_importo(obiettivo) || !riga_resto || *riga_resto >= quote.size())
        return false;
    double& quota = quote[*riga_resto];
    quota = arrotonda_importo(quota + obiettivo - somma);
    return true;
}

std::optional<std::size_t> prima_partecipante(std::span<const quota_riga> righe) {
    for (std::size_t i = 0; i < righe.size(); ++i)
        if (righe[i].partecipa)
            return i;
    return std::nullopt;
}

std::vector<double> ripartisci(double importo, double totale, std::span<const quota_riga> righe) {
    std::vector<double> quote = quote_proporzionali(importo, totale, righe);
    assegna_resto(quote, importo, prima_partecipante(righe));
    return quote;
}

} // namespace zt::totali
