#include "pricing/ZZFLSFAS.h"

#include "core/arc.h"

namespace zt {

double TFLSFAS::assegna_prezzo(const lavorazione_fase& lavorazione) const {
    const bool sul_finito = ARC.dit["utilizza_listino_finito"] == "si";
    return ARC.arcdit
        .value("select coalesce(nullif((select flsfassc.prezzo from flsfassc where flsfassc.id_flsfas = flsfas.id"
               " and flsfassc.quantita <= :quantita order by flsfassc.quantita desc limit 1), 0),"
               " nullif(flsfas.prezzo, 0), fls.prezzo)"
               " from fls left join flsfas on flsfas.id_fls = fls.id and flsfas.fas_codice = :fas_codice"
               " where fls.frn_codice = :frn_codice and fls.art_codice in (:art_codice, '')"
               " and :data between fls.data_inizio and fls.data_fine"
               " order by fls.art_codice = '', fls.data_inizio desc, fls.id desc limit 1",
               lavorazione.quantita, lavorazione.fas_codice, lavorazione.frn_codice,
               sul_finito ? lavorazione.art_codice_finito : lavorazione.art_codice, lavorazione.data)
        .number();
}

} // namespace zt
