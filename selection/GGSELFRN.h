#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// Suppliers, by six fields in two columns and "escludi obsoleti". Supplier codes are name codes, filled with "0"
/// to 8 characters when the company's names are numeric.
class TSELFRN : public TSELEZIONE {
public:
    TSELFRN();
    static const dialogo_selezione& campi_tabella();
};

/// The suppliers' extra conditions.
class TSELFRN01 : public TSELEXTRA {};

} // namespace zt
