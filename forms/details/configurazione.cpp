#include "forms/details/configurazione.h"

#include "core/importi.h"
#include "core/numeri.h"
#include "core/sessione.h"

namespace zt {

richiesta_prezzo documento_configurazione::richiesta(const QString& articolo, double quantita,
                                                     int decimali_prezzo) const {
    return {.cfg_tipo = "C",
            .cfg_codice = cli_codice,
            .filiale = ind_codice,
            .tipo_prezzo = tipo_prezzo,
            .art_codice = articolo,
            .tma_codice = tma_codice,
            .quantita = quantita,
            .data_prezzo = data_documento,
            .tva_codice = tva_codice,
            .cambio = cambio,
            .cifre_decimali_prezzo = decimali_prezzo,
            .listino = tlv_codice,
            .tdo_codice = tdo_codice};
}

double importo_linea(const linea_configurazione& linea) {
    importi_riga importi{.importo = linea.importo};
    calcola_importi_riga({.tum_codice = linea.tum_codice,
                          .quantita = linea.quantita,
                          .prezzo = linea.prezzo,
                          .percentuale_iva = Variant(),
                          .tsm_codice = linea.tsm_codice,
                          .tsm_codice_art = linea.tsm_codice_art},
                         importi);
    return importi.importo;
}

double prezzo_netto_linea(const linea_configurazione& linea) {
    return arrotonda(sessione.decimali_max_prezzo, linea.prezzo * percentuale_totale_sconto(linea.tsm_codice) *
                                                       percentuale_totale_sconto(linea.tsm_codice_art) / 10000);
}

double totali_configurazione::totale_costo() const {
    return costo_materiale + costo_manodopera;
}

double totali_configurazione::totale_importo() const {
    return importo_materiale + importo_manodopera;
}

double totali_configurazione::profitto() const {
    return totale_importo() - totale_costo();
}

double totali_configurazione::margine() const {
    const double costo = totale_costo();
    return costo == 0 ? 0 : arrotonda(2, profitto() / costo * 100);
}

namespace totali_cnf {

const char* const manodopera =
    "select coalesce(sum(cnl.importo), 0) importo_manodopera, "
    "round(coalesce(sum(cnl.quantita * if(cnl.costo_unitario <> 0, cnl.costo_unitario, coalesce(("
    "select lsa.prezzo from lsa where lsa.tla_codice = frn.tla_codice and lsa.art_codice = fas.art_codice "
    "and :oggi between lsa.data_inizio and lsa.data_fine order by lsa.data_inizio desc, lsa.id desc limit 1), 0))), "
    "0), 2) costo_manodopera "
    "from cnl inner join fas on fas.codice = cnl.fas_codice left join frn on frn.codice = cnl.frn_codice "
    "where cnl.configurazione = :configurazione";

const char* const costo_materiale =
    "select coalesce(sum(cnf.costo_globale), 0) costo_materiale "
    "from cnf inner join art on art.codice = cnf.art_codice where cnf.configurazione = :configurazione";

} // namespace totali_cnf

} // namespace zt
