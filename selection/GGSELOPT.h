#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// Production orders, by their progressive number. A from-number that is blank or no number becomes "0", such a
/// to-number "999999999", whatever the state of the form; a listed code that is no number becomes "0".
class TSELOPT : public TSELEZIONE {
public:
    TSELOPT();

protected:
    void esci_da(riga_selezione& riga) override;
    void completa(riga_selezione& riga, int parte) override;
    void esci_lista(riga_selezione& riga) override;
};

} // namespace zt
