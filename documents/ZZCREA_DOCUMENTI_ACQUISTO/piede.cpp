#include "core/numeri.h"
#include "documents/ZZCREA_DOCUMENTI_ACQUISTO.h"

namespace zt {

ritenuta_percipienti calcola_ritenuta_percipienti(double imponibile, double abbattimento_irpef,
                                                  double percentuale_ritenuta) {
    const double non_imponibile = arrotonda_importo(abbattimento_irpef * imponibile / 100);
    return {.importo_non_imponibile = non_imponibile,
            .importo_ritenuta = arrotonda_importo((imponibile - non_imponibile) * percentuale_ritenuta / 100)};
}

void tdocacq::crea_piede() {
    if (!errore) {
        if (!tda.is_open()) { // a caller that only recomputes a stored document
            assegna_query();
            apri_fornitore();
        }
        const QString tipo_documento = tda["tipo_documento"].text();
        totacq.movacq_testata(arcdit, tipo_documento, progressivo, true);
        if (tipo_documento == "fattura" && ritenuta && fornitore.has_field("tpe_codice") &&
            !fornitore["tpe_codice"].text().isEmpty())
            calcola_ritenuta();
    }
    crea_movmag = false;
    situazione.clear();
}

/// On the taxable total that the totals have just stored. An unknown kind gives 0 and 0, still as "percipienti".
void tdocacq::calcola_ritenuta() {
    const QString tpe_codice_fornitore = fornitore["tpe_codice"].text();
    testata.open(progressivo);
    const auto tpe = arcdit.select("select * from tpe where codice = :codice", tpe_codice_fornitore);
    const double imponibile = testata["importo_totale_imponibile"].number();
    const ritenuta_percipienti calcolata = calcola_ritenuta_percipienti(imponibile, tpe["abbattimento_irpef"].number(),
                                                                        tpe["percentuale_ritenuta"].number());
    testata.edit();
    testata["percipienti"] = "si";
    testata["tpe_codice"] = tpe_codice_fornitore;
    testata["causale_pagamento_percipienti"] = tpe["causale_pagamento"].text();
    testata["importo_imponibile_percipienti"] = imponibile;
    testata["importo_non_imponibile_per"] = calcolata.importo_non_imponibile;
    testata["importo_ritenuta_percipienti"] = calcolata.importo_ritenuta;
    testata.post();
}

} // namespace zt
