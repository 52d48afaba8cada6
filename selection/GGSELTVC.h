#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// Cost items, by their code. It has no row of its own among the programs, so its title is its code alone.
class TSELTVC : public TSELEZIONE {
public:
    TSELTVC();
};

} // namespace zt
