// Prices taken from the company's own costs. They carry no discount.

#include "core/importi.h"
#include "pricing/ZZCERCA_PREZZO/ricerca.h"
#include "pricing/ZZPRZINV.h"
#include "pricing/ZZPRZINV/letture.h"

namespace zt::prezzi {

prezzo_trovato cerca_costo_standard(const ricerca& in_corso) {
    const richiesta_prezzo& richiesta = in_corso.richiesta;
    const auto lsa = in_corso.riga_listino("lsa", "tla", inventario::listino_costo_standard(richiesta.tma_codice),
                                           richiesta.art_codice);
    if (lsa.empty())
        return {};
    const double cambio_listino = cambio_valuta(lsa["tva_codice"].text(), richiesta.data_prezzo);
    return {.prezzo = in_corso.converti(lsa["prezzo"].number(), cambio_listino)};
}

prezzo_trovato cerca_prezzo_medio(const ricerca& in_corso) {
    const valore_inventario medio = TPRZINV().przinv(
        {.art_codice = in_corso.richiesta.art_codice, .tipo_inventario = "prezzo medio", .alla_data = today()});
    return {.prezzo =
                in_corso.richiesta.cambio == 1 ? medio.prezzo_inventario : in_corso.converti(medio.prezzo_inventario)};
}

prezzo_trovato cerca_fifo_a_scatti(const ricerca& in_corso) {
    const richiesta_prezzo& richiesta = in_corso.richiesta;
    const double esistenza = in_corso.arcdit
                                 .value("select sum(mag.esistenza) from mag join tma on tma.codice = mag.tma_codice"
                                        " where mag.art_codice = :art_codice and tma.proprieta = 'si'",
                                        richiesta.art_codice)
                                 .number();
    if (esistenza <= 0)
        return {};
    const auto carichi =
        inventario::leggi_carichi(richiesta.art_codice, richiesta.data_prezzo, inventario::valore_omaggi::contato);
    return {.prezzo = in_corso.converti(inventario::prezzo_ultimi_carichi(carichi, esistenza))};
}

} // namespace zt::prezzi
