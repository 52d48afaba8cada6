#pragma once

#include <QString>

namespace zt {

/// What phase recording sets on the programs that issue subcontracting orders and delivery notes for external
/// phases (ORDLAVFAS, DDTLAVFAS) before it shows them on one phase: the order, and the phase's supplier as the
/// preset supplier selection, whose dialog is then not shown.
class emissione_fasi_fornitore {
public:
    /// The production order whose phases are listed; 0 lists those of every order.
    int progressivo = 0;
    /// "F" and a supplier code, or empty.
    QString cfg_tipo_passato, cfg_codice_passato;

protected:
    ~emissione_fasi_fornitore() = default;
};

} // namespace zt
