#include "pricing/ZZPRZINV/calcoli.h"

#include "core/numeri.h"

#include <algorithm>

namespace zt::inventario {

namespace {

/// Stored quantities and values have at most six decimals: any further one is the noise of a sum.
double esatto(double valore) {
    return arrotonda(6, valore);
}

void consuma(std::vector<scaglione>& scaglioni, double quantita) {
    while (quantita > 0 && !scaglioni.empty()) {
        scaglione& ultimo = scaglioni.back();
        const double presa = std::min(quantita, ultimo.quantita);
        ultimo.quantita = arrotonda(4, ultimo.quantita - presa);
        quantita = arrotonda(4, quantita - presa);
        if (ultimo.quantita == 0)
            scaglioni.pop_back();
    }
}

} // namespace

double quantita_valore::prezzo() const {
    return quantita != 0 ? valore / quantita : 0;
}

quantita_valore quantita_valore::operator+(const quantita_valore& altro) const {
    return {esatto(quantita + altro.quantita), esatto(valore + altro.valore)};
}

quantita_valore quantita_valore::operator-(const quantita_valore& altro) const {
    return *this + quantita_valore{-altro.quantita, -altro.valore};
}

std::vector<scaglione> scaglioni_lifo(std::span<const chiusura_esercizio> esercizi) {
    std::vector<scaglione> scaglioni;
    double precedente = 0;
    for (const chiusura_esercizio& chiusura : esercizi) {
        const double variazione = arrotonda(4, chiusura.esistenza - precedente);
        if (chiusura.esistenza == 0)
            scaglioni.clear();
        else if (variazione > 0)
            scaglioni.push_back({chiusura.esercizio, variazione, chiusura.prezzo_medio});
        else
            consuma(scaglioni, -variazione);
        precedente = chiusura.esistenza;
    }
    return scaglioni;
}

double valore_scaglioni(std::span<const scaglione> scaglioni) {
    double valore = 0;
    for (const scaglione& strato : scaglioni)
        valore = arrotonda_importo(valore + strato.quantita * strato.prezzo);
    return valore;
}

double prezzo_fifo(double esistenza, double quantita_anno, double prezzo_anno,
                   std::span<const chiusura_esercizio> passati) {
    double valore = arrotonda_importo(std::min(esistenza, quantita_anno) * prezzo_anno);
    double resto = std::max(esatto(esistenza - quantita_anno), 0.0);
    for (auto anno = passati.rbegin(); anno != passati.rend() && resto > 0; ++anno) {
        const double presa = std::min(resto, anno->quantita_acquisti);
        valore = arrotonda_importo(valore + presa * anno->prezzo_medio);
        resto = esatto(resto - presa);
    }
    return quantita_valore{esistenza, arrotonda_importo(valore + resto * prezzo_anno)}.prezzo();
}

double prezzo_ultimi_carichi(std::span<const quantita_valore> carichi, double esistenza) {
    if (esistenza <= 0 || carichi.empty())
        return 0;
    double valore = 0;
    double resto = esistenza;
    for (const quantita_valore& carico : carichi) {
        if (carico.quantita >= resto)
            return (valore + resto * carico.prezzo()) / esistenza;
        valore += carico.valore;
        resto = esatto(resto - carico.quantita);
    }
    return (valore + resto * carichi.back().prezzo()) / esistenza;
}

double media_mensile(std::span<const movimenti_mese> mesi) {
    quantita_valore giacenza;
    for (const movimenti_mese& mese : mesi) {
        const double esistenza = esatto(giacenza.quantita + mese.variazione_esistenza);
        giacenza = {esistenza, arrotonda_importo(esistenza * (giacenza + mese.entrate).prezzo())};
    }
    return giacenza.prezzo();
}

} // namespace zt::inventario
