#include "production/GGGESORDP/quantita.h"

#include "core/numeri.h"

#include <cmath>

namespace zt {

double rapporto_riproporzione(double nuova_quantita, double vecchia_quantita) {
    if (vecchia_quantita == 0)
        return 1;
    const double rapporto = nuova_quantita / vecchia_quantita;
    return std::isfinite(rapporto) ? rapporto : 1;
}

quantita_riproporzionata riproporziona(double quantita, double approntata, double rapporto, int decimali) {
    quantita_riproporzionata nuova{.quantita = arrotonda(decimali, quantita * rapporto), .approntata = approntata};
    if (nuova.approntata > nuova.quantita) {
        nuova.approntata = nuova.quantita;
        nuova.approntata_ridotta = true;
    }
    return nuova;
}

} // namespace zt
