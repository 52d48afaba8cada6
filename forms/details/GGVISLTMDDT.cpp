#include "forms/details/GGVISLTMDDT.h"

#include "core/numeri.h"

namespace zt {

void TVISLTMDDT::FormCreate() {
    TSCELTA::FormCreate();
    imposta_scelta(
        "VISLTMDDT  Assegnazione rientro lotti DDT in visione o conto vendita", query,
        {{.field = "lotto", .width = 24},
         {.field = "descrizione", .width = 30},
         {.field = "data_scadenza", .title = "scadenza"},
         {.field = "esistenza_lotto", .title = "esistenza", .format = formato_numero(sessione.decimali_max_quantita)}});
}

QString TVISLTMDDT::lot_codice() const {
    return confermato ? query["lotto"].text() : QString();
}

} // namespace zt
