#include "production/ZZTOTORDP.h"

#include "core/numeri.h"
#include "production/ZZVALDSB.h"

namespace zt {

totale_ordine totale_ordine_produzione(sql::Connection& arcdit, int progressivo) {
    const auto ordine =
        arcdit.select("select art_codice, quantita, situazione from opt where progressivo = :progressivo", progressivo);
    totale_ordine totale;
    if (ordine.empty())
        return totale;

    if (ordine["situazione"].text() == "evaso") {
        const auto carichi = arcdit.select(
            "select coalesce(sum(mmr.importo), 0) importo, coalesce(sum(mmr.importo_spese), 0) importo_spese"
            " from mmr join mmt on mmt.progressivo = mmr.progressivo where mmt.documento_origine = 'ordini produzione'"
            " and mmt.doc_progressivo_origine = :progressivo and mmr.art_codice = :art_codice",
            progressivo, ordine["art_codice"]);
        totale = {.costo_totale = carichi["importo"].number() + carichi["importo_spese"].number(),
                  .costo_lavorazione = carichi["importo_spese"].number()};
    }
    if (totale.costo_totale == 0 && totale.costo_lavorazione == 0) {
        TVALDSB valdsb(arcdit);
        totale = {.costo_totale = arrotonda_importo(valdsb.calcola_costo_produzione(progressivo, 0, false, today())),
                  .costo_lavorazione = arrotonda_importo(
                      ordine["quantita"].number() * valdsb.calcola_costo_produzione(progressivo, 0, true, today()))};
    }
    return totale;
}

} // namespace zt
