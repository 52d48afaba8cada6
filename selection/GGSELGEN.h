#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// Ledger sub-accounts, by code, description, the four-part code of the chart of accounts and the alternative code,
/// and "escludi obsoleti". The fields keep their first state when the dialog shows, whatever modes were pre-set, until
/// a mode changes. Every open-bound completion stops once the dialog is closing.
class TSELGEN : public TSELEZIONE {
public:
    TSELGEN();
};

} // namespace zt
