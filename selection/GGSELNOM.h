#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// Names, by ten fields in two columns and "escludi obsoleti". The postcode field works on the system database; the
/// labels of the two custom tables are the descriptions of their maintenance programs.
class TSELNOM : public TSELEZIONE {
public:
    TSELNOM();
    static const dialogo_selezione& campi_tabella();

protected:
    void FormShow() override;
    /// F4 on a postcode edit chooses a town: the edit receives its postcode.
    void get_codice_archivio() override;
};

/// The names' extra conditions.
class TSELNOM01 : public TSELEXTRA {};

/// A commercial typology of names, by merchandise category, merchandise group and article. Leaving any of its mode
/// combos settles the category's values, and saved parameters leave the enabling as it was.
class TSELNOMART : public TSELEZIONE {
public:
    TSELNOMART();

protected:
    void esci_modo(riga_selezione& riga) override;
};

} // namespace zt
