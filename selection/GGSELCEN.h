#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// Cost and revenue centres, by code, description and their place in the four-level structure. F4 on a level looks
/// up, and writes back, the four levels of its side at once. Every open-bound completion stops once the dialog is
/// closing.
class TSELCEN : public TSELEZIONE {
public:
    TSELCEN();
};

} // namespace zt
