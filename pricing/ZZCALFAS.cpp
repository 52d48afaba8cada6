#include "pricing/ZZCALFAS.h"

#include "core/arc.h"
#include "core/numeri.h"

namespace zt {

double TCALFAS::calcola_costo(const lavorazione_fase& lavorazione) const {
    double costo_unitario = lavorazione.frn_codice.isEmpty() ? 0 : flsfas.assegna_prezzo(lavorazione);
    if (costo_unitario == 0)
        costo_unitario = ARC.arcdit
                             .value("select F_COSTO_UNITARIO_FASE(:fas_codice, :mac_codice)", lavorazione.fas_codice,
                                    lavorazione.mac_codice)
                             .number();
    return arrotonda(6, lavorazione.quantita * costo_unitario);
}

} // namespace zt
