#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// Articles, by ten fields and "escludi obsoleti". Article codes are filled with "0" to 9 characters when the
/// company's articles are numeric. A to-code counts as empty on entering it only when it has no characters at all,
/// and every open-bound completion stops once the dialog is closing.
class TSELART : public TSELEZIONE {
public:
    TSELART();
    static const dialogo_selezione& campi_tabella();
};

/// The articles' extra conditions.
class TSELART01 : public TSELEXTRA {};

} // namespace zt
