#pragma once

#include "framework/GGBASE.h"

namespace zt {

/// What the user can do with the rows of a result grid, told in a few lines.
class THELPDEVX : public TBASE {
public:
    trzmemo_zt& RzMemo_zt1 = add<trzmemo_zt>("RzMemo_zt1", {.read_only = true});

protected:
    void FormCreate() override;
    void FormKeyDown(ui::Key& key) override;
};

} // namespace zt
