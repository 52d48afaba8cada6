#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// Payment types, by their code.
class TSELTTS : public TSELEZIONE {
public:
    TSELTTS();
};

} // namespace zt
