#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// Agents, by their code.
class TSELTAG : public TSELEZIONE {
public:
    TSELTAG();
    static const dialogo_selezione& campi_tabella();
};

/// Area managers, who are agents: the same field under another label.
class TSELTAGCA : public TSELEZIONE {
public:
    TSELTAGCA();
};

/// Warehouses, by their code.
class TSELTMA : public TSELEZIONE {
public:
    TSELTMA();
    static const dialogo_selezione& campi_tabella();
};

/// The agents' extra conditions.
class TSELTAG01 : public TSELEXTRA {};

} // namespace zt
