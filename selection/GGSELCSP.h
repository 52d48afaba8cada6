#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// Fixed assets, by seven fields and "escludi dismessi". Asset codes are filled with "0" to 8 characters when the
/// company's assets are numeric. The fields keep their first state when the dialog shows, whatever modes were
/// pre-set, and restoring saved parameters arranges again all but the inventory number and the cost centre. Every
/// open-bound completion stops once the dialog is closing.
class TSELCSP : public TSELEZIONE {
public:
    TSELCSP();
};

} // namespace zt
