#pragma once

namespace zt {

/// The ratio by which an order's quantities follow a new finished quantity: 1 when the old one was 0, so that
/// nothing is lost by a division that gives no figure.
double rapporto_riproporzione(double nuova_quantita, double vecchia_quantita);

/// A component's quantity after a rescaling, and its prepared quantity, which may not exceed it.
struct quantita_riproporzionata {
    double quantita = 0;
    double approntata = 0;
    /// The prepared quantity came down to the new quantity.
    bool approntata_ridotta = false;
};

/// `quantita` × `rapporto` to the article's unit decimals.
quantita_riproporzionata riproporziona(double quantita, double approntata, double rapporto, int decimali);

} // namespace zt
