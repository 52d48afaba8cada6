#include "issuing/scontrino.h"
#include "core/arc.h"
#include "issuing/GGSTAVEN.h"

namespace zt {

bool TSTAVEN::emetti_scontrino() {
    // Only a cash sale has a receipt: the key of another kind's document names some other sale.
    if (progressivo_passato == 0 || v_tipo_stampa.text() != "stampa" || tipo->testata() != "cvt" || !query.is_open() ||
        query.empty())
        return true;
    query.first();
    if (query["emissione_scontrino"].text() != "si")
        return true;
    richiesta_scontrino richiesta{.progressivo = query["progressivo"].integer(), .tipo = "corrispettivi"};
    if (query["scontrino_totale"].text() == "si")
        richiesta.scontrino_totale = true;
    else if (ARC.arcdit.value("select scontrino_raggruppato_iva from tng where codice = 'TNG'").text() == "si")
        richiesta.raggruppato_iva = true;
    else
        richiesta.note = query["note_testata"].text();
    const esito_scontrino esito = scrivi_scontrino(richiesta);
    return esito == esito_scontrino::emesso || esito == esito_scontrino::gia_emesso;
}

} // namespace zt
