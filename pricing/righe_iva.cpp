#include "pricing/righe_iva.h"

#include "core/importi.h"
#include "core/numeri.h"
#include "pricing/ripartizione.h"

namespace zt::totali {

imponibile_iva calcola_imponibile_iva(double lordo, double percentuale, const QString& listino_con_iva) {
    if (listino_con_iva != "no") {
        const double imponibile = scorporo(lordo, percentuale, 2);
        return {.imponibile = imponibile, .iva = arrotonda_importo(lordo) - imponibile};
    }
    const double imponibile = arrotonda_importo(lordo);
    return {.imponibile = imponibile, .iva = arrotonda_importo(percentuale * imponibile / 100)};
}

std::vector<storno_split_payment> storni_split_payment(std::span<const riga_split_payment> righe,
                                                       const QString& tiv_codice_storno_enti_pubblici) {
    std::vector<storno_split_payment> storni;
    double totale = 0;
    for (const riga_split_payment& riga : righe) {
        if (riga.tipo_movimento == "sconto merce")
            continue;
        totale += riga.iva;
        const QString& codice =
            riga.tiv_codice_storno.isEmpty() ? tiv_codice_storno_enti_pubblici : riga.tiv_codice_storno;
        if (riga.iva != 0 && !codice.isEmpty())
            storni.push_back({codice, riga.iva});
    }
    if (totale == 0)
        return {};
    return storni;
}

std::vector<double> riproporziona(std::span<const double> vecchi, double nuovo) {
    std::vector<quota_riga> quote;
    double totale = 0;
    for (const double vecchio : vecchi) {
        quote.push_back({.base = vecchio});
        totale = arrotonda_importo(totale + vecchio);
    }
    return ripartisci(nuovo, totale, quote);
}

} // namespace zt::totali
